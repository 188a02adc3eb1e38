// The main menu over the waiting level, its settings bar, the settings pop-up and the
// no-connection pop-up.

#include "engine/tween/tween.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/localized_dropdown.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"
#include "game/ui/shine_effect.h"
#include "game/ui/ui_shell_builder.h"

namespace zorvik {

namespace {

// Makes an empty area held by its anchors, with both offsets measured from them. The top bar's
// anchors (0,1) to (1,1) with offsets (0,-200) and (0,0) give a strip as wide as the parent and
// 200 high, hanging from its top edge. The left column's offsets (20,640) and (200,-260) give a
// strip 180 wide that ends 640 above the bottom and 260 below the top, so its height follows the
// screen's.
RectTransform& Slot(Transform& parent, const char* name, const Vec2& anchorMin,
                    const Vec2& anchorMax, const Vec2& offsetMin, const Vec2& offsetMax) {
    RectTransform& rect = ui::CreatePanel(parent, name);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

// The caption is found by the child name "Label"; if the button has no such child, it keeps the
// factory's type size and is not translated. The label text serves both as the first caption and
// as the phrase to translate.
Button& StartButton(Transform& parent, const std::string& label) {
    Button& button =
        ui::CreateButton(parent, "StartButton", label, {560, 190}, ui::theme::kButtonGreen);
    shell::RectOf(button).Place({0.5f, 0}, {560, 190}, {0, 420});
    if (Transform* text = button.transform.Find("Label"))
        if (auto* caption = text->gameObject.GetComponent<Text>()) {
            caption->fontSize = 96;
            LocalizedText::Attach(*caption, label);
        }
    ShineEffect& shine = button.gameObject.AddComponent<ShineEffect>();
    // The shine repeats from the time the button is enabled, so nothing else has to start it.
    shine.shineAnimationType = ShineEffect::ShineAnimationType::OnEnableLoop;
    shine.shineSpeed = 0.45f;
    shine.shineWidth = 0.18f;
    shine.shinePower = 0.6f;
    return shell::Chunky(button);
}

// One row of the settings card: the name on the left, the control on the right.
Text& RowLabel(Transform& card, const std::string& text, float y) {
    // The English text doubles as the object's name and as the phrase, so rewording a row also
    // changes the key its translation is looked up by.
    Text& label = shell::InkText(card, text + " Label", text, 60, {420, 110});
    label.alignment = TextAnchor::MiddleLeft;
    label.rectTransform().SetAnchoredPosition({-170, y});
    LocalizedText::Attach(label, text);
    return label;
}

// A switch: a chunky button whose background and icon the settings panel sets.
Button& Switch(Transform& card, const char* name, float y, Image** icon) {
    // Made with an empty caption, since the state is shown by the icon. The icon starts without a
    // sprite and is handed back through `icon`, which must not be null; the caller gives it to the
    // settings panel along with the button.
    Button& button = ui::CreateButton(card, name, "", {230, 130}, ui::theme::kButtonGreen);
    shell::RectOf(button).SetAnchoredPosition({230, y});
    // The factory's label would have nothing to show, so it is switched off.
    if (Transform* label = button.transform.Find("Label")) label->gameObject.SetActive(false);
    *icon = &ui::CreateImage(button.transform, "Icon", nullptr, {90, 90});
    (*icon)->raycastTarget = false;
    return shell::Chunky(button);
}

}  // namespace

// Builds two branches under one object: the page, which can slide away with all its children, and
// the fixed area, which stays. Where a new element is parented therefore decides whether it leaves
// with the page. The start button, the hint and the top and side slots go with it, while the
// bottom slot and the gear remain.
MenuScreen BuildMenuScreen(Transform& parent, const UiShellContent& content) {
    GameObject& object = shell::PanelObject(parent, "MenuPanel");
    // The main page holds what slides away when the tab bar opens another page; the level waits
    // behind it, so it has no backdrop of its own.
    GameObject& page = shell::PanelObject(object.transform, "MainMenuPage");
    // A child of the page itself and not of SafeArea, so the fitter does not narrow the area that
    // takes the tap.
    RectTransform& tapArea = ui::CreatePanel(page.transform, "TapToStartArea");
    RectTransform& safe = ui::CreatePanel(page.transform, "SafeArea");
    safe.gameObject.AddComponent<SafeAreaFitter>();
    // The tab bar and the settings gear stay put over every page.
    RectTransform& fixed = ui::CreatePanel(object.transform, "FixedSafeArea");
    fixed.gameObject.AddComponent<SafeAreaFitter>();

    // Slots are matched by position, so their order here must stay the one MenuSlots expects; the
    // strings are just object names.
    MenuSlots slots{
        Slot(safe.transform, "TopBarSlot", {0, 1}, {1, 1}, {0, -200}, {0, 0}),
        Slot(safe.transform, "LeftColumnSlot", {0, 0}, {0, 1}, {20, 640}, {200, -260}),
        Slot(safe.transform, "RightColumnSlot", {1, 0}, {1, 1}, {-200, 640}, {-20, -260}),
        Slot(fixed.transform, "BottomMenuSlot", {0, 0}, {1, 0}, {0, 0}, {0, 230}),
    };

    // The settings bar: the gear at the top right, under the currency bar's row.
    GameObject& bar = shell::PanelObject(fixed.transform, "MenuBar");
    Button& gear = ui::CreateIconButton(bar.transform, "SettingsButton", shell::Art("gear"), 130,
                                        ui::theme::kBlue);
    // With a centred pivot the gear covers 225 to 355 below the top edge, which leaves 25 clear
    // under the 200-high top bar slot.
    shell::RectOf(gear).Place({1, 1}, {130, 130}, {-95, -290});
    MenuPanel& menuBar = bar.AddComponent<MenuPanel>();
    // The settings panel is not linked here, so the gear opens nothing until menuBar.settingsPanel
    // is set on the returned screen.
    menuBar.settingsButton = &shell::Chunky(gear);

    Text& hint = shell::DisplayText(safe.transform, "TapToStartText", content.menu.tapToStart, 72,
                                    {800, 110});
    hint.rectTransform().Place({0.5f, 0}, {800, 110}, {0, 600});
    LocalizedText::Attach(hint, content.menu.tapToStart);
    // Grows to 1.08 in 0.6 seconds and shrinks back in the same time, a pulse of 1.2 seconds that
    // repeats without end.
    tween::Scale(hint.transform, 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    Button& start = StartButton(safe.transform, content.menu.startLabel);

    CasualMenuPanel& panel = object.AddComponent<CasualMenuPanel>();
    panel.tapToStartText = &hint;
    return MenuScreen{panel, RectTransform::Ensure(page), tapArea, menuBar, start, slots};
}

// Lays out the card and hands its controls, sprites and texts to the SettingsPanel component,
// which needs them in place when it wakes. `qualityDropdown` may be null; otherwise it receives
// the dropdown, so that the caller can reach it too.
SettingsPanel& BuildSettingsPanel(Transform& parent, const UiShellContent& content,
                                  Dropdown** qualityDropdown) {
    const UiShellContent::Settings& text = content.settings;
    GameObject& object = shell::PanelObject(parent, "SettingsPanel");
    shell::Veil(object.transform);
    Image& card = shell::Card(object.transform, "Card", {900, 1000});
    Transform& at = card.transform;

    Image& header = ui::CreateRoundedImage(at, "Header", {620, 150}, ui::theme::kPurple, 50);
    // Half of the card's 1000 height, so the header straddles the top edge.
    header.rectTransform().SetAnchoredPosition({0, 500});
    header.borderWidth = 6;
    header.borderColor = ui::theme::kInk;
    header.gradientBottom = {0.8f, 0.8f, 0.9f, 1};
    LocalizedText::Attach(shell::DisplayText(header.transform, "Title", text.title, 84, {560, 130}),
                          text.title);

    Button& close =
        ui::CreateIconButton(at, "BackButton", shell::Art("close"), 120, ui::theme::kRed);
    shell::RectOf(close).Place({1, 1}, {120, 120}, {-30, -30});

    SettingsPanel& panel = object.AddComponent<SettingsPanel>();
    // Rows are 145 apart (300, 155, 10, -135) and a switch is 130 high, which leaves 15 between
    // switches. A label and its control must be given the same height to stay in one row.
    RowLabel(at, text.soundLabel, 300);
    Image* soundIcon = nullptr;
    panel.audioButton = &Switch(at, "SoundButton", 300, &soundIcon);
    // Read only after Switch has run, because that call is what fills in the icon pointer.
    panel.audioButtonImage = soundIcon;
    RowLabel(at, text.vibrationLabel, 155);
    Image* vibrationIcon = nullptr;
    panel.vibrationButton = &Switch(at, "VibrationButton", 155, &vibrationIcon);
    panel.vibrationButtonImage = vibrationIcon;
    // This phrase is written here and does not come from the content, so a change of wording is
    // made in code.
    RowLabel(at, "Colour symbols", 10);
    Image* symbolsIcon = nullptr;
    panel.symbolsButton = &Switch(at, "SymbolsButton", 10, &symbolsIcon);
    panel.symbolsButtonImage = symbolsIcon;
    RowLabel(at, text.qualityLabel, -135);
    Dropdown& quality = ui::CreateDropdown(at, "QualityDropdown", text.qualityOptions, {330, 120});
    // Wider than a switch and therefore placed further left: 180 + 165 and 230 + 115 both put the
    // right edge at 345.
    shell::RectOf(quality).SetAnchoredPosition({180, -135});
    // Attached while the options still hold the phrases from the content, because it copies their
    // current texts as the keys for later translations.
    LocalizedDropdown::Attach(quality);
    if (qualityDropdown) *qualityDropdown = &quality;

    Button& privacy = ui::CreateButton(at, "PrivacyPolicyButton", text.privacyLabel, {620, 140},
                                       ui::theme::kButtonBlue);
    shell::RectOf(privacy).SetAnchoredPosition({0, -320});
    LocalizedText::AttachToLabel(privacy, text.privacyLabel);

    panel.backButton = &shell::Chunky(close);
    panel.privacyPolicyButton = &shell::Chunky(privacy);
    panel.privacyPolicyUrl = text.privacyPolicyUrl;
    // Starts empty and hidden, and has no LocalizedText: the panel gets the label and the phrase
    // separately, and the phrase is not put into the label here.
    Text& notice = shell::InkText(at, "BrowserNotice", "", 40, {820, 110});
    notice.wrap = true;
    notice.rectTransform().SetAnchoredPosition({0, -420});
    notice.gameObject.SetActive(false);
    panel.browserNotice = &notice;
    panel.noBrowserPhrase = text.noBrowserText;
    // Both pictures of each switch are handed over, as no state is chosen while building.
    panel.audioOnSprite = shell::Art("sound_on");
    panel.audioOffSprite = shell::Art("sound_off");
    panel.vibrationOnSprite = shell::Art("vibration_on");
    panel.vibrationOffSprite = shell::Art("vibration_off");
    panel.symbolsOnSprite = shell::Art("check");
    // The same picture as on the close button, here standing for symbols switched off.
    panel.symbolsOffSprite = shell::Art("close");
    panel.buttonActive = shell::Art(ui::theme::kButtonGreen);
    panel.buttonDeactive = shell::Art(ui::theme::kButtonGrey);
    // The panel wakes after its parts and sets the switches, then closes itself.
    return panel;
}

// Builds the pop-up in the settings card's style and links the retry button to its panel
// component; what a press does is left to that component. Each text is attached as a phrase, so it
// follows the player's language.
NoConnectionPanel& BuildNoConnectionPanel(Transform& parent, const UiShellContent& content) {
    const UiShellContent::NoConnection& text = content.noConnection;
    GameObject& object = shell::PanelObject(parent, "NoConnectionPanel");
    shell::Veil(object.transform);
    Image& card = shell::Card(object.transform, "Card", {880, 760});
    Image& header =
        ui::CreateRoundedImage(card.transform, "Header", {680, 150}, ui::theme::kOrange, 50);
    // Half of the card's 760 height, so this header too sits across the top edge.
    header.rectTransform().SetAnchoredPosition({0, 380});
    header.borderWidth = 6;
    header.borderColor = ui::theme::kInk;
    LocalizedText::Attach(shell::DisplayText(header.transform, "Title", text.title, 80, {620, 130}),
                          text.title);
    Text& message = shell::InkText(card.transform, "Message", text.message, 54, {760, 260});
    // The message may run over several lines in its 760 by 260 box. With centred pivots the box
    // ends at -60 and the retry button begins at -140, so there are 80 units between them.
    message.wrap = true;
    message.rectTransform().SetAnchoredPosition({0, 70});
    LocalizedText::Attach(message, text.message);
    Button& retry = ui::CreateButton(card.transform, "RetryButton", text.retryLabel, {480, 160},
                                     ui::theme::kButtonGreen);
    shell::RectOf(retry).SetAnchoredPosition({0, -220});
    LocalizedText::AttachToLabel(retry, text.retryLabel);
    NoConnectionPanel& panel = object.AddComponent<NoConnectionPanel>();
    panel.retryConnectionButton = &shell::Chunky(retry);
    return panel;
}

}  // namespace zorvik
