/*
 * Edits a text field the way a player does, through taps, typed text and keys. The fixture creates
 * the field and records what its change and end-of-edit callbacks report, so the tests check the
 * text and the notifications together. Text is taken only while the field has focus, which is why
 * the tests tap its centre before typing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

namespace zorvik::testing {
namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() : field(ui::CreateInputField(canvas->transform, "Name", "Your name")) {
        field.onValueChanged.Subscribe(this, &changes,
                                       [this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.Subscribe(this, &ends, [this](const std::string& t) { ends.push_back(t); });
        Frame();
    }
    Vec2 Centre() const { return RectTransform::Of(field.transform)->WorldBounds().Center(); }
    void Type(const std::string& text) {
        Input::AddText(text);
        Frame();
    }
    // The key goes down for one frame; its release is queued afterwards and is seen by whichever
    // frame runs next.
    void Press(Key key) {
        Input::KeyDown(key);
        Frame();
        Input::KeyUp(key);
    }

    // Declared first so that they outlive the field, which ends its edit as the scene closes.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    InputField& field;
};

TEST_F(InputFieldTest, TapFocusesAndTypingEditsAtTheCaret) {
    field.SetTextWithoutNotify("Ann");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(field.textComponent->text, "Ann");
    EXPECT_FALSE(field.placeholder->IsEnabled());

    Type("x");  // not focused: ignored
    EXPECT_EQ(field.GetText(), "Ann");

    Tap(Centre());
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(OnScreenKeyboard::IsVisible());
    EXPECT_EQ(OnScreenKeyboard::OpenedText(), "Ann");
    EXPECT_EQ(field.CaretPosition(), 3);

    // The caret starts at the end: "Anne", then two steps left to 2 and an n gives "Annne". Home
    // and Delete leave "nnne", J makes "Jnnne", and End with Backspace leaves "Jnnn". Moving the
    // caret reports no change.
    Type("e");
    Press(Key::Left);
    Press(Key::Left);
    Type("n");
    Press(Key::Home);
    Press(Key::Delete);
    Type("J");
    Press(Key::End);
    Press(Key::Backspace);
    EXPECT_EQ(field.GetText(), "Jnnn");
    EXPECT_EQ(changes, (std::vector<std::string>{"Anne", "Annne", "nnne", "Jnnne", "Jnnn"}));

    Press(Key::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(OnScreenKeyboard::IsVisible());
    EXPECT_EQ(ends, (std::vector<std::string>{"Jnnn"}));
}

TEST_F(InputFieldTest, EditsWholeCharactersOfUtf8) {
    Tap(Centre());
    Type("Zoë 🙂");
    EXPECT_EQ(field.GetText(), "Zoë 🙂");
    // One press removes the emoji (four bytes), the next the space and the third the ë (two
    // bytes). The caret counts characters.
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(field.GetText(), "Zo");
    EXPECT_EQ(field.CaretPosition(), 2);
}

TEST_F(InputFieldTest, LimitsAndContentTypesFilterWhatIsTyped) {
    field.characterLimit = 5;
    Tap(Centre());
    Type("abcdefgh");
    EXPECT_EQ(field.GetText(), "abcde");
    field.SetText("");
    field.contentType = InputField::ContentType::IntegerNumber;
    Press(Key::Home);
    // The minus is accepted only at the start; the letter and the second minus are dropped.
    Type("-1a2-3");
    EXPECT_EQ(field.GetText(), "-123");
    // Text set by code is cut to the limit too, but its letters stay although the field takes
    // integers.
    field.SetTextWithoutNotify("too long for the limit");
    EXPECT_EQ(field.GetText(), "too l");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    Tap(Centre());
    Type("Bo");
    // A tap away from the field ends the edit just as Return does, and the end is reported once.
    Tap({10, 10});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
    // Empty text shows the placeholder again.
    field.SetText("");
    EXPECT_TRUE(field.placeholder->IsEnabled());
    EXPECT_EQ(changes.back(), "");
}

}  // namespace
}  // namespace zorvik::testing
