/*
 * Edits one player profile on two pages, one shown at a time. The role buttons, the text box and
 * the character cards write straight into the record behind profile_, and refreshPage rebuilds the
 * big card and the page choice from it. menuPressed takes the role buttons, corner buttons, page
 * switches and back key, and decides between saving, putting the record back and staying open.
 * build has to run before startScene, whose refresh uses the pages and the text box.
 */
#include "menus/NameScene.hpp"

#include "core/LocalizedString.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextBox.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/LetterGridAlert.hpp"
#include "ui/ListScreen.hpp"
#include "ui/ScrollItem.hpp"

#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

struct RoleText {
    const char* key;
    const char* fallback;
};
// The position in this list is also the button's tag and its place in the grid: entry 3 has tag 3
// and opens the second row.
constexpr std::array<RoleText, NameScene::kRoleCount> kRoles = {{
    {"0121", "MUM"},
    {"0122", "DAD"},
    {"0123", "GRANDMA"},
    {"0124", "BROTHER"},
    {"0125", "SISTER"},
    {"0126", "GRANDPA"},
    {"0127", "AUNT"},
    {"0128", "UNCLE"},
    {"0129", "FRIEND"},
}};

constexpr int kFirstCharacterId = 101;
constexpr int kDialogZ = 7;
constexpr float kBandY = 160;
constexpr float kBandHeight = 330;
constexpr float kCharacterCardScale = 0.6f;
// Character cards are 165 apart at full size.
constexpr float kCharacterStep = 99;

// Gives -1 when the record has no id, and strtol gives 0 for text that is no number. Both lie
// below kNoCharacter, so a profile with such a character is refused on saving.
int idOf(const ItemRecord& item) {
    const auto it = item.find("shop_item_id");
    return it == item.end() ? -1 : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

// A text of the language files; the English words while the language files lack the key, so the
// dialog never shows a bare key number.
std::string textOrEnglish(const char* key, const char* english) {
    const char* text = LocalizedString(key, english);
    return std::strcmp(text, key) == 0 ? english : text;
}

} // namespace

Scene* NameScene::createScene(User* user) {
    return Scene::createWith(create(user));
}

NameScene* NameScene::create(User* user) {
    auto* layer = autoreleased(new NameScene());
    layer->build();
    layer->startScene(user);
    return layer;
}

void NameScene::build() {
    const list_screen::Frame f = list_screen::frame();
    setContentSize(f.win);
    for (size_t i = 0; i < kRoles.size(); ++i) {
        roleNames_[i] = LocalizedString(kRoles[i].key, kRoles[i].fallback);
    }
    // Fetched before buildCharacterPage, which makes its cards from these records. Index 0 holds
    // item 101 and index 31 holds item 132.
    for (int i = 0; i < kCharacterCount; ++i) {
        characterItems_[static_cast<size_t>(i)] = Utils::sharedUtils()->getItem(kFirstCharacterId + i);
    }

    list_screen::addBackground(this);
    editPage_ = Node::create();
    editPage_->setContentSize(f.win);
    addChild(editPage_);
    characterPage_ = Node::create();
    characterPage_->setContentSize(f.win);
    addChild(characterPage_);

    // Both corner buttons must exist before the title, which is laid out with noButton_, and
    // before buildEditPage, which puts the two into its menu.
    noButton_ =
        list_screen::makeTopLeftButton("button_no.png", kLeaveTag, [this] { menuPressed(kLeaveTag); });
    yesButton_ =
        list_screen::makeTopRightButton("button_yes.png", kSaveTag, [this] { menuPressed(kSaveTag); });
    title_ = list_screen::addTitle(this, LocalizedString("0073", "EDIT USER"), noButton_);
    buildEditPage();
    buildCharacterPage();

    setBackKeyHandler([this] { menuPressed(kLeaveTag); });
}

