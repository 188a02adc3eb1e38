/*
 * Keeps a chosen index and builds the list of options from scratch at each opening, as two objects
 * under the root canvas: a full-size blocker and the list itself. A click toggles between Show and
 * Hide, and a tap on an item goes through Choose, which closes the list and then sets the value.
 * The list reference alone tells whether the dropdown is open. Options changed while it is open
 * reach the caption but not the items already built.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

namespace {

constexpr float kListPadding = 12;
constexpr float kGap = 8;

}  // namespace

void Dropdown::Start() {
    Selectable::Start();
    RefreshShownValue();
}

// The list hangs under the canvas and not under this object, so it would stay on the screen if it
// were not closed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (value == _value) {
        // The options are public and may have changed under the same index, so the caption is
        // refreshed even though no event is raised.
        RefreshShownValue();
        return;
    }
    // Stored before the event, so a listener that reads Value sees the new choice.
    _value = value;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(_value);
}

void Dropdown::RefreshShownValue() {
    const bool known = _value >= 0 && _value < int(options.size());
    if (Text* caption = captionText.Get())
        caption->text = known ? options[std::size_t(_value)].text : "";
    if (Image* icon = captionImage.Get()) {
        icon->sprite = known ? options[std::size_t(_value)].image : nullptr;
        // Without a sprite the image is switched off rather than drawn as a plain rectangle.
        icon->SetEnabled(icon->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* own = RectTransform::Of(transform);
    Canvas* canvas = own ? own->RootCanvas() : nullptr;
    if (!canvas) return;
    Scene& scene = gameObject.scene;
    Transform& root = canvas->transform;

    // A clear sheet over the whole canvas: a tap anywhere outside the list closes it.
    GameObject& blocker = scene.CreateGameObject("Dropdown Blocker", &root);
    RectTransform::Ensure(blocker).Stretch();
    // Invisible, but still a graphic that a raycast can hit, which the button needs to receive the
    // tap.
    blocker.AddComponent<Image>().color = Rgba::Clear();
    Button& close = blocker.AddComponent<Button>();
    close.transition = Transition::None;
    close.onClick.Subscribe(this, &Dropdown::Hide);
    _blocker = &blocker;

    // The list, as wide as the dropdown, just below it (or above when the canvas ends first).
    const auto corners = own->GetWorldCorners();
    // Corners 0 and 2 are opposite ones; in the root's local space their difference is a size in
    // canvas units, whatever the canvas scale.
    const Vec2 bottomLeft(root.InverseTransformPoint(corners[0]));
    const Vec2 topRight(root.InverseTransformPoint(corners[2]));
    const Rect canvasRect = canvas->rectTransform().GetRect();
    // Three options of 96 units need 3 * 96 + 2 * 12 = 312.
    const float height = float(options.size()) * itemHeight + 2 * kListPadding;
    float top = bottomLeft.y - kGap;
    // The list flips only when it fits above; with room on neither side it stays below. For
    // example, with the canvas from -960 to 960, a dropdown from -700 to -600 and a height of 312,
    // the list would end at -1020, so its top moves to -280.
    if (top - height < canvasRect.y &&
        topRight.y + kGap + height <= canvasRect.y + canvasRect.height)
        top = topRight.y + kGap + height;
    GameObject& list = scene.CreateGameObject("Dropdown List", &root);
    RectTransform& listRect = RectTransform::Ensure(list);
    // The anchors sit at the canvas centre and the pivot at the list's top left corner, hence the
    // subtraction of the centre.
    listRect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1},
                 {bottomLeft.x - canvasRect.Center().x, top - canvasRect.Center().y},
                 {topRight.x - bottomLeft.x, height});
    Image& panel = list.AddComponent<Image>();
    panel.color = listColor;
    panel.shape = Image::Shape::RoundedRectangle;
    panel.cornerRadius = 24;
    panel.borderWidth = 4;
    panel.borderColor = Rgba::Hex(0x3a3552, 0.35f);
    _list = &list;
    BuildItems(listRect);
}

void Dropdown::BuildItems(RectTransform& list) {
    Scene& scene = gameObject.scene;
    for (int i = 0; i < int(options.size()); ++i) {
        GameObject& item = scene.CreateGameObject("Item " + std::to_string(i), &list.transform);
        RectTransform& rect = RectTransform::Ensure(item);
        // Stretched across the list less 12 units on either side; item 1 starts at -12 - 96 = -108
        // from the top.
        rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -kListPadding - float(i) * itemHeight},
                 {-2 * kListPadding, itemHeight});
        Image& background = item.AddComponent<Image>();
        background.shape = Image::Shape::RoundedRectangle;
        background.cornerRadius = 16;
        background.color = i == _value ? selectedItemColor : Rgba::Clear();
        Button& button = item.AddComponent<Button>();
        // The index is captured by value, because the loop variable is gone when the tap comes.
        button.onClick.Subscribe(this, &item, [this, i] { Choose(i); });

        GameObject& label = scene.CreateGameObject("Label", &item.transform);
        // The wider right inset keeps every label clear of the check mark's place, also on items
        // that do not show it.
        RectTransform::Ensure(label).Stretch({28, 0}, {checkSprite ? 90.0f : 28.0f, 0});
        Text& text = label.AddComponent<Text>();
        text.text = options[std::size_t(i)].text;
        text.fontSize = listFontSize;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.wrap = false;

        if (checkSprite && i == _value) {
            GameObject& check = scene.CreateGameObject("Check", &item.transform);
            RectTransform::Ensure(check).Place({1, 0.5f}, {56, 56}, {-56, 0});
            Image& mark = check.AddComponent<Image>();
            mark.sprite = checkSprite;
            mark.preserveAspect = true;
            mark.raycastTarget = false;
        }
    }
}

std::vector<GameObject*> Dropdown::ItemObjects() const {
    std::vector<GameObject*> items;
    // Relies on the list having no children but the items, made in option order.
    if (GameObject* list = _list.Get())
        for (Transform* child : list->transform.Children()) items.push_back(&child->gameObject);
    return items;
}

void Dropdown::Choose(int index) {
    // Closed first, so a listener of the value change finds the list shut and may open it again
    // without it being hidden afterwards.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Hidden now and gone at the end of the frame: the tap that closes the list is still being
    // delivered to one of its buttons.
    for (Ref<GameObject>* part : {&_list, &_blocker}) {
        if (GameObject* object = part->Get()) {
            object->SetActive(false);
            gameObject.scene.Destroy(*object);
        }
        // Cleared at once, so IsExpanded turns false and Show can build a new list while the old
        // objects still await their removal.
        part->Reset();
    }
}

}  // namespace zorvik
