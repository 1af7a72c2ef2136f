#pragma once
#include "engine/scene/Node.hpp"

#include <functional>
#include <string>

namespace engine {

class Label;
class NineSlice;

// A one-line text box: tapped, or reached by the keyboard's focus, it takes the keyboard; typed into
// through SDL text input. Tapped, it is closed by the return key or a tap elsewhere; reached by the
// keyboard, it types until the focus moves on (the return key hands the text over). While it takes
// the keys a caret shows where the next letter goes (blinking, steady under calm motion).
// Lengths count characters, never bytes, and a character is never cut in half.
class TextBox : public Node {
public:
    enum class InputMode { Any, UpperCase };
    enum class ReturnKey { Default, Done, Send, Search, Go };

    // A box of a size over a stretchable picture (frame or file name; empty for none).
    static TextBox* create(Size size, const std::string& background);
    ~TextBox() override;

    void setFont(const std::string& fontFile, float size);
    void setFontColor(Color4 color);
    void setPlaceholder(const std::string& text);
    void setPlaceholderFont(const std::string& fontFile, float size);
    void setPlaceholderFontColor(Color4 color);
    // Most characters the text may hold (0 = no limit); a longer text is cut at a character boundary.
    void setMaxLength(int characters);
    // UpperCase turns every typed character into its capital.
    void setInputMode(InputMode mode) { mode_ = mode; }
    // Shown by on-screen keyboards; a desktop keyboard's return key always finishes.
    void setReturnKeyType(ReturnKey key) { returnKey_ = key; }
    ReturnKey getReturnKeyType() const { return returnKey_; }
    // Replaces the text (limited and, in upper-case mode, capitalised); no change callback.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // Every change made by typing.
    void setTextChangedHandler(std::function<void(TextBox*, const std::string&)> fn) {
        changed_ = std::move(fn);
    }
    // The return key was pressed.
    void setReturnHandler(std::function<void(TextBox*)> fn) { return_ = std::move(fn); }
    // Takes or gives up the keyboard.
    void focus();
    void unfocus();
    bool isFocused() const;
    // Called instead of taking the keyboard when the box is pressed from a pad (no keyboard at
    // hand): the game shows its on-screen letters.
    void setOnScreenKeyboard(std::function<void(TextBox*)> show) { onScreen_ = std::move(show); }
    // Enter, Space or the pad's A on the focused box: typing starts, or the on-screen letters show.
    bool pressByFocus() override;
    // Reached by the keyboard's focus (Tab or an arrow): typing starts at once.
    void onFocusGained() override;
    // The caret, shown while the box takes the keys.
    Node* getCaret() const { return caret_; }

    void onExit() override;

    // Feeds typed text, as SDL delivers it (tests may call it directly).
    void insertText(const std::string& utf8);
    // Deletes the last character.
    void deleteBackward();
    // The return key: hands the text to the return handler; the typing ends unless the box holds
    // the keyboard's focus.
    void pressReturn();

    // Characters (code points) in a UTF-8 string.
    static size_t characterCount(const std::string& utf8);

protected:
    TextBox() {
        setAnchorPoint({0.5f, 0.5f});
        setFocusable(true);
    }

private:
    std::string limited(std::string text) const;
    void refresh();
    // Puts the caret after the text's last letter (before it, for right-to-left text) and shows or
    // hides it with the typing; the placeholder shows only while the box is empty and not typing.
    void placeCaret();
    NineSlice* background_ = nullptr;
    Node* caret_ = nullptr;
    Label* label_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    std::string text_;
    std::string fontFile_, placeholderFont_;
    float fontSize_ = 24, placeholderSize_ = 24;
    Color4 fontColor_{255, 255, 255, 255}, placeholderColor_{160, 160, 160, 255};
    std::string placeholder_;
    int maxLength_ = 0;
    InputMode mode_ = InputMode::Any;
    ReturnKey returnKey_ = ReturnKey::Default;
    std::function<void(TextBox*, const std::string&)> changed_;
    std::function<void(TextBox*)> return_;
    std::function<void(TextBox*)> onScreen_;
};

} // namespace engine
