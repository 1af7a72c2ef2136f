#pragma once
// The player editor: one profile's name, typed in a text box or taken from nine family-role buttons,
// and its character, picked on a second page from a grid of the 32 character cards.
//
// An existing profile is edited in place (the record in the user store's list); yes stores it, no and
// the back key put it back as it was. A new profile lives in the editor until yes adds it to the store.
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Node.hpp"

#include <array>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
class TextBox;
} // namespace engine

class ScrollItem;

class NameScene : public engine::Node {
public:
    // Press tags of menuPressed (0 to 8 are the role buttons).
    static constexpr int kRoleCount = 9;
    static constexpr int kCharacterPageTag = 90;
    static constexpr int kEditPageTag = 97;
    static constexpr int kSaveTag = 98;
    static constexpr int kLeaveTag = 99;
    // Characters on the character page: catalog items 101 to 132.
    static constexpr int kCharacterCount = 32;
    // The catalog's empty character card, which a new profile starts with.
    static constexpr int kNoCharacter = 100;
    // The longest name the box takes, in characters.
    static constexpr int kMaxNameLength = kMaxUserNameLength;

    // A new engine scene with the editor for a profile of the user store, or for a new profile.
    static engine::Scene* createScene(User* user);
    // A new editor layer for a profile (nullptr: a new one).
    static NameScene* create(User* user);

    // Sets the profile to edit (nullptr: a new one) and refreshes the page.
    void startScene(User* user);
    // Rebuilds the big card and shows the page chosen (edit or character page).
    void refreshPage();
    // After the click debounce: 0..8 take a role name, 90 / 97 switch page, 98 saves, 99 leaves.
    void menuPressed(int tag);
    // A character card was tapped: it becomes the profile's character, back on the edit page.
    void charPressed(ScrollItem* card, int index);
    // The text box changed: the profile takes its text as the name.
    void editBoxTextChanged(engine::TextBox* box, const std::string& text);
    // The keyboard's done key: the profile takes the box's text as the name.
    void editBoxReturn(engine::TextBox* box);

    // Entering the scene refreshes the page.
    void onEnter() override;
    // Both pages laid out for a new window width.
    void layoutForSize(engine::Size win) override;

    // The profile being edited (the store's record, or the editor's own new one).
    User* getProfile() const { return profile_; }
    // 0 the edit page, 1 the character page.
    int getPageShown() const { return pageShown_; }
    engine::Node* getEditPage() const { return editPage_; }
    engine::Node* getCharacterPage() const { return characterPage_; }
    engine::Menu* getEditMenu() const { return editMenu_; }
    engine::Menu* getCharacterMenu() const { return characterMenu_; }
    engine::MenuItemSprite* getNoButton() const { return noButton_; }
    engine::MenuItemSprite* getYesButton() const { return yesButton_; }
    engine::Label* getTitle() const { return title_; }
    // The chosen character's card on the edit page; a tap opens the character page.
    ScrollItem* getBigCard() const { return bigCard_; }
    engine::TextBox* getTextBox() const { return textBox_; }
    // Role button i (0..8) and character card i (0..31).
    engine::MenuItemSprite* getRoleButton(int i) const { return roleButtons_.at(static_cast<size_t>(i)); }
    ScrollItem* getCharacterCard(int i) const { return characterCards_.at(static_cast<size_t>(i)); }

private:
    NameScene() = default;
    void build();
    void buildEditPage();
    void buildCharacterPage();
    // Plays the leaving sound and pops the editor.
    void leave();
    // Opens a message dialog (title "User creation") with an OK button over the editor.
    void showCreationDialog(const std::string& text);

    engine::Node* editPage_ = nullptr;
    engine::Node* characterPage_ = nullptr;
    engine::Menu* editMenu_ = nullptr;
    engine::Menu* characterMenu_ = nullptr;
    engine::MenuItemSprite* noButton_ = nullptr;
    engine::MenuItemSprite* yesButton_ = nullptr;
    engine::Label* title_ = nullptr;
    ScrollItem* bigCard_ = nullptr;
    engine::TextBox* textBox_ = nullptr;
    User* profile_ = nullptr;
    std::array<std::string, kRoleCount> roleNames_;
    std::array<ItemRecord, kCharacterCount> characterItems_;
    int pageShown_ = 0;

    std::array<engine::MenuItemSprite*, kRoleCount> roleButtons_{};
    std::array<ScrollItem*, kCharacterCount> characterCards_{};
    // A new profile, until yes adds it to the store.
    User newProfile_;
    // An existing profile as it was when editing began, put back when the editor is left unsaved.
    User original_;
};
