// The shop and inventory pages as the player sees them: what each card offers, a price too dear
// saying so, a purchase worn at once and shown in the inventory, and the shop's wallet row.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/theme_shelf.h"
#include "tests/game/menu/menu_test_support.h"

namespace zorvik {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using State = ThemeCard::State;

// Puts the shop and the inventory over one theme controller and one purse, so that a purchase on
// the first page can be followed to the second. The scene has started by the time a test begins,
// and each test shows the page it wants itself.
class ThemePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // 650 gold lies between the prices of 600 and 900, and there are no gems, so the shop has
        // both cards that can be bought and cards that cannot, in either currency.
        themes = &AddShop(scene, 650, 0, true, ShippedCatalog());
        Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        shop = &BuildShopPanel(canvas.transform, *themes);
        inventory = &BuildInventoryPanel(canvas.transform, *themes);
        scene.Start();
        scene.Step(kFrame);
    }
    void TearDown() override { Store::Close(); }

    static ThemeShelf& Shelf(UIPanel& page) { return *page.GetComponent<ThemeShelf>(); }
    // Finds a card by its theme's id. An unknown id fails the test but still returns the first
    // card, since a reference has to come back; the shelf must therefore hold at least one card.
    ThemeCard& Card(UIPanel& page, const char* id) {
        for (const Ref<ThemeCard>& card : Shelf(page).cards)
            if (card->theme->id == id) return *card;
        ADD_FAILURE() << id;
        return *Shelf(page).cards.front();
    }
    static float RowWidth(UIPanel& page) {
        // The row is looked up by its path, so renaming either object in the page's builder breaks
        // this lookup.
        return RectTransform::Of(page.transform.Find("Body/Wallet")->gameObject.transform)->Width();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Scene scene;
    ThemeController* themes = nullptr;
    UIPanel* shop = nullptr;
    UIPanel* inventory = nullptr;
};

TEST_F(ThemePagesTest, TheShopSellsWhatIsNotFreeAndGreysWhatTheGoldCannotPay) {
    shop->ShowPanel();
    // The 2 is the number of free themes in the shipped catalog and has to follow it if that
    // changes.
    EXPECT_EQ(Shelf(*shop).cards.size(), themes->catalog.themes.size() - 2) << "no free theme";
    const std::pair<const char*, State> cases[] = {
        {"candy_blocks", State::ForSale},     // 300 of 650 gold
        {"neon_blocks", State::ForSale},      // 600
        {"sunset_blocks", State::TooDear},    // 900
        {"deep_sea_blocks", State::TooDear},  // 25 gems of none
    };
    for (const auto& [id, state] : cases) {
        SCOPED_TRACE(id);
        ThemeCard& card = Card(*shop, id);
        EXPECT_EQ(card.CurrentState(), state);
        // The price stays on the card in both states, so a player can see how much is missing.
        EXPECT_EQ(card.actionText->text, std::to_string(card.theme->price.amount));
        EXPECT_TRUE(card.currencyIcon->gameObject.IsActiveSelf());
    }
}

TEST_F(ThemePagesTest, APriceTooDearShakesAndSaysSoForAMoment) {
    shop->ShowPanel();
    ThemeCard& card = Card(*shop, "sunset_blocks");
    card.actionButton->onClick.Raise();
    Text& message = *Shelf(*shop).message;
    // Stops the test here if there is no box, because the next line dereferences it.
    ASSERT_TRUE(Shelf(*shop).messageBox);
    GameObject& box = Shelf(*shop).messageBox->gameObject;
    EXPECT_TRUE(message.gameObject.IsActiveInHierarchy()) << "on its pill";
    EXPECT_EQ(message.text, "Not enough gold");
    EXPECT_EQ(ThemeController::Balance(CurrencyType::Gold), 650);
    // The message lasts about two seconds: still there after 1.9 s, gone after 2.1 s.
    scene.Advance(1.9f);
    EXPECT_TRUE(message.gameObject.IsActiveInHierarchy());
    scene.Advance(0.2f);
    EXPECT_FALSE(message.gameObject.IsActiveSelf());
    EXPECT_FALSE(box.IsActiveSelf()) << "the pill goes with it";
    // The wording follows the currency of the theme's own price, so the same shelf now speaks of
    // gems.
    Card(*shop, "deep_sea_blocks").actionButton->onClick.Raise();
    EXPECT_EQ(message.text, "Not enough gems");
}

