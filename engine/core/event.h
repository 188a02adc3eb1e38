#pragma once
// One event type for every signal of the game.
//
// A handler is identified by (owner, method): subscribing the same pair twice calls it twice, and an
// unsubscribe built afresh for the same pair removes the most recent registration. The handler list
// is immutable; subscribe and unsubscribe build a new list and swap it in with a compare-and-swap
// loop, so a list is never torn. A raise walks the list as it was when the raise began and skips
// owners that were destroyed (or are being destroyed) meanwhile. Lists swapped out are freed only
// once no raise can still be reading them.

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace zorvik {

namespace detail {

// The identity of a handler: who owns it and which method (or function, or caller-chosen key) it is.
struct HandlerKey {
    const void* owner = nullptr;
    const std::type_info* type = nullptr;
    alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.owner == b.owner && (a.type == b.type || (a.type && b.type && *a.type == *b.type)) &&
               std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
    }

    template <class Pointer>
    static HandlerKey Make(const void* owner, Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(HandlerKey::bytes));
        HandlerKey key;
        key.owner = owner;
        key.type = &typeid(Pointer);
        std::memcpy(key.bytes, &pointer, sizeof(Pointer));
        return key;
    }
};

template <class T>
std::shared_ptr<const LifeState> LifeOf(const T* owner) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return owner ? owner->Life() : nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace detail

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        delete _list.load();
        FreeRetired(_retired.exchange(nullptr));
    }

    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Add(Handler{detail::HandlerKey::Make(owner, method), detail::LifeOf(owner),
                    [owner, method](Args... args) { (owner->*method)(args...); }});
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        Remove(detail::HandlerKey::Make(owner, method));
    }

    void Subscribe(void (*function)(Args...)) {
        Add(Handler{detail::HandlerKey::Make(nullptr, function), nullptr, function});
    }
    void Unsubscribe(void (*function)(Args...)) {
        Remove(detail::HandlerKey::Make(nullptr, function));
    }

    // A callable registered for an owner under a key of the caller's choosing (any stable address);
    // the pair (owner, key) is its identity.
    template <class T>
    void Subscribe(T* owner, const void* key, Function function) {
        Add(Handler{detail::HandlerKey::Make(owner, key), detail::LifeOf(owner),
                    std::move(function)});
    }
    template <class T>
    void Unsubscribe(T* owner, const void* key) {
        Remove(detail::HandlerKey::Make(static_cast<const void*>(owner), key));
    }

    // Removes every registration of this owner.
    void UnsubscribeAll(const void* owner) {
        Update([owner](const std::vector<Handler>& from, std::vector<Handler>& to) {
            for (const Handler& h : from)
                if (h.key.owner != owner) to.push_back(h);
            return to.size() != from.size();
        });
    }

    void Clear() {
        Update([](const std::vector<Handler>& from, std::vector<Handler>&) { return !from.empty(); });
    }

    // Calls every handler of the list as it is now, in subscription order.
    void Raise(Args... args) const {
        _readers.fetch_add(1, std::memory_order_seq_cst);
        const List* list = _list.load(std::memory_order_seq_cst);
        if (list) {
            for (const Handler& handler : list->handlers) {
                if (handler.life && *handler.life != LifeState::Alive) continue;
                handler.function(args...);
            }
        }
        if (_readers.fetch_sub(1, std::memory_order_seq_cst) == 1) TryFreeRetired();
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const {
        _readers.fetch_add(1);
        const List* list = _list.load();
        const std::size_t n = list ? list->handlers.size() : 0;
        if (_readers.fetch_sub(1) == 1) TryFreeRetired();
        return n;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    struct Handler {
        detail::HandlerKey key;
        std::shared_ptr<const LifeState> life;
        Function function;
    };
    struct List {
        std::vector<Handler> handlers;
        List* nextRetired = nullptr;
    };

    void Add(Handler handler) {
        Update([&handler](const std::vector<Handler>& from, std::vector<Handler>& to) {
            to = from;
            to.push_back(handler);
            return true;
        });
    }

    void Remove(const detail::HandlerKey& key) {
        Update([&key](const std::vector<Handler>& from, std::vector<Handler>& to) {
            for (std::size_t i = from.size(); i-- > 0;) {
                if (!(from[i].key == key)) continue;
                to.reserve(from.size() - 1);
                to.insert(to.end(), from.begin(), from.begin() + std::ptrdiff_t(i));
                to.insert(to.end(), from.begin() + std::ptrdiff_t(i) + 1, from.end());
                return true;
            }
            return false;
        });
    }

    // The compare-and-swap loop: `build` fills the new list from the current one and says whether
    // anything changed; the new list is stored only if nobody swapped in another meanwhile.
    template <class Build>
    void Update(Build build) {
        static const std::vector<Handler> none;
        _readers.fetch_add(1, std::memory_order_seq_cst);
        List* current = _list.load(std::memory_order_seq_cst);
        for (;;) {
            auto next = std::make_unique<List>();
            if (!build(current ? current->handlers : none, next->handlers)) break;
            List* replacement = next->handlers.empty() ? nullptr : next.get();
            if (_list.compare_exchange_weak(current, replacement, std::memory_order_seq_cst)) {
                if (replacement) static_cast<void>(next.release());  // the list owns it now
                Retire(current);
                break;
            }
        }
        if (_readers.fetch_sub(1, std::memory_order_seq_cst) == 1) TryFreeRetired();
    }

    void Retire(List* list) const {
        if (!list) return;
        list->nextRetired = _retired.load();
        while (!_retired.compare_exchange_weak(list->nextRetired, list)) {
        }
    }

    // Take every retired list first, then look for readers: a reader that is active now may hold one
    // of them; one that starts later can only find the current list.
    void TryFreeRetired() const {
        List* retired = _retired.exchange(nullptr, std::memory_order_seq_cst);
        if (!retired) return;
        if (_readers.load(std::memory_order_seq_cst) == 0) {
            FreeRetired(retired);
            return;
        }
        while (retired) {
            List* next = retired->nextRetired;
            Retire(retired);
            retired = next;
        }
    }

    static void FreeRetired(List* list) {
        while (list) {
            List* next = list->nextRetired;
            delete list;
            list = next;
        }
    }

    std::atomic<List*> _list{nullptr};
    mutable std::atomic<List*> _retired{nullptr};
    mutable std::atomic<int> _readers{0};
};

}  // namespace zorvik
