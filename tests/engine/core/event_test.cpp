// Subscription identity, raise snapshots and owners that die mid-raise.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/core.h"

namespace zorvik {
namespace {

// Listeners share one log through a pointer, so the order of calls across several of them can be
// compared. The log may be null as long as the event is never raised.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};

TEST(EventTest, RaiseWithoutSubscribersDoesNothing) {
    Event<int> event;
    event.Raise(1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, HandlersRunOnceEachInSubscriptionOrder) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Event<int> event;
    // Subscribed as b, a, c, so that neither the order of declaration nor of names could pass for
    // the order of subscription.
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&c, &Listener::OnValue);
    event.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:7", "a:7", "c:7"}));
}

// One row of the table below. When both flags are set, unsubscribeB wins over unsubscribeOther;
// with neither, (a, OnValue) is the pair removed.
struct IdentityCase {
    const char* name;
    int subscribeTwice;     // how often (a, OnValue) is subscribed
    bool alsoOther;         // (a, OnOther) subscribed after
    bool unsubscribeOther;  // unsubscribe (a, OnOther) instead of (a, OnValue)
    bool unsubscribeB;      // unsubscribe the never-registered (b, OnValue)
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const IdentityCase& c, std::ostream* out) {
    *out << c.name;
}

class EventIdentityTest : public testing::TestWithParam<IdentityCase> {};

TEST_P(EventIdentityTest, UnsubscribeRemovesTheMostRecentEqualRegistration) {
    const IdentityCase& c = GetParam();
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    // Equal pairs are not merged: two subscriptions mean two calls for each raise, and one
    // Unsubscribe takes away one of them.
    for (int i = 0; i < c.subscribeTwice; ++i) event.Subscribe(&a, &Listener::OnValue);
    if (c.alsoOther) event.Subscribe(&a, &Listener::OnOther);
    if (c.unsubscribeB) {
        event.Unsubscribe(&b, &Listener::OnValue);
    } else if (c.unsubscribeOther) {
        event.Unsubscribe(&a, &Listener::OnOther);
    } else {
        // A freshly built handler for the same pair: equality, not identity, decides.
        void (Listener::*fresh)(int) = &Listener::OnValue;
        event.Unsubscribe(&a, fresh);
    }
    event.Raise(1);
    EXPECT_EQ(log, c.expected);
}

// The last argument turns the name field into the test's name, so names must be unique and hold
// only letters, digits and underscores. In "twice_one_left" two equal entries lose one, and the
// single raise logs one "a:1".
INSTANTIATE_TEST_SUITE_P(
    Cases, EventIdentityTest,
    testing::Values(IdentityCase{"once_removed", 1, false, false, false, {}},
                    IdentityCase{"twice_one_left", 2, false, false, false, {"a:1"}},
                    IdentityCase{"other_method_kept", 1, true, false, false, {"a-other:1"}},
                    IdentityCase{"remove_other_method", 1, true, true, false, {"a:1"}},
                    IdentityCase{"unknown_is_no_op", 2, false, false, true, {"a:1", "a:1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EventTest, MostRecentRegistrationIsTheOneRemoved) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> event;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a and
    // log "b:2" before "a:2".
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST(EventTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    Event<int> event;
    // Changes the list from inside a handler. Raise(1) holds only the adder, which adds late,
    // removes itself and raises 2. That inner raise sees only late and logs "late:2". The outer
    // raise then ends without calling late, so there is no "late:1".
    struct Adder {
        Event<int>* event;
        Listener* late;
        std::vector<std::string>* log;
        void OnValue(int v) {
            log->push_back("adder:" + std::to_string(v));
            event->Subscribe(late, &Listener::OnValue);
            event->Unsubscribe(this, &Adder::OnValue);
            if (v == 1) event->Raise(2);  // a new raise sees the new list
        }
    } adder{&event, &late, &log};
    event.Subscribe(&adder, &Adder::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"adder:1", "late:2"}));
}

// A component that logs the call and then destroys its victim, either at once or at the end of the
// frame, so both kinds of death can strike while a raise is under way.
class Owned : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Ref<GameObject> victim;
    bool immediate = false;
    void OnValue(int v) {
        log->push_back(gameObject.name + ":" + std::to_string(v));
        // The Ref turns false once its object has been destroyed, so on the second raise this
        // handler only logs.
        if (!victim) return;
        if (immediate) {
            DestroyImmediate(*victim);
        } else {
            Destroy(*victim);
        }
    }
};

TEST(EventTest, OwnersDestroyedDuringARaiseAreSkipped) {
    for (bool immediate : {false, true}) {
        std::vector<std::string> log;
        Scene scene;
        Owned& first = scene.CreateGameObject("first").AddComponent<Owned>();
        Owned& second = scene.CreateGameObject("second").AddComponent<Owned>();
        scene.Start();
        first.log = second.log = &log;
        // The first handler kills the owner of the second, which is still waiting in the same
        // raise.
        first.victim = &second.gameObject;
        first.immediate = immediate;
        Event<int> event;
        event.Subscribe(&first, &Owned::OnValue);
        event.Subscribe(&second, &Owned::OnValue);
        event.Raise(3);
        EXPECT_EQ(log, (std::vector<std::string>{"first:3"})) << "immediate=" << immediate;
        // A deferred Destroy is carried out at the end of a frame, so a step is needed before the
        // next raise can meet an owner that is really gone.
        scene.Step(0.016f);
        event.Raise(4);  // the dead registration stays harmless after the memory is gone
        EXPECT_EQ(log, (std::vector<std::string>{"first:3", "first:4"}));
    }
}

// Two lambdas cannot be compared, so the pair of owner and key addresses stands for one when it is
// removed. A free function is identified by its own pointer.
TEST(EventTest, LambdasKeyedByOwnerAndFreeFunctions) {
    // Static, because a member function of a local struct cannot use the automatic variables
    // around it.
    static int freeCalls = 0;
    struct Free {
        static void Handler(int) { ++freeCalls; }
    };
    int calls = 0;
    int owner = 0;
    static const char key = 0;
    Event<int> event;
    event.Subscribe(&owner, &key, [&](int v) { calls += v; });
    event.Subscribe(&Free::Handler);
    event.Raise(5);
    event.Unsubscribe(&owner, &key);
    event.Unsubscribe(&Free::Handler);
    event.Raise(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(freeCalls, 1);

    std::vector<std::string> log;
    Listener a{&log, "a"};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    // Removes both methods of the owner in one call. The two earlier handlers were already
    // unsubscribed, so the event ends up empty.
    event.UnsubscribeAll(&a);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, ConcurrentSubscribersNeverLoseARegistration) {
    Event<int> event;
    constexpr int kPerThread = 300;  // every update copies the list: keep it short under ASan
    // Sized before the threads start and never grown, so the pointers they take stay valid. The
    // null logs are never used, since nothing raises this event.
    std::vector<Listener> listeners(4 * kPerThread, Listener{nullptr, ""});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                Listener* l = &listeners[std::size_t(t * kPerThread + i)];
                event.Subscribe(l, &Listener::OnValue);
                // Odd indices are removed again, so each thread leaves 150 of its 300 and the four
                // together leave 600. A lost update in either direction would change that count.
                if (i % 2) event.Unsubscribe(l, &Listener::OnValue);
            }
        });
    }
    // The threads use these locals by reference, so they must finish before the count is read and
    // before the locals go out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(event.Count(), std::size_t(4 * kPerThread / 2));
}

}  // namespace
}  // namespace zorvik
