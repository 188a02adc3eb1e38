// The profile editor: first-launch defaults, every choice stored at once and mirrored on the
// player's row and the preview, the name field's limit in characters, and all of it kept across
// a restart of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>

#include "engine/ui/utf8.h"
#include "game/core/player_pref_keys.h"
#include "game/leaderboard/leaderboard_content.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace zorvik::testing {
namespace {

// Drives the editor by taps and key input and compares three places after each step: the stored
// preferences, the player's row on the board and the preview row in the name tab. Stored values,
// content and language are set before Build, and the editor is then reached through the board with
// OpenEditor. The accessors look their panel up on each call, so they also work after the restart
// test has thrown the scene away and built it again.
class ProfileEditorTest : public LeaderboardTest {
protected:
    NameSelectionPanel& NameTab() { return *Editor().nameSelectionPanel; }
    IconSelectionPanel& AvatarTab() { return *Editor().iconSelectionPanel; }
    CountrySelectionPanel& FlagTab() { return *Editor().flagSelectionPanel; }
    LeaderboardItem& Preview() { return *NameTab().leaderboardItemFake; }
    InputField& Field() { return *NameTab().inputField; }
    // Opens the board to look, then the editor from its profile button.
    void OpenEditor() {
        Tap(menu->button);
        Tap(*Panel().customizationButton);
        ASSERT_TRUE(Editor().gameObject.IsActiveSelf());
    }
    // Collects the index of each marked button, so a comparison with {2} proves both that choice 2
    // is marked and that the previous choice lost its mark.
    std::vector<int> Marked(const PictureSelectionPanel& tab) {
        std::vector<int> marked;
        for (const CountryButton* button : tab.Buttons())
            if (button->IsMarked()) marked.push_back(button->index);
        return marked;
    }
    // Which tab buttons (name, avatar, flag) show the open tab's marker.
    std::vector<bool> LitMarkers() {
        std::vector<bool> lit;
        // Active in the hierarchy, not just by its own flag: a marker under a hidden parent counts
        // as unlit.
        for (const GameObject* marker :
             {Editor().nameMarker, Editor().iconMarker, Editor().flagMarker})
            lit.push_back(marker->IsActiveInHierarchy());
        return lit;
    }
    // Hands over the whole string as one input, then runs a frame so the field can take it. The
    // field needs the focus first.
    void Type(const std::string& text) {
        Input::AddText(text);
        Frame();
    }
    void Backspace() {
        // Press and release fall in separate frames, so several calls in a row are separate key
        // presses and not one held key.
        Input::KeyDown(Key::Backspace);
        Frame();
        Input::KeyUp(Key::Backspace);
        Frame();
    }
};

TEST_F(ProfileEditorTest, FirstLaunchMarksTheFirstChoicesAndNamesThePlayerYou) {
    Localization::AddLanguage({"English", "en", {{"You", "You"}}});
    Localization::AddLanguage({"Deutsch", "de", {{"You", "Du"}}});
    // The language is chosen before Build, so the default name is expected in German from the
    // start.
    ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
    Build();
    EXPECT_FALSE(Editor().gameObject.IsActiveSelf()) << "the editor starts hidden";
    EXPECT_EQ(Marked(AvatarTab()), std::vector<int>{0});
    EXPECT_EQ(Marked(FlagTab()), std::vector<int>{0});
    EXPECT_EQ(AvatarTab().Buttons().size(), 4u) << "one choice per common avatar";
    EXPECT_EQ(FlagTab().Buttons().size(), 3u);
    for (LeaderboardItem* row : {&Player(), &Preview()}) {
        EXPECT_EQ(row->nameText->text, "Du");
        EXPECT_EQ(row->playerIcon->sprite, &kAvatars[0]);
        EXPECT_EQ(row->countryFlag->sprite, &kFlags[0]);
    }
    EXPECT_EQ(Field().GetText(), "Du");
    // Nothing is stored until the player chooses.
    for (const char* key : {PlayerPrefKeys::PlayerName, PlayerPrefKeys::SelectedIconIndex,
                            PlayerPrefKeys::SelectedCountryIndex})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(ProfileEditorTest, EveryShippedChoiceFitsBetweenTheTabButtonsAndApply) {
    ContentErrors errors;
    const std::optional<LeaderboardContent> shipped =
        LeaderboardContent::Load(ZORVIK_SOURCE_DIR "/content", errors);
    ASSERT_TRUE(shipped) << errors.Summary();
    // As many stand-in pictures as the shipped lists have.
    const std::vector<Sprite> flags(shipped->pictures.countryFlags.size());
    // The pictures are blank because only their number matters to the layout. data keeps pointers
    // to the elements, so both vectors are sized once and must not grow or go away while the
    // screens are in use.
    const std::vector<Sprite> avatars(shipped->pictures.playerFakeIcons.size());
    data.countryFlags.clear();
    data.playerFakeIcons.clear();
    for (const Sprite& s : flags) data.countryFlags.push_back(&s);
    for (const Sprite& s : avatars) data.playerFakeIcons.push_back(&s);
    Build();
    OpenEditor();
    // World y grows upwards: Max().y is the top edge of the apply button, and the plain y of the
    // tab button is its bottom edge. The choices must lie between the two.
    const float applyTop =
        RectTransform::Of(Editor().applyButton->transform)->WorldBounds().Max().y;
    const float tabsBottom = RectTransform::Of(Editor().flagButton->transform)->WorldBounds().y;
    const Rect card = RectTransform::Of(*Editor().flagButton->transform.Parent())->WorldBounds();
    for (const PictureSelectionPanel* tab :
         std::initializer_list<const PictureSelectionPanel*>{&AvatarTab(), &FlagTab()}) {
        // Each tab is opened and given a frame before its tiles are measured.
        Tap(tab == &FlagTab() ? *Editor().flagButton : *Editor().iconButton);
        Frame();
        ASSERT_EQ(tab->Buttons().size(), tab == &FlagTab() ? flags.size() : avatars.size());
        for (const CountryButton* choice : tab->Buttons()) {
            const Rect r = RectTransform::Of(choice->transform)->WorldBounds();
            // The vertical limits are strict, so a tile may not even touch the buttons, while it
            // may sit flush with the sides of the card.
            EXPECT_GT(r.y, applyTop) << choice->index;
            EXPECT_LT(r.Max().y, tabsBottom) << choice->index;
            EXPECT_GE(r.x, card.x) << choice->index;
            EXPECT_LE(r.Max().x, card.Max().x) << choice->index;
        }
    }
}

TEST_F(ProfileEditorTest, ChoicesAreStoredAtOnceAndShownOnBothRows) {
    Build();
    OpenEditor();
    EXPECT_EQ(LitMarkers(), (std::vector<bool>{true, false, false}));
    Tap(*Editor().flagButton);
    ASSERT_TRUE(FlagTab().content->gameObject.IsActiveSelf());
    EXPECT_FALSE(NameTab().content->gameObject.IsActiveSelf());
    EXPECT_EQ(LitMarkers(), (std::vector<bool>{false, false, true}));
    std::vector<const Sprite*> announced;
    FlagTab().OnCountrySelected.Subscribe(
        this, &announced, [&announced](const Sprite* s) { announced.push_back(s); });
    Tap(*FlagTab().Buttons()[2]);  // a real tap on the grid tile
    EXPECT_EQ(PlayerPrefKeys::GetSelectedCountry(), 2);
    EXPECT_EQ(Marked(FlagTab()), std::vector<int>{2});
    EXPECT_EQ(Player().countryFlag->sprite, &kFlags[2]);
    EXPECT_EQ(Preview().countryFlag->sprite, &kFlags[2]);
    // The event carries the picture, not the index. This is checked before the repeated tap, so
    // the test doesn't settle whether choosing the same flag again is announced.
    EXPECT_EQ(announced, std::vector<const Sprite*>{&kFlags[2]});
    // The current choice again: still marked, the same index stored again.
    PlayerPrefs::DeleteKey(PlayerPrefKeys::SelectedCountryIndex);
    Tap(*FlagTab().Buttons()[2]);
    EXPECT_EQ(Marked(FlagTab()), std::vector<int>{2});
    // The key was deleted just before the tap, so the 2 can only come from a new write; otherwise
    // the earlier value would pass.
    EXPECT_EQ(PlayerPrefs::FindInt(PlayerPrefKeys::SelectedCountryIndex), 2);

    Tap(*Editor().iconButton);
    EXPECT_EQ(LitMarkers(), (std::vector<bool>{false, true, false}));
    Tap(*AvatarTab().Buttons()[3]);
    EXPECT_EQ(PlayerPrefKeys::GetSelectedIcon(), 3);
    EXPECT_EQ(Marked(AvatarTab()), std::vector<int>{3});
    EXPECT_EQ(Player().playerIcon->sprite, &kAvatars[3]);
    EXPECT_EQ(Preview().playerIcon->sprite, &kAvatars[3]);
    // The open tab is drawn above the others.
    EXPECT_EQ(AvatarTab().transform.SiblingIndex(),
              AvatarTab().transform.Parent()->ChildCount() - 1);

    // Both choices were already found in the store before this tap, so applying only has to close
    // the editor.
    Tap(*Editor().applyButton);
    EXPECT_FALSE(Editor().gameObject.IsActiveSelf());
    // Opened again, the tab left open is still open.
    Tap(*Panel().customizationButton);
    EXPECT_TRUE(AvatarTab().content->gameObject.IsActiveSelf());
}

TEST_F(ProfileEditorTest, StoredChoicesOutsideTheListsMarkNothing) {
    // One index lies past the last avatar (3) and the other before the first flag (0). Neither is
    // moved to the nearest valid choice.
    PlayerPrefKeys::SetSelectedIcon(9);
    PlayerPrefKeys::SetSelectedCountry(-1);
    Build();
    EXPECT_TRUE(Marked(AvatarTab()).empty());
    EXPECT_TRUE(Marked(FlagTab()).empty());
    EXPECT_EQ(Player().playerIcon->sprite, nullptr) << "the row keeps its authored picture";
    EXPECT_EQ(Player().countryFlag->sprite, nullptr);
}

TEST_F(ProfileEditorTest, TheNameFieldTypesWholeCharactersUpToItsLimit) {
    content.nameCharacterLimit = 6;
    Build();
    OpenEditor();
    Tap(*Editor().nameButton);
    ASSERT_TRUE(Field().IsFocused()) << "the name tab brings the keyboard up on the field";
    EXPECT_TRUE(OnScreenKeyboard::IsVisible());
    EXPECT_EQ(OnScreenKeyboard::OpenedType(), OnScreenKeyboard::Type::Name);
    // Backspace deletes before the caret, so it goes to the end first. size() counts bytes, which
    // equals characters for "You".
    Field().SetCaretPosition(int(Field().GetText().size()));
    for (int i = 0; i < 3; ++i) Backspace();  // "You" away, one character at a time
    EXPECT_EQ(Field().GetText(), "");
    EXPECT_EQ(PlayerPrefs::FindString(PlayerPrefKeys::PlayerName), "") << "an empty name is kept";
    EXPECT_EQ(Player().nameText->text, "");

    // In the second case eight characters are typed: the four Georgian letters take four of the
    // six places, which leaves room for "ni". The first case is short enough to stay whole.
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Two-byte Greek, three-byte Georgian, four-byte symbols: six characters, whatever the bytes.
    for (const Case& c : {Case{"Αθηνά", "Αθηνά"}, Case{"ნინოnino", "ნინოni"},
                          Case{"🙂⚓🙂⚓🙂⚓🙂", "🙂⚓🙂⚓🙂⚓"}}) {
        // Typing adds to what the field holds, so each case starts from an emptied field.
        Field().SetText("");
        Type(c.typed);
        EXPECT_EQ(Field().GetText(), c.kept);
        EXPECT_LE(utf8::Length(Field().GetText()), 6);
        EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), c.kept);
        EXPECT_EQ(Player().nameText->text, c.kept);
        EXPECT_EQ(Preview().nameText->text, c.kept);
    }
    // Backspace takes a whole four-byte character, never half of one.
    Backspace();
    // Works on what the last case left: six symbols become five, in the field and in the store.
    EXPECT_EQ(Field().GetText(), "🙂⚓🙂⚓🙂");
    EXPECT_EQ(PlayerPrefKeys::GetPlayerName(), "🙂⚓🙂⚓🙂");
}