void NameScene::buildEditPage() {
    const Size win = list_screen::frame().win;
    Utils* utils = Utils::sharedUtils();
    list_screen::addBand(editPage_, kBandY, kBandHeight);

    Label* nameLabel = list_screen::makeLabel(LocalizedString("0074", "NAME:"), 30, {390, 40}, 2);
    nameLabel->setAnchorPoint({0.5f, 0});
    nameLabel->setPosition(win.width / 2 + 110, 420);
    editPage_->addChild(nameLabel);

    textBox_ = TextBox::create({407, 82}, "box_name.png");
    textBox_->setPosition(win.width / 2 + 110, 380);
    textBox_->setInputMode(TextBox::InputMode::UpperCase);
    textBox_->setMaxLength(kMaxNameLength);
    textBox_->setFont(utils->languageFont(), 24);
    textBox_->setFontColor({255, 255, 255, 255});
    textBox_->setPlaceholder(LocalizedString("0076", "Tap to enter the name"));
    textBox_->setPlaceholderFont(utils->languageFont(), 22);
    textBox_->setPlaceholderFontColor({160, 160, 160, 255});
    textBox_->setReturnKeyType(TextBox::ReturnKey::Done);
    textBox_->setTextChangedHandler(
        [this](TextBox* box, const std::string& text) { editBoxTextChanged(box, text); });
    // The handlers capture this, so the box must not outlive the editor; it is a child of
    // editPage_.
    textBox_->setReturnHandler([this](TextBox* box) { editBoxReturn(box); });
    // With a pad and no keyboard, the name is typed on the on-screen letters.
    textBox_->setOnScreenKeyboard(
        [this](TextBox* box) { addChild(LetterGridAlert::createLetterGridAlert(box), kDialogZ); });
    editPage_->addChild(textBox_);

    // The corner buttons belong to the edit page's menu, so they vanish with that page while the
    // characters are shown. The character page has its own close button for going back.
    editMenu_ = Menu::create({noButton_, yesButton_});
    editMenu_->setPosition(0, 0);
    for (int i = 0; i < kRoleCount; ++i) {
        GameButton* button = GameButton::createGameButton(14, roleNames_[static_cast<size_t>(i)], 20);
        button->setCallback([this, i](Node*) { menuPressed(i); });
        button->setTag(i);
        // Three columns 135 apart and rows 50 apart, filled row by row. Button 5 is in column 2 of
        // row 1: x is the window's middle - 25 + 270, y is 310 - 50 = 260.
        button->setPosition(win.width / 2 - 25 + static_cast<float>(i % 3) * 135,
                            310 - static_cast<float>(i / 3) * 50);
        editMenu_->addChild(button);
        roleButtons_[static_cast<size_t>(i)] = button;
    }
    editPage_->addChild(editMenu_, 1);
}

void NameScene::buildCharacterPage() {
    const Size win = list_screen::frame().win;
    MenuItemSprite* close =
        MenuItemSprite::create("button_close.png", {}, {}, [this](Node*) { menuPressed(kEditPageTag); });
    close->setAnchorPoint({0, 1});
    close->setPosition(10, win.height - 10);
    close->setTag(kEditPageTag);
    characterMenu_ = Menu::create({close});
    characterMenu_->setPosition(0, 0);
    characterPage_->addChild(characterMenu_, 1);

    for (int i = 0; i < kCharacterCount; ++i) {
        ScrollItem* card = ScrollItem::createScrollItem(i + 1, characterItems_[static_cast<size_t>(i)]);
        // A card that could not be made leaves its array slot null and a gap in the grid. The
        // places come from i, so the other cards do not move up.
        if (!card) {
            continue;
        }
        card->setAnchorPoint({0.5f, 0.5f});
        card->setScale(kCharacterCardScale);
        // Eight columns, so the 32 cards fill four rows. Card 9 is in column 1 of row 1: 246 left
        // of the window's middle and 11 above it.
        card->setPosition(win.width / 2 - 345 + static_cast<float>(i % 8) * kCharacterStep,
                          win.height / 2 + 110 - static_cast<float>(i / 8) * kCharacterStep);
        card->setTag(i);
        card->getCardButton()->setCallback([this, card, i](Node*) { charPressed(card, i); });
        characterPage_->addChild(card);
        characterCards_[static_cast<size_t>(i)] = card;
    }
}

void NameScene::startScene(User* user) {
    profile_ = user;
    // The copy is taken before the first edit can reach the record. menuPressed needs it to undo
    // the edits on leaving.
    if (user) {
        original_ = *user;
    }
    refreshPage();
}

void NameScene::layoutForSize(Size win) {
    // Half the change in width, worked out while the content size is still the old one. The role
    // buttons are placed from the window's middle, so going from 800 to 1000 wide moves them by
    // 100.
    const float dx = (win.width - getContentSize().width) / 2;
    list_screen::layOut(this, win);
    // Each page is a list screen of its own; the role buttons share a menu with the corner buttons.
    list_screen::layOut(editPage_, win);
    list_screen::layOut(characterPage_, win);
    for (MenuItemSprite* button : roleButtons_) {
        button->setPositionX(button->getPositionX() + dx);
    }
}

