/*
 * Edits one line of UTF-8 text with a caret kept as a byte index on a character boundary. While
 * the field is focused, Update feeds typed text to Insert, then the editing keys to HandleKeys,
 * and moves the blink on. Changes to the text end in RefreshShown, which updates the label and
 * placeholder and calls PlaceCaret. Activation and deactivation switch the focus, the on-screen
 * keyboard and the caret together, and both do nothing when the field is already in that state.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_demand.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/utf8.h"

namespace zorvik {

void InputField::Start() {
    Selectable::Start();
    RefreshShown();
}

void InputField::OnDisable() {
    // Hidden or going away: the keyboard closes, but no listener hears of an edit ending while
    // the scene may be tearing their objects down.
    if (_focused) {
        // Cleared before PlaceCaret, which hides the caret according to this flag.
        _focused = false;
        OnScreenKeyboard::Close();
        PlaceCaret();
    }
    Selectable::OnDisable();
}

// Text from code is stripped of line breaks and cut at the limit, but it does not pass through
// Accepts: contentType restricts typing alone.
void InputField::Assign(const std::string& text, bool notify) {
    std::string accepted;
    int count = 0;
    for (const utf8::CodePoint& c : utf8::Decode(text)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (c.value == U'\n' || c.value == U'\r') continue;  // one line only
        utf8::Append(accepted, c.value);
        ++count;
    }
    const bool changed = accepted != _text;
    _text = std::move(accepted);
    // The old index may be past the end of the new text or inside one of its characters, so it is
    // clamped and snapped again.
    SetCaretPosition(std::min(_caret, int(_text.size())));
    RefreshShown();
    if (notify && changed) onValueChanged.Raise(_text);
}

void InputField::SetCaretPosition(int byteIndex) {
    byteIndex = std::clamp(byteIndex, 0, int(_text.size()));
    // Snap to the start of the character the index falls in.
    int at = 0;
    for (const utf8::CodePoint& c : utf8::Decode(_text)) {
        if (c.byteIndex > byteIndex) break;
        at = c.byteIndex;
    }
    // The end is no character's start, so the loop cannot find it. In "aé" (3 bytes) index 2 snaps
    // back to 1, while 3 stays at the end.
    _caret = byteIndex == int(_text.size()) ? byteIndex : at;
    _blink = 0;
    PlaceCaret();
}

bool InputField::Accepts(char32_t c, int position, const std::string& text) const {
    if (c < 0x20 || c == 0x7f) return false;
    const bool ascii = c < 0x80;
    const bool digit = c >= U'0' && c <= U'9';
    // Every character beyond ASCII counts as a letter, so accented names pass, and so do symbols
    // outside ASCII.
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || !ascii;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return letter || digit;
        case ContentType::IntegerNumber:
            return digit || (c == U'-' && position == 0 && text.find('-') == std::string::npos);
        case ContentType::Name:
            return letter || digit || c == U' ' || c == U'-' || c == U'\'' || c == U'.';
    }
    return true;
}

void InputField::Insert(const std::string& typed) {
    // Character by character, so each one is judged by the text as it stands with those before.
    int room = characterLimit > 0 ? characterLimit - utf8::Length(_text) : 1 << 30;
    bool changed = false;
    for (const utf8::CodePoint& c : utf8::Decode(typed)) {
        if (room <= 0) break;
        // A refused character is skipped without using up room. Typing "-5-" into an empty
        // IntegerNumber field leaves "-5": the second minus is neither first nor the only one.
        if (!Accepts(c.value, _caret, _text)) continue;
        std::string one;
        utf8::Append(one, c.value);
        _text.insert(std::size_t(_caret), one);
        _caret += int(one.size());
        --room;
        changed = true;
    }
    // One event covers the whole batch, and none is raised if nothing was accepted.
    if (changed) Edited();
}

void InputField::Edited() {
    _blink = 0;
    // The label and caret are brought up to date first, so listeners find the field already
    // showing the new text.
    RefreshShown();
    onValueChanged.Raise(_text);
}

void InputField::HandleKeys() {
    if (Input::GetKeyDown(Key::Backspace) && _caret > 0) {
        // Steps by whole characters, since removing a single byte could split a multi-byte one.
        // The caret moves before Edited, which places it on screen.
        const int from = utf8::Previous(_text, _caret);
        _text.erase(std::size_t(from), std::size_t(_caret - from));
        _caret = from;
        Edited();
    }
    if (Input::GetKeyDown(Key::Delete) && _caret < int(_text.size())) {
        const int to = utf8::Next(_text, _caret);
        _text.erase(std::size_t(_caret), std::size_t(to - _caret));
        Edited();
    }
    if (Input::GetKeyDown(Key::Left)) SetCaretPosition(utf8::Previous(_text, _caret));
    if (Input::GetKeyDown(Key::Right)) SetCaretPosition(utf8::Next(_text, _caret));
    if (Input::GetKeyDown(Key::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(Key::End)) SetCaretPosition(int(_text.size()));
    // Comes last, so onEndEdit reports the text with this frame's typing and deletions in it.
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    // A field made non-interactable during an edit ends it normally, with onEndEdit.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    HandleKeys();
    // Seconds since the last edit or caret move, in unscaled time. At caretBlinkRate 1 and a count
    // of 0.7, the wake below is 0.3 seconds away, when the caret shows again at 1.0.
    _blink += Time::UnscaledDeltaTime();
    PlaceCaret();
    // The caret blinks by itself: wake the game for its next turn.
    if (caretBlinkRate > 0)
        FrameDemand::RequestWakeIn((0.5f - std::fmod(_blink * caretBlinkRate, 0.5f)) /
                                   caretBlinkRate);
}

void InputField::ActivateInputField() {
    // A tap can arrive both as a click and as a selection; the second call must not reopen the
    // keyboard or move the caret.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = int(_text.size());
    _blink = 0;
    OnScreenKeyboard::Open(_text, keyboardType);
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    OnScreenKeyboard::Close();
    PlaceCaret();
    // Raised after the focus is gone, so a listener may activate the field again.
    onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled()) ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::RefreshShown() {
    if (Text* label = textComponent.Get()) label->text = _text;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(_text.empty());
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* label = textComponent.Get();
    if (!label) return;
    // The caret is made on the first focus and then kept, hidden between edits. Its pivot is at
    // the bottom centre, and the height of 10 is replaced further down in this same call.
    if (!_caretImage && _focused) {
        GameObject& caret = gameObject.scene.CreateGameObject("Caret", &label->transform);
        _caretImage = caret.AddComponent<Image>();
        _caretImage->raycastTarget = false;
        RectTransform& rect = _caretImage->rectTransform();
        rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {caretWidth, 10});
    }
    if (!_caretImage) return;
    const bool blinkOn = caretBlinkRate <= 0 || std::fmod(_blink * caretBlinkRate, 1.0f) < 0.5f;
    _caretImage->gameObject.SetActive(_focused);
    _caretImage->color = blinkOn ? caretColor : caretColor.WithAlpha(0);
    if (!_focused) return;
    const TextLayout& layout = label->Layout();
    const Font& font = label->ResolvedFont();
    const Vec2 at = layout.CaretPosition(_caret);
    const float height = (font.Ascent() - font.Descent()) * layout.scale;
    RectTransform& rect = _caretImage->rectTransform();
    // Size and position are written only when they differ, so a blink alone leaves the rectangle
    // untouched.
    if (rect.SizeDelta() != Vec2(caretWidth, height)) rect.SetSizeDelta({caretWidth, height});
    // Descent is negative for the part below the baseline, so adding it lowers the caret's bottom:
    // ascent 0.8, descent -0.2 and scale 20 give a height of 20 starting 4 below.
    const Vec3 position{at.x, at.y + font.Descent() * layout.scale, 0};
    if (_caretImage->transform.LocalPosition() != position)
        _caretImage->transform.SetLocalPosition(position);
}

}  // namespace zorvik
