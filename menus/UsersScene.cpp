#include "menus/UsersScene.hpp"
#include "ui/ListScreen.hpp"

#include "board/SavedMatchCheck.hpp"
#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "menus/NameScene.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

constexpr float kSlideTime = 0.5f;
// The list of this screen: from 160 up, 330 high, cards hanging 30 below its top.
constexpr float kListY = 160;
constexpr float kListHeight = 330;
constexpr float kCardTop = kListHeight - 30;
constexpr float kDotsY = 60;
// Dialogs of the list screens sit over everything but the tutorial bubble.
constexpr int kDialogZ = 7;
constexpr int kBubbleZ = 99;

int idOf(const ScrollItem* card) {
    const auto it = card->getItem().find("shop_item_id");
    return it == card->getItem().end() ? -1 : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::string titleOf(const ScrollItem* card) {
    const auto it = card->getItem().find("shop_item_title");
    return it == card->getItem().end() ? std::string() : it->second;
}

// The question with the name in place of its "%s"; the name is text, never a format.
std::string withName(std::string question, const std::string& name) {
    const size_t at = question.find("%s");
    if (at != std::string::npos) {
        question.replace(at, 2, name);
    }
    return question;
}

} // namespace

Scene* UsersScene::scene() {
    return Scene::createWith(create());
}

UsersScene* UsersScene::create() {
    auto* layer = autoreleased(new UsersScene());
    layer->build();
    return layer;
}

void UsersScene::build() {
    const list_screen::Frame f = list_screen::frame();
    setContentSize(f.win);
    list_screen::addBackground(this);

    backButton_ =
        list_screen::makeTopLeftButton("button_back.png", kBackTag, [this] { menuPressed(kBackTag); });
    addButton_ = list_screen::makeTopRightButton("button_add.png", kAddTag, [this] { menuPressed(kAddTag); });
    // Unlike the other list screens the users list has no title: its cards and add button say it all.
    list_screen::addBand(this, kListY, kListHeight);
    list_ = list_screen::addList(this, kListY, kListHeight);
    list_->setScrollHandler([this](ScrollView* list, ScrollView::Event event) { scrollEvent(list, event); });
    pageDots_ = list_screen::addPageDotsLayer(this, kDotsY);
    topMenu_ = Menu::create({backButton_, addButton_});
    topMenu_->setPosition(0, 0);
    addChild(topMenu_, 1);

    setBackKeyHandler([this] { menuPressed(kBackTag); });
    showTutorial();
    refreshPage();
}

void UsersScene::showTutorial() {
    Settings& settings = Settings::instance();
    if (settings.getInt(SettingsKeys::kTutorialGotoCreate, 0) != 0) {
        return;
    }
    settings.setInt(SettingsKeys::kTutorialGotoCreate, 1);
    settings.flush();
    const Rect add = addButton_->getBoundingBox();
    TutorialAlert* bubble = TutorialAlert::createTutorialAlert(
        LocalizedString("0253", "Here you can find players, we created some players for you. To "
                                "create a player with your name, click on this icon."),
        kq::art::kTutorialCharacters[4], {add.midX(), add.midY()}, 1, [this] { menuPressed(kAddTag); });
    bubble->followNode(addButton_);
    addChild(bubble, kBubbleZ);
}

void UsersScene::layoutForSize(Size win) {
    list_screen::layOut(this, win);
    refreshPage();
}

void UsersScene::onEnter() {
    Node::onEnter();
    refreshPage();
}

