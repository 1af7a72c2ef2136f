/*
 * A one-line text field that takes its typing from SDL. One pointer, focused(), names the box that
 * is typing; a single event observer, added when the first box is created, passes letters,
 * Backspace and Enter to it. New text goes through limited(), which strips, caps and capitalizes
 * it, then refresh() puts it into the labels and placeCaret() sets the caret from the resulting
 * layout. focus() and unfocus() move the pointer together with SDL's text input and the key grab,
 * so these change in step. Typing and deleting report through changed_, whereas setText() and
 * setMaxLength() change the text silently.
 */
#include "engine/text/TextBox.hpp"

#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/NineSlice.hpp"
#include "engine/text/Label.hpp"

#include <SDL.h>
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace engine {
namespace {

constexpr float kCaretBlink = 0.5f; // seconds the caret shows, then as long hidden
constexpr float kCaretWidth = 3.0f;
constexpr float kCaretGap = 2.0f;    // between the last letter and the caret
constexpr float kCaretHeight = 0.6f; // share of the box's height
constexpr const char* kCaretTimer = "caret";

// The box that is typing, or null. The pointer owns nothing, so a box has to clear it before it
// dies; the returned reference lets callers assign it.
TextBox*& focused() {
    static TextBox* box = nullptr;
    return box;
}

// Decodes one code point; advances i. Invalid bytes become U+FFFD and are skipped one at a time.
char32_t decode(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A stray continuation byte matches none and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string counts as invalid, which keeps the loop below
    // from reading past the last byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
    // continuation bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // and a good letter there survives.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The reverse of decode(): appends the code point in one to four bytes. U+00E9, for example, takes
// the two-byte branch and becomes C3 A9.
void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Capitals for every script the C library knows (Latin, Greek, Cyrillic...).
char32_t upper(char32_t cp) {
    // Made once and kept for the life of the program. When the locale can't be had it stays null,
    // and only ASCII letters are capitalized.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return utf8 ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), utf8))
                : (cp < 0x80 ? std::toupper(cp) : cp);
}

// Forwards SDL text input and editing keys to the focused box; installed once.
void installKeyboardObserver() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Director::instance().addEventObserver([](const void* raw) {
        // The box is looked up at each event, not captured, so one observer serves every box and
        // none is kept past its life.
        TextBox* box = focused();
        if (!box) {
            return;
        }
        const auto* e = static_cast<const SDL_Event*>(raw);
        if (e->type == SDL_TEXTINPUT) {
            box->insertText(e->text.text);
        } else if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_BACKSPACE) {
            box->deleteBackward();
        } else if (e->type == SDL_KEYDOWN &&
                   (e->key.keysym.sym == SDLK_RETURN || e->key.keysym.sym == SDLK_KP_ENTER)) {
            box->pressReturn();
        }
    });
}

} // namespace

// Counts code points, not bytes, by the same decoding limited() uses: each invalid byte counts as
// one character.
size_t TextBox::characterCount(const std::string& utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        decode(utf8, i);
        ++n;
    }
    return n;
}

TextBox* TextBox::create(Size size, const std::string& background) {
    auto* box = new TextBox();
    // The size must be set before refresh(), which takes the measures of labels and caret from it.
    box->setContentSize(size);
    if (!background.empty()) {
        box->background_ = NineSlice::create(background, size);
        box->background_->setAnchorPoint({0, 0});
        box->addChild(box->background_, -1);
    }
    box->setTouchHandlers({
        .began =
            [box](const Touch& t) {
                const Vec2 p = box->convertToNodeSpace(t.location);
                const Size s = box->getContentSize();
                const bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
                if (!inside) {
                    if (box->isFocused()) {
                        box->unfocus(); // a tap elsewhere closes the keyboard and goes on to others
                    }
                    return false;
                }
                return true;
            },
        .moved = nullptr,
        .ended = [box](const Touch&) { box->focus(); },
        .cancelled = nullptr,
        .intercept = nullptr,
    });
    installKeyboardObserver();
    box->refresh();
    return autoreleased(box);
}

TextBox::~TextBox() {
    // A box destroyed while typing must take itself out of focused(), or the observer would call a
    // dead object at the next key.
    if (focused() == this) {
        focused() = nullptr;
        SDL_StopTextInput();
    }
}

