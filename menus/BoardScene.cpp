/*
 * Shows the boards as cards in a horizontal list and starts a match on the one pressed. The fixed
 * parts are built once, while the cards and page dots are thrown away and made again at creation,
 * on every entry and on every width change. A card press runs through the click debounce and a
 * check of the board's map before the choice is stored in the shared Utils and the scene replaced.
 * Scrolling only moves the lit page dot.
 */
#include "menus/BoardScene.hpp"

#include "board/GameScene.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/TmxMap.hpp"
#include "ui/ListScreen.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/ToastAlert.hpp"

#include <string>

using namespace engine;

namespace {

constexpr float kSlideTime = 0.5f;
// The list from 40 up, 450 high, cards hanging from its top.
constexpr float kListY = 40;
constexpr float kListHeight = 450;
constexpr float kDotsY = 60;

} // namespace

Scene* BoardScene::scene() {
    return Scene::createWith(create());
}

BoardScene* BoardScene::create() {
    auto* layer = autoreleased(new BoardScene());
    layer->build();
    return layer;
}

void BoardScene::build() {
    setContentSize(list_screen::frame().win);
    list_screen::addBackground(this);
    backButton_ =
        list_screen::makeTopLeftButton("button_back.png", kBackTag, [this] { menuPressed(kBackTag); });
    // The title is given the back button, so the button has to exist before this call.
    list_screen::addTitle(this, LocalizedString("0062", "CHOOSE BOARD"), backButton_);
    list_ = list_screen::addList(this, kListY, kListHeight);
    list_->setScrollHandler([this](ScrollView* list, ScrollView::Event event) { scrollEvent(list, event); });
    pageDots_ = list_screen::addPageDotsLayer(this, kDotsY);
    topMenu_ = Menu::create({backButton_});
    topMenu_->setPosition(0, 0);
    addChild(topMenu_, 1);
    setBackKeyHandler([this] { menuPressed(kBackTag); });
    refreshPage();
}

void BoardScene::layoutForSize(Size win) {
    list_screen::layOut(this, win);
    refreshPage();
}

void BoardScene::onEnter() {
    Node::onEnter();
    refreshPage();
}

void BoardScene::refreshPage() {
    // Cards and dots from the last fill go first, otherwise each refresh would add another set.
    // Card pointers obtained earlier should not be kept across a refresh.
    list_screen::clearList(list_);
    pageDots_->removeAllChildren();
    Utils* utils = Utils::sharedUtils();
    float x = 15;
    int cards = 0;
    for (int i = 0; i < kBoards; ++i) {
        ScrollItem* card = ScrollItem::createScrollItem(i + 1, utils->getItem(kFirstBoardItem + i));
        if (!card) {
            // A missing card leaves no gap: x does not advance and the card is not counted, so the
            // dots match the cards shown, not kBoards.
            continue;
        }
        // The tag is zero-based while board numbers start at 1: the third card has tag 2, comes
        // from item 303 and is board 3. getCard relies on this when it subtracts 1.
        card->setTag(i);
        const int board = i + 1;
        card->getSelectButton()->setCallback([this, card, board](Node*) { itemPressed(card, board); });
        x = list_screen::hangCard(list_, card, x, kListHeight);
        ++cards;
    }
    list_->setInnerContainerSize({x, kListHeight});
    list_screen::fillPageDots(pageDots_, cards);
}

ScrollItem* BoardScene::getCard(int n) const {
    return dynamic_cast<ScrollItem*>(list_->getContainer()->getChildByTag(n - 1));
}

void BoardScene::menuPressed(int tag) {
    Utils* utils = Utils::sharedUtils();
    // The tag is tested first, so a press with another tag returns without consulting the click
    // debounce.
    if (tag != kBackTag || !utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_trans_out.mp3");
    Director::instance().popScene();
}

void BoardScene::itemPressed(ScrollItem*, int board) {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    // A board whose map cannot be read has nothing to play on (the reader logs why): no match starts.
    if (!engine::loadTmx("board" + std::to_string(board) + ".tmx")) {
        utils->playSound("sfx_no.mp3");
        ToastAlert::showOn(
            this, LocalizedString("0094", "This board cannot be played: its map is missing or damaged."));
        return;
    }
    utils->playSound("sfx_trans_in.mp3");
    utils->playMusic("music_game" + std::to_string(Utils::randVal(0, 2) + 1) + ".mp3", true);
    Utils::sendFlurry("Board", {{"value", std::to_string(board)}});
    // Stored before the next line, because GameScene::scene() builds the match scene while the
    // arguments are evaluated.
    utils->chosenBoard = board;
    Director::instance().replaceScene(GameScene::scene(), Transition::slideFromRight(kSlideTime));
}

void BoardScene::scrollEvent(ScrollView* list, ScrollView::Event) {
    // The list reports a percentage and the dots take a fraction: 50 becomes 0.5.
    updateRadio(list->getScrolledPercentHorizontal() / 100);
}

void BoardScene::updateRadio(float p) {
    list_screen::updateRadio(pageDots_, p);
}