TEST_F(ProfileEditorTest, EverythingIsKeptAcrossARestart) {
    // The process id keeps test runs at the same time out of each other's directory; a leftover
    // with the same name is removed first.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorvik_profile_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Store::Close();
    Store::Open(dir.string());
    // With a rank step of 5, rank 3 would pass the top and stops at 1, which brings the promotion.
    // It is stored after the switch to the store on disk, and before Build reads it.
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 3);
    Build(/*rankStep=*/5, /*scoreStep=*/10);
    OpenEditor();
    Tap(*Editor().iconButton);
    Tap(*AvatarTab().Buttons()[1]);
    Tap(*Editor().flagButton);
    Tap(*FlagTab().Buttons()[2]);
    NameTab().SetPlayerName("Ελένη");
    Tap(*Editor().applyButton);
    Tap(*Panel().continueButton);
    Ranks().UpdateLeaderboard(1.0f, nullptr);  // to first place and the next league
    PlayOut();
    Tap(*screens->leagueUpPanel.continueButton);  // not yet up
    // The continue button appears half a real second after the panel opens, so the tap before this
    // wait closes nothing and the one after it ends the run.
    Wait(0.6f);
    Tap(*screens->leagueUpPanel.continueButton);
    Store::CommitFrame();

    // The game closes and starts again on the same data directory.
    screens.reset();
    menu.reset();
    // The screens and the menu refer to objects of the scene, so they are released before it, and
    // the store is closed last.
    scene.reset();
    Store::Close();
    Store::Open(dir.string());
    Build();
    EXPECT_EQ(Player().nameText->text, "Ελένη");
    EXPECT_EQ(Player().playerIcon->sprite, &kAvatars[1]);
    EXPECT_EQ(Player().countryFlag->sprite, &kFlags[2]);
    EXPECT_EQ(Marked(AvatarTab()), std::vector<int>{1});
    EXPECT_EQ(Marked(FlagTab()), std::vector<int>{2});
    EXPECT_EQ(Ranks().CurrentRank(), 100);
    // A new player starts with a score of 50, and the one run added the score step of 10. The rank
    // is back at 100 because the run reached first place.
    EXPECT_EQ(Ranks().CurrentScore(), 60);
    EXPECT_EQ(screens->leagueSystem.CurrentLeague(), 1);
    EXPECT_EQ(menu->leagueName.text, "Silver League");
    screens.reset();
    menu.reset();
    scene.reset();
    Store::Close();
    // Leaves an open store behind, as the test found it, and frees the directory before it is
    // deleted.
    Store::OpenInMemory();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvik::testing
