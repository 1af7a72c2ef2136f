#pragma once
// The on-screen letters of the player editor, for a family playing with a pad: the letters a name may
// hold in the current language on purple keys, with SPACE, DELETE and OK below and the name so far
// above. Each key types into the editor's text box, which keeps the name rules (capitals, sixteen
// characters at most). Arabic keys run right to left. OK, the back key or a tap beside the keys close it.
#include "ui/GenericAlert.hpp"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
class TextBox;
} // namespace engine

class LetterGridAlert : public GenericAlert {
public:
    // The letters of a language code, in the order its keys show.
    static std::vector<std::string> lettersOf(const std::string& languageCode);
    // A new autoreleased grid typing into a text box; add it over the editor.
    static LetterGridAlert* createLetterGridAlert(engine::TextBox* box);

    // The key of a letter, else nullptr.
    engine::MenuItemSprite* getKey(const std::string& letter) const;
    engine::MenuItemSprite* getSpaceKey() const { return spaceKey_; }
    engine::MenuItemSprite* getDeleteKey() const { return deleteKey_; }
    engine::MenuItemSprite* getOkKey() const { return okKey_; }
    // The name as typed so far.
    engine::Label* getPreview() const { return preview_; }

private:
    LetterGridAlert() = default;
    void build(engine::TextBox* box);
    engine::MenuItemSprite* addKey(const std::string& text, engine::Vec2 at, float width,
                                   std::function<void()> action);
    void type(const std::string& letter);

    engine::RefPtr<engine::TextBox> box_;
    std::vector<std::pair<std::string, engine::MenuItemSprite*>> keys_;
    engine::MenuItemSprite* spaceKey_ = nullptr;
    engine::MenuItemSprite* deleteKey_ = nullptr;
    engine::MenuItemSprite* okKey_ = nullptr;
    engine::Label* preview_ = nullptr;
};