void TextBox::setFont(const std::string& fontFile, float size) {
    fontFile_ = fontFile;
    fontSize_ = size;
    // refresh() builds a label only where there is none, so the old one is dropped to have a new
    // one made in the new font.
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    refresh();
}

void TextBox::setFontColor(Color4 color) {
    fontColor_ = color;
    if (label_) {
        label_->setTextColor(color);
    }
}

void TextBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextBox::setPlaceholderFont(const std::string& fontFile, float size) {
    placeholderFont_ = fontFile;
    placeholderSize_ = size;
    if (placeholderLabel_) {
        placeholderLabel_->removeFromParent();
        placeholderLabel_ = nullptr;
    }
    refresh();
}

void TextBox::setPlaceholderFontColor(Color4 color) {
    placeholderColor_ = color;
    if (placeholderLabel_) {
        placeholderLabel_->setTextColor(color);
    }
}

void TextBox::setMaxLength(int characters) {
    maxLength_ = characters;
    // Text already there is cut to the new limit at once. A limit of 0 or less means no limit.
    text_ = limited(text_);
    refresh();
}

// Returns the text as the box may hold it. Control characters are dropped without counting towards
// the limit: with a limit of 3, "a\nbcd" becomes "abc". Since the text is encoded anew, invalid
// bytes end up as well-formed U+FFFD.
std::string TextBox::limited(std::string text) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = decode(text, i);
        if (cp < 0x20 || cp == 0x7F) {
            continue; // one line: no control characters
        }
        if (maxLength_ > 0 && count == static_cast<size_t>(maxLength_)) {
            break;
        }
        encode(mode_ == InputMode::UpperCase ? upper(cp) : cp, out);
        ++count;
    }
    return out;
}

void TextBox::setText(const std::string& text) {
    text_ = limited(text);
    refresh();
}

void TextBox::insertText(const std::string& utf8) {
    // The old and new text are limited together so that the limit applies to the whole. In a full
    // box the result equals text_, and changed_ isn't called.
    const std::string next = limited(text_ + utf8);
    if (next == text_) {
        return;
    }
    text_ = next;
    refresh();
    if (changed_) {
        // The handler may remove the box from its parent; this reference keeps it alive until the
        // call returns.
        RefPtr<Node> keep(this);
        changed_(this, text_);
    }
}

void TextBox::deleteBackward() {
    if (text_.empty()) {
        return;
    }
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a whole code point goes.
    // For C3 A9, cut moves from 1 to 0 and both bytes are erased.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) >> 6) == 2) {
        --cut;
    }
    text_.erase(cut);
    refresh();
    if (changed_) {
        RefPtr<Node> keep(this);
        changed_(this, text_);
    }
}

void TextBox::pressReturn() {
    // Taken before anything else, as both unfocus() and the handler can lead to code that lets go
    // of the box.
    RefPtr<Node> keep(this);
    // A box that holds the keyboard's focus keeps taking letters until the focus moves on, so
    // letters typed after an Enter are never lost; a tapped one gives the keyboard back.
    if (Focus::current() != this || Focus::lastDevice() != Focus::Device::Keyboard) {
        unfocus();
    }
    // Called after the focus is settled, so a handler that focuses this or another box has the
    // last word.
    if (return_) {
        return_(this);
    }
}

void TextBox::focus() {
    if (focused() == this) {
        return;
    }
    // The other box must leave before the pointer changes: unfocus() acts only while focused() is
    // that box, and its SDL_StopTextInput() has to come before the start below.
    if (TextBox* other = focused()) {
        other->unfocus();
    }
    focused() = this;
    SDL_StartTextInput();
    // While typing, the letters, Space and Enter are the box's, not the focus's.
    Focus::grabKeys(this, [this] { unfocus(); });
    placeCaret();
}

void TextBox::unfocus() {
    if (focused() == this) {
        // Cleared first, because placeCaret() reads isFocused() to hide the caret and bring back
        // the placeholder. A second call finds another pointer and does nothing.
        focused() = nullptr;
        SDL_StopTextInput();
        Focus::releaseKeys(this);
        placeCaret();
    }
}

void TextBox::onFocusGained() {
    // Arriving by keyboard starts typing at once; with other devices the box waits for a press.
    if (Focus::lastDevice() == Focus::Device::Keyboard && canTakeFocus()) {
        focus();
    }
}