TEST_F(ThemePagesTest, ABoughtThemeIsWornAndJoinsTheInventory) {
    inventory->ShowPanel();
    // The inventory has a card for a theme not yet owned but keeps it inactive, so a purchase only
    // has to switch it on.
    EXPECT_FALSE(Card(*inventory, "neon_blocks").gameObject.IsActiveSelf());
    EXPECT_TRUE(Card(*inventory, "classic_blocks").wornBadge->IsActiveSelf());
    inventory->HidePanel(false);

    shop->ShowPanel();
    ThemeCard& neon = Card(*shop, "neon_blocks");
    neon.actionButton->onClick.Raise();
    // 650 - 600 = 50, which no longer pays the 300 for candy_blocks, so that card must change its
    // state although it was not pressed.
    EXPECT_EQ(ThemeController::Balance(CurrencyType::Gold), 50);
    EXPECT_EQ(neon.CurrentState(), State::Worn);
    EXPECT_TRUE(neon.wornBadge->IsActiveSelf());
    EXPECT_FALSE(neon.actionButton->gameObject.IsActiveSelf());
    EXPECT_EQ(Card(*shop, "candy_blocks").CurrentState(), State::TooDear)
        << "the other cards see what is left";
    shop->HidePanel(false);

    // The inventory was hidden during the purchase, so showing it again is what has to bring its
    // cards up to date.
    inventory->ShowPanel();
    ThemeCard& owned = Card(*inventory, "neon_blocks");
    EXPECT_TRUE(owned.gameObject.IsActiveSelf());
    EXPECT_TRUE(owned.wornBadge->IsActiveSelf());
    ThemeCard& classic = Card(*inventory, "classic_blocks");
    EXPECT_EQ(classic.actionText->text, "Use");
    classic.actionButton->onClick.Raise();
    EXPECT_TRUE(themes->IsSelected(*classic.theme));
    EXPECT_TRUE(classic.wornBadge->IsActiveSelf());
    // Only one of the two can be worn: choosing the classic theme takes the badge off the other at
    // once, with no frame stepped and the page still open.
    EXPECT_FALSE(owned.wornBadge->IsActiveSelf());
    EXPECT_EQ(ThemeController::Balance(CurrencyType::Gold), 50) << "wearing is free";
}

// The row fits the chips there when the shop shows: the gems join it once the player has some.
TEST_F(ThemePagesTest, TheWalletRowFitsItsChipsEachTimeTheShopShows) {
    shop->ShowPanel();
    ThemeShelf& shelf = Shelf(*shop);
    // Two of the ten themes are owned before anything is bought.
    EXPECT_EQ(shelf.ownedText->text, "2/10");
    EXPECT_EQ(shelf.goldText->text, "650");
    EXPECT_FALSE(shelf.gemChip->IsActiveSelf());
    const float two = RowWidth(*shop);
    // Two chips of 250 with one gap of 24 between them make 524; the inactive gem chip takes no
    // room.
    EXPECT_FLOAT_EQ(two, 2 * 250 + 24);

    CurrencyManager::OnCurrencyEarned(CurrencyType::Gem, 40);
    // A frame in which the row would widen if it still followed its chips.
    scene.Step(kFrame);
    EXPECT_FLOAT_EQ(RowWidth(*shop), two) << "kept while the page stays";
    shop->HidePanel(false);
    shop->ShowPanel();
    EXPECT_TRUE(shelf.gemChip->IsActiveSelf());
    EXPECT_EQ(shelf.gemText->text, "40");
    // Three chips and two gaps now: 750 + 48 = 798.
    EXPECT_FLOAT_EQ(RowWidth(*shop), 3 * 250 + 2 * 24);
}

}  // namespace
}  // namespace zorvik
