#pragma once
// What the retention tests share: an in-memory store, a clock set to a known moment, a record of
// every currency payout, and a main page whose ticker drives the features.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "game/economy/currency_manager.h"
#include "game/retention/main_menu.h"
#include "game/util/content_errors.h"

namespace zorvik::testing {

struct Payout {
    CurrencySaveController::CurrencyType type;
    int icons;
    int amount;
    friend bool operator==(const Payout&, const Payout&) = default;
};

// Every burst the currency manager announces.
class PayoutLog : public Component {
public:
    std::vector<Payout> payouts;
    std::vector<Payout> spends;
    int Total(CurrencySaveController::CurrencyType type) const {
        int sum = 0;
        for (const Payout& p : payouts)
            if (p.type == type) sum += p.amount;
        return sum;
    }

protected:
    void Awake() override {
        CurrencyManager::CurrencyEarnedViewportPosition.Subscribe(this, &PayoutLog::Earned);
        CurrencyManager::CurrencySpent.Subscribe(this, &PayoutLog::Spent);
    }
    void OnDestroy() override {
        CurrencyManager::CurrencyEarnedViewportPosition.UnsubscribeAll(this);
        CurrencyManager::CurrencySpent.UnsubscribeAll(this);
    }

private:
    void Earned(CurrencySaveController::CurrencyType type, Vec2 at, int icons, int amount) {
        EXPECT_EQ(at, Vec2(0.5f, 0.5f)) << "rewards burst from the screen centre";
        payouts.push_back({type, icons, amount});
    }
    void Spent(CurrencySaveController::CurrencyType type, int amount) {
        spends.push_back({type, 0, amount});
    }
};

class RetentionTest : public ::testing::Test {
protected:
    // A whole second, so that a stored date reads back as exactly this.
    static inline const DateTime kStart = DateTime::Make(2025, 3, 9, 14, 0, 0);

    void SetUp() override {
        Store::OpenInMemory();
        Clock::Set(kStart);
        Localization::Reset();
        log = &scene.CreateGameObject("Payouts").AddComponent<PayoutLog>();
        menu = &scene.CreateGameObject("MainMenuPage").AddComponent<MainMenu>();
    }
    void TearDown() override {
        Store::Close();
        Clock::UseSystem();
        Localization::Reset();
    }

    // One tick of the main page, as a second of the menu would give.
    void Tick() { menu->onMainMenuUpdatePerSecond.Raise(); }
    // Moves the wall clock, then ticks.
    void After(TimeSpan span) {
        Clock::Advance(span);
        Tick();
    }

    Scene scene;
    PayoutLog* log = nullptr;
    MainMenu* menu = nullptr;
};

// One way to spoil a good table, and the field its first error must name.
struct Spoilt {
    std::function<void(nlohmann::json&)> spoil;
    const char* path;
};

// `read(document, file, errors)` takes the good table without a word and refuses each spoilt one,
// naming the file and the field.
template <class Read>
void ExpectEachRefused(const nlohmann::json& good, const std::vector<Spoilt>& cases, Read read) {
    ContentErrors none;
    ASSERT_TRUE(read(good, "table.json", none)) << none.Summary();
    EXPECT_FALSE(none.HasErrors()) << none.Summary();
    for (const Spoilt& c : cases) {
        nlohmann::json bad = good;
        c.spoil(bad);
        ContentErrors errors;
        EXPECT_FALSE(read(bad, "table.json", errors)) << c.path;
        ASSERT_TRUE(errors.HasErrors()) << c.path;
        EXPECT_EQ(errors.Errors()[0].path, c.path);
        EXPECT_EQ(errors.Errors()[0].file, "table.json");
    }
}

}  // namespace zorvik::testing