void UsersScene::refreshPage() {
    list_screen::clearList(list_);
    pageDots_->removeAllChildren();
    Utils* utils = Utils::sharedUtils();
    if (utils->users.empty()) {
        list_screen::showMessage(
            list_,
            LocalizedString("0068", "There are no users yet. Tap the icon on the top right corner to add."));
        shownIds_.clear();
        listed_ = true;
        return;
    }
    // Copies of the ids: building a card reads the store, which must not move under the loop.
    std::vector<int> ids;
    for (const User& user : utils->users) {
        ids.push_back(user.id);
    }
    float x = 15;
    int cards = 0;
    float newCardRight = -1;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int index = static_cast<int>(i);
        ScrollItem* card = ScrollItem::createScrollItem(index + 1, utils->getItem(ids[i]));
        if (!card) {
            continue;
        }
        card->setTag(index);
        card->getCardButton()->setEnabled(false);
        card->getSelectButton()->setVisible(false);
        card->getEditButton()->setCallback([this, card, index](Node*) { editPressed(card, index); });
        card->getDeleteButton()->setCallback([this, card, index](Node*) { deletePressed(card, index); });
        // A computer is ready-made for good: no one edits it into a person or deletes it by mistake.
        const bool computer = utils->computerStrength(ids[i]) > 0;
        card->getEditButton()->setVisible(!computer);
        card->getDeleteButton()->setVisible(!computer);
        x = list_screen::hangCard(list_, card, x, kCardTop);
        ++cards;
        if (listed_ && newCardRight < 0 &&
            std::find(shownIds_.begin(), shownIds_.end(), ids[i]) == shownIds_.end()) {
            newCardRight = x;
        }
    }
    list_->setInnerContainerSize({x, kListHeight});
    list_screen::fillPageDots(pageDots_, cards);
    shownIds_ = ids;
    listed_ = true;
    // The new card (with its margin) ends at the right edge of the view.
    const float scrollable = x - list_->getContentSize().width;
    if (newCardRight > list_->getContentSize().width && scrollable > 0) {
        list_->jumpToPercentHorizontal(100.0f * (newCardRight - list_->getContentSize().width) / scrollable);
    }
}

void UsersScene::menuPressed(int tag) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    if (tag == kAddTag) {
        Settings& settings = Settings::instance();
        settings.setInt(SettingsKeys::kTutorialGotoCreate, 1);
        settings.flush();
        Director::instance().pushScene(NameScene::createScene(nullptr),
                                       Transition::slideFromRight(kSlideTime));
    } else if (tag == kBackTag) {
        Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
        Director::instance().popScene();
    }
}

void UsersScene::editPressed(ScrollItem* card, int) {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    if (User* user = utils->getUser(idOf(card))) {
        Director::instance().pushScene(NameScene::createScene(user), Transition::slideFromRight(kSlideTime));
    }
}

void UsersScene::deletePressed(ScrollItem* card, int index) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // A profile seated in the saved match takes the match with it: the question says so.
    const std::vector<int> seated = savedMatchProfiles();
    const bool inSavedMatch = std::find(seated.begin(), seated.end(), idOf(card)) != seated.end();
    const std::string question =
        inSavedMatch
            ? LocalizedString("0167", "Are you sure you want to delete %s? The saved match will be lost too.")
            : LocalizedString("0075", "Are you sure you want to delete %s?");
    QuitAlert* alert = QuitAlert::createQuitAlert();
    alert->getTitleLabel()->setString(LocalizedString("0047", "CONFIRM?"));
    alert->getTextLabel()->setString(withName(question, titleOf(card)));
    // The card goes with the next refresh while the dialog may still take a second tap on yes: the
    // dialog keeps it alive until it is gone itself.
    alert->getYesButton()->setCallback([this, keep = RefPtr<ScrollItem>(card), index, inSavedMatch](Node*) {
        // The match goes first: a crash between the two then leaves a profile without a match,
        // never a match without its profile.
        if (inSavedMatch) {
            SavedMatch::drop();
        }
        confirmPressed(keep.get(), index);
    });
    addChild(alert, kDialogZ);
}

void UsersScene::confirmPressed(ScrollItem* card, int) {
    if (!Utils::sharedUtils()->editUser(idOf(card), nullptr)) {
        // The store could not keep the deletion: the user stays, and the family is told why.
        ToastAlert::showOn(
            this, LocalizedString(
                      "0093", "Your changes could not be saved. Make some room on the disk and try again."));
    }
    for (Node* child : std::vector<Node*>(getChildren())) {
        if (auto* alert = dynamic_cast<QuitAlert*>(child)) {
            alert->closeAlert(0);
        }
    }
    refreshPage();
}

void UsersScene::scrollEvent(ScrollView* list, ScrollView::Event event) {
    const float percent = list->getScrolledPercentHorizontal();
    Utils::DebugFile("aaa scroll %.1f event %d", percent, static_cast<int>(event));
    updateRadio(percent / 100);
}

void UsersScene::updateRadio(float p) {
    list_screen::updateRadio(pageDots_, p);
}