bool TextBox::pressByFocus() {
    if (!canTakeFocus()) {
        return false;
    }
    // On a pad the onScreen_ handler, where set, takes over the entry and the box itself doesn't
    // start typing.
    if (onScreen_ && Focus::lastDevice() == Focus::Device::Pad) {
        RefPtr<Node> keep(this);
        onScreen_(this);
    } else {
        focus();
    }
    return true;
}

bool TextBox::isFocused() const {
    return focused() == this;
}

void TextBox::onExit() {
    // A box leaving the scene gives up typing, otherwise SDL's text input and the grabbed keys
    // would stay with it.
    unfocus();
    Node::onExit();
}

// Brings the children in line with the fields and can be called at any time. Labels are made here
// on first need, once a font is known, which is why the setters may come in any order.
void TextBox::refresh() {
    const Size s = getContentSize();
    // The labels are centred, so the 24 units leave 12 free on each side: a box 300 wide gives its
    // text 276.
    const Size box{s.width - 24, s.height};
    if (!label_ && !fontFile_.empty()) {
        label_ = Label::createWithTTF("", fontFile_, fontSize_, box, HAlign::Center, VAlign::Center);
        label_->setTextColor(fontColor_);
        label_->setOverflow(Overflow::Shrink);
        // What is typed reads in the direction of its first letter, whatever the language around.
        label_->setTextDirection(TextDirection::FirstStrong);
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(s.width / 2, s.height / 2);
        addChild(label_);
    }
    const std::string& font = placeholderFont_.empty() ? fontFile_ : placeholderFont_;
    if (!placeholderLabel_ && !font.empty()) {
        placeholderLabel_ =
            Label::createWithTTF("", font, placeholderSize_, box, HAlign::Center, VAlign::Center);
        placeholderLabel_->setTextColor(placeholderColor_);
        placeholderLabel_->setOverflow(Overflow::Shrink);
        placeholderLabel_->setAnchorPoint({0.5f, 0.5f});
        placeholderLabel_->setPosition(s.width / 2, s.height / 2);
        addChild(placeholderLabel_);
    }
    if (label_) {
        label_->setString(text_);
        label_->setVisible(!text_.empty());
    }
    if (placeholderLabel_) {
        placeholderLabel_->setString(placeholder_);
        placeholderLabel_->setVisible(text_.empty());
    }
    // Comes last: it measures the layout of the text just set, and hides the placeholder again
    // while typing.
    placeCaret();
}

void TextBox::placeCaret() {
    const Size s = getContentSize();
    if (!caret_) {
        caret_ = ColorLayer::create({255, 255, 255, 255}, {kCaretWidth, s.height * kCaretHeight});
        caret_->setAnchorPoint({0.5f, 0.5f});
        addChild(caret_, 1);
    }
    const bool typing = isFocused();
    caret_->setVisible(typing);
    // While typing, the caret says where the letters go: the placeholder's hint steps aside.
    if (placeholderLabel_) {
        placeholderLabel_->setVisible(text_.empty() && !typing);
    }
    if (!typing) {
        unschedule(kCaretTimer);
        return;
    }
    caret_->setColor(fontColor_.rgb());
    // The label centres its line: the caret goes half the line's width from the middle, on the side
    // where the text ends.
    float half = 0.0f;
    bool rightToLeft = false;
    if (label_ && !text_.empty() && !label_->layout().lines().empty() && label_->layoutDensity() > 0.0f) {
        const TextLine& line = label_->layout().lines().front();
        // The layout is in pixels, so it is divided by the density. A line of 200 pixels at
        // density 2 is 100 units wide and half is 50; the offset becomes 50 + 2 + 1.5 = 53.5 from
        // the middle.
        half = static_cast<float>(line.width) / label_->layoutDensity() / 2.0f;
        // The caret goes to the left only when every run reads right to left; a mixed line keeps
        // it on the right.
        rightToLeft = !line.runs.empty() && std::all_of(line.runs.begin(), line.runs.end(),
                                                        [](const TextRun& run) { return run.rightToLeft; });
    }
    const float offset = text_.empty() ? 0.0f : half + kCaretGap + kCaretWidth / 2;
    caret_->setPosition(s.width / 2 + (rightToLeft ? -offset : offset), s.height / 2);
    // A new letter shows the caret at once; it blinks while the typing rests, unless motion is calm.
    unschedule(kCaretTimer);
    if (!Focus::isCalm()) {
        schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, kCaretBlink, kCaretTimer);
    }
}

} // namespace engine
