#pragma once
// A one-line text box. A tap selects it: it takes the keyboard (typed text, Backspace, Delete, the
// arrows, Home and End; Return or Escape ends the edit), opens the on-screen keyboard and shows a
// blinking caret. Every edit raises onValueChanged with the new text; the end of an edit raises
// onEndEdit (not when the field is disabled while editing: the keyboard just closes). Text set
// from code with SetTextWithoutNotify raises nothing.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_keyboard.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace zorvik {

class InputField : public Selectable, public PointerClickHandler, public SelectHandler {
public:
    enum class ContentType { Standard, Alphanumeric, IntegerNumber, Name };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // code points; 0 for no limit
    ContentType contentType = ContentType::Standard;
    OnScreenKeyboard::Type keyboardType = OnScreenKeyboard::Type::Default;
    Rgba caretColor{0.2f, 0.2f, 0.25f, 1};
    float caretWidth = 4;
    float caretBlinkRate = 0.85f;  // blinks per second

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text) { Assign(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Byte index of the caret in the text (always on a character boundary).
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int byteIndex);

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Assign(const std::string& text, bool notify);
    void Insert(const std::string& typed);
    bool Accepts(char32_t c, int position, const std::string& text) const;
    void Edited();
    void HandleKeys();
    void RefreshShown();
    void PlaceCaret();

    std::string _text;
    int _caret = 0;
    bool _focused = false;
    float _blink = 0;
    Ref<Image> _caretImage;
};

}  // namespace zorvik