void NameScene::onEnter() {
    Node::onEnter();
    refreshPage();
}

void NameScene::refreshPage() {
    // The card shows one fixed character, so it is made again on each refresh. The pointer is
    // cleared because createScrollItem may give no new card, and the next refresh would then
    // remove the old one twice.
    if (bigCard_) {
        bigCard_->removeFromParent();
        bigCard_ = nullptr;
    }
    if (profile_) {
        textBox_->setText(profile_->name);
    } else {
        // Reached once for a new profile: profile_ points at newProfile_ from here on, so later
        // refreshes keep the name and character chosen so far. The id -1 marks a record that has
        // no place in the store yet.
        newProfile_ = User{-1, "", kNoCharacter, 0, 0};
        profile_ = &newProfile_;
    }
    const Size win = list_screen::frame().win;
    bigCard_ = ScrollItem::createScrollItem(1, Utils::sharedUtils()->getItem(profile_->character));
    if (bigCard_) {
        bigCard_->setAnchorPoint({0.5f, 0.5f});
        bigCard_->setScale(1.4f);
        bigCard_->setPosition(win.width / 2 - 290, 320);
        if (MenuItemSprite* button = bigCard_->getCardButton()) {
            button->setCallback([this](Node*) { menuPressed(kCharacterPageTag); });
        }
        editPage_->addChild(bigCard_);
    }
    editPage_->setVisible(pageShown_ != 1);
    characterPage_->setVisible(pageShown_ == 1);
}

void NameScene::menuPressed(int tag) {
    // One check covers every tag, the back key included, so leave() needs none of its own.
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    if (tag >= 0 && tag < kRoleCount) {
        textBox_->setText(roleNames_[static_cast<size_t>(tag)]);
        // Read back from the box, so that the profile holds exactly what the box shows.
        profile_->name = textBox_->getText();
    } else if (tag == kCharacterPageTag || tag == kEditPageTag) {
        pageShown_ = tag == kCharacterPageTag ? 1 : 0;
        refreshPage();
    } else if (tag == kSaveTag) {
        // Character 100 is the empty card, so the first one accepted is 101. In the next branch
        // the copy named edited is made before editUser runs, because a failed save may leave the
        // record changed and the edits have to be written back.
        if (profile_->character <= kNoCharacter || profile_->name.empty()) {
            showCreationDialog(
                LocalizedString("0069", "To create a new user, you need to choose a name and an icon."));
        } else if (const User edited = *profile_; !Utils::sharedUtils()->editUser(profile_->id, profile_)) {
            // Nothing was kept: say why, and keep the edits on screen for another try.
            *profile_ = edited;
            // The store is asked about room for a new profile only. An existing one already has
            // its place, so its failure gets the general message about saving.
            const bool noRoom = profile_ == &newProfile_ && !Utils::sharedUtils()->hasRoomForUser();
            showCreationDialog(
                noRoom
                    ? textOrEnglish(
                          "0065",
                          "There is no room for another user. Delete a user to make room for a new one.")
                    : textOrEnglish("0093", "Your changes could not be saved. Make some room on the disk and "
                                            "try again."));
        } else {
            leave();
        }
    } else if (tag == kLeaveTag) {
        // A new profile needs no undoing, since it lives in the editor and goes with it. An
        // existing one was edited in place, so the whole record is put back, also after a failed
        // save.
        if (profile_ != &newProfile_) {
            *profile_ = original_;
        }
        leave();
    }
}

void NameScene::leave() {
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
    Director::instance().popScene();
}

void NameScene::showCreationDialog(const std::string& text) {
    if (GenericAlert* alert = GenericAlert::createGenericAlert(LocalizedString("0072", "User creation"), text,
                                                               LocalizedString("0035", "OK"))) {
        addChild(alert, kDialogZ);
    }
}

// The character comes from the card's own record, not from the index. The page number is reset
// before the refresh, which then shows the edit page with a big card of the new character.
void NameScene::charPressed(ScrollItem* card, int) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    const int id = idOf(card->getItem());
    Utils::sendFlurry("Character", {{"value", std::to_string(id)}});
    profile_->character = id;
    pageShown_ = 0;
    refreshPage();
}

// Keeps the name current while typing. refreshPage writes the profile's name into the box, so
// without this a visit to the character page would lose the typed text.
void NameScene::editBoxTextChanged(TextBox*, const std::string& text) {
    profile_->name = text;
}

void NameScene::editBoxReturn(TextBox* box) {
    profile_->name = box->getText();
}
