/*
 * Lets the players seat profiles from a list of cards and opens BoardScene once at least two are
 * seated, one of them a person. With picking_ at 0 the list holds the unseated profiles and taken
 * seats can be emptied; once a card is chosen picking_ is 1, the list shows that card alone and
 * only free seats take a tap. The handlers first change picked_, picking_ or the shared Utils
 * roster and then call refreshPage, which rebuilds cards and seats from them. The roster holds a
 * user id for each seat, 0 when it is empty.
 */
#include "menus/MultiplayerScene.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/BoardScene.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/ListScreen.hpp"
#include "ui/NameLabel.hpp"
#include "ui/ScrollItem.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kSlideTime = 0.5f;
// The list from 160 up, 330 high, cards hanging from its top; the seats below it.
constexpr float kListY = 160;
constexpr float kListHeight = 330;
constexpr float kBandHeight = 225;
constexpr float kListBandY = 285;
constexpr float kSeatsY = 15;
constexpr float kDotsY = 235;
constexpr int kDialogZ = 7;
// Seats, taken or free, that do not take the tap in progress are drawn faded.
constexpr uint8_t kFaded = 100;

std::string numbered(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A field missing from the record reads as empty text.
std::string textOf(const ItemRecord& item, const char* key) {
    const auto it = item.find(key);
    return it == item.end() ? std::string() : it->second;
}

} // namespace

Scene* MultiplayerScene::scene() {
    return Scene::createWith(create());
}

MultiplayerScene* MultiplayerScene::create() {
    auto* layer = autoreleased(new MultiplayerScene());
    layer->build();
    return layer;
}

void MultiplayerScene::build() {
    // The seats are emptied when the screen is made; onEnter leaves the roster alone, so coming
    // back from the pushed scene does not clear them here.
    Utils::sharedUtils()->roster.fill(0);
    picking_ = 0;
    const list_screen::Frame f = list_screen::frame();
    setContentSize(f.win);
    list_screen::addBackground(this);

    backButton_ =
        list_screen::makeTopLeftButton("button_back.png", kBackTag, [this] { menuPressed(kBackTag); });
    playButton_ =
        list_screen::makeTopRightButton("button_play.png", kPlayTag, [this] { menuPressed(kPlayTag); });
    list_screen::addTitle(this, LocalizedString("0061", "MULTI PLAYER"), backButton_, 20);
    list_screen::addBand(this, kListBandY, kBandHeight);
    list_screen::addBand(this, kSeatsY, kBandHeight);
    list_ = list_screen::addList(this, kListY, kListHeight);
    list_->setScrollHandler([this](ScrollView* list, ScrollView::Event event) { scrollEvent(list, event); });
    pageDots_ = list_screen::addPageDotsLayer(this, kDotsY);

    seatLayer_ = Node::create();
    seatLayer_->setContentSize({f.win.width, kBandHeight});
    seatLayer_->setPosition(0, kSeatsY);
    addChild(seatLayer_);
    seatMenu_ = Menu::create();
    seatMenu_->setContentSize(seatLayer_->getContentSize());
    seatMenu_->setPosition(0, 0);
    seatLayer_->addChild(seatMenu_, 1);

    topMenu_ = Menu::create({backButton_, playButton_});
    topMenu_->setPosition(0, 0);
    addChild(topMenu_, 1);

    setBackKeyHandler([this] { menuPressed(kBackTag); });
    refreshPage();
}

// The seats are centred on the width of their layer, so that width has to change before
// refreshPage rebuilds them.
void MultiplayerScene::layoutForSize(Size win) {
    list_screen::layOut(this, win);
    seatLayer_->setContentSize({win.width, seatLayer_->getContentSize().height});
    seatMenu_->setContentSize(seatLayer_->getContentSize());
    refreshPage();
}

void MultiplayerScene::onEnter() {
    Node::onEnter();
    refreshPage();
}

// Rebuilds the page from the current state. With no users it stops at the message and builds
// neither cards nor seats. The dots belong to the full list only, as a picked card stands alone.
void MultiplayerScene::refreshPage() {
    list_screen::clearList(list_);
    pageDots_->removeAllChildren();
    if (Utils::sharedUtils()->users.empty()) {
        list_screen::showMessage(list_, LocalizedString("0067", "There are no users yet. Please go back and "
                                                                "create some users to play with them."));
        return;
    }
    const int cards = buildCards();
    buildSeats();
    if (!picking_) {
        list_screen::fillPageDots(pageDots_, cards);
    }
}

int MultiplayerScene::buildCards() {
    Utils* utils = Utils::sharedUtils();
    const float top = kListHeight;
    if (picking_) {
        // picked_ is a position in users, not an id, so it is checked against the list as it is
        // now.
        if (picked_ < 0 || picked_ >= static_cast<int>(utils->users.size())) {
            return 0;
        }
        ScrollItem* card =
            ScrollItem::createScrollItem(picked_ + 1, utils->getItem(utils->users[picked_].id));
        if (!card) {
            return 0;
        }
        card->getEditButton()->setVisible(false);
        card->getDeleteButton()->setVisible(false);
        card->getSelectButton()->setVisible(false);
        card->getCardButton()->setEnabled(false);
        list_screen::hangCard(list_, card, (list_->getContentSize().width - card->getContentSize().width) / 2,
                              top);
        return 1;
    }
    // Ids first: building a card reads the store, which must not move under the loop.
    std::vector<int> ids;
    for (const User& user : utils->users) {
        ids.push_back(user.id);
    }
    float x = 15;
    int cards = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A seated profile gets no card, so it cannot be given a second seat.
        if (std::find(utils->roster.begin(), utils->roster.end(), ids[i]) != utils->roster.end()) {
            continue;
        }
        const int index = static_cast<int>(i);
        ScrollItem* card = ScrollItem::createScrollItem(index + 1, utils->getItem(ids[i]));
        if (!card) {
            continue;
        }
        // The tag is the position in users; seated profiles leave gaps in the numbers, and
        // focusAfterSeating relies on their order.
        card->setTag(index);
        card->getEditButton()->setVisible(false);
        card->getDeleteButton()->setVisible(false);
        card->getSelectButton()->setCallback([this, card, index](Node*) { itemPressed(card, index); });
        card->getCardButton()->setEnabled(false);
        x = list_screen::hangCard(list_, card, x, top);
        ++cards;
    }
    // After the loop x is where the next card would hang, which makes it the width to scroll over.
    list_->setInnerContainerSize({x, kListHeight});
    return cards;
}

// Empties seatMenu_ but keeps it, as build makes it once, and removes the layer's other children,
// the names. The loop goes over a copy of the children because removeFromParent alters the
// original.
void MultiplayerScene::buildSeats() {
    seatMenu_->removeAllChildren();
    for (Node* child : std::vector<Node*>(seatLayer_->getChildren())) {
        if (child != seatMenu_) {
            child->removeFromParent();
        }
    }
    Utils* utils = Utils::sharedUtils();
    const float w = seatLayer_->getContentSize().width;
    for (int i = 0; i < kSeats; ++i) {
        // Seats stand 140 apart, starting 280 left of the middle: in a layer 1136 wide seat 0 is
        // at 288, seat 1 at 428 and seat 2 at 568, the middle.
        const float x = w / 2 - 280 + 140 * static_cast<float>(i);
        const int seated = utils->roster[static_cast<size_t>(i)];
        MenuItemSprite* seat = MenuItemSprite::create(numbered("token_%d.png", i + 1), {}, {},
                                                      [this, i](Node*) { menuPressed(kSeatTag + i); });
        seat->setPosition(x, 95);
        seat->setTag(kSeatTag + i);
        seatMenu_->addChild(seat);
        const Size s = seat->getContentSize();

        MenuItemSprite* remove = MenuItemSprite::create("button_close.png", {}, {},
                                                        [this, i](Node*) { menuPressed(kRemoveTag + i); });
        remove->setScale(0.67f);
        remove->setPosition(x, 180);
        remove->setTag(kRemoveTag + i);
        remove->setVisible(seated != 0 && !picking_);
        seatMenu_->addChild(remove);

        // A taken seat does not react to a tap and must first be emptied with its remove button; a
        // free one reacts only while a card is picked.
        if (seated != 0) {
            const ItemRecord item = utils->getItem(seated);
            Sprite* token = Sprite::create(textOf(item, "shop_item_token"));
            token->setPosition(s.width / 2, s.height / 2 + 3);
            seat->addChild(token);
            Label* name = list_screen::makeLabel(textOf(item, "shop_item_title"), 20, {140, 40}, 2);
            name_label::fitName(name);
            name->setPosition(x, 35);
            seatLayer_->addChild(name);
            seat->setEnabled(false);
            if (picking_) {
                seat->setOpacity(kFaded);
                name->setOpacity(kFaded);
            }
        } else {
            Sprite* plus = Sprite::create(numbered("token_%d_plus.png", i + 1));
            plus->setPosition(s.width / 2, s.height / 2 + 5);
            seat->addChild(plus);
            seat->setEnabled(picking_ != 0);
            if (!picking_) {
                seat->setOpacity(kFaded);
            }
        }
    }
}

// Finds the button by tag because buildSeats replaces the buttons, so the pointer must not be kept
// beyond the next refreshPage. Gives nullptr when no seats are built.
MenuItemSprite* MultiplayerScene::getSeatButton(int i) const {
    return dynamic_cast<MenuItemSprite*>(seatMenu_->getChildByTag(kSeatTag + i));
}

MenuItemSprite* MultiplayerScene::getRemoveButton(int i) const {
    return dynamic_cast<MenuItemSprite*>(seatMenu_->getChildByTag(kRemoveTag + i));
}

void MultiplayerScene::itemPressed(ScrollItem* card, int index) {
    Utils* utils = Utils::sharedUtils();
    if (card->getType() != 912 || !utils->clickDelayer()) {
        return;
    }
    utils->playSound("sfx_menu_open.mp3");
    picked_ = index;
    picking_ = 1;
    // Reads picked_ and picking_, so both are set before it. It also clears the list that holds
    // card, which must not be used from here on.
    refreshPage();
    // The free seats are what the player chooses next.
    for (int i = 0; i < kSeats; ++i) {
        if (utils->roster[static_cast<size_t>(i)] == 0) {
            Focus::setCurrent(getSeatButton(i));
            break;
        }
    }
}

// Each comparison adds 0 or 1: a roster with one person, one computer and the rest 0 gives seated
// 2 and people 1. The && stops at id 0, so an empty seat is not looked up.
MultiplayerScene::SeatCount MultiplayerScene::countSeats() {
    const auto& roster = Utils::sharedUtils()->roster;
    SeatCount count;
    for (const int id : roster) {
        count.seated += id != 0;
        count.people += id != 0 && Utils::sharedUtils()->computerStrength(id) == 0;
    }
    return count;
}

// Needs the cards refreshPage has just rebuilt. Focus goes to play when the match could start, by
// the same test as in menuPressed, and otherwise to the next card by tag. With cards 0, 1 and 3
// left, seating 2 leads to 3, and seating 4 leads to 3 as the last one. With no card left it goes
// to play.
void MultiplayerScene::focusAfterSeating(int seatedIndex) {
    const SeatCount count = countSeats();
    if (count.seated >= 2 && count.people >= 1) {
        Focus::setCurrent(playButton_);
        return;
    }
    // The card that came after the seated one, now in its place (or the last one).
    ScrollItem* after = nullptr;
    ScrollItem* last = nullptr;
    for (Node* child : list_->getContainer()->getChildren()) {
        auto* card = dynamic_cast<ScrollItem*>(child);
        if (!card) {
            continue;
        }
        if (card->getTag() > seatedIndex && (!after || card->getTag() < after->getTag())) {
            after = card;
        }
        if (!last || card->getTag() > last->getTag()) {
            last = card;
        }
    }
    ScrollItem* next = after ? after : last;
    Focus::setCurrent(next ? next->getSelectButton() : playButton_);
}

// kSeatTag + i and kRemoveTag + i carry the seat number in the tag, so the two ranges must not
// overlap or take in kPlayTag or kBackTag.
void MultiplayerScene::menuPressed(int tag) {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    if (tag >= kSeatTag && tag < kSeatTag + kSeats) {
        utils->playSound("sfx_menu_close.mp3");
        picking_ = 0;
        // If users no longer reaches as far as picked_, the seat stays as it was and only the pick
        // ends.
        if (picked_ >= 0 && picked_ < static_cast<int>(utils->users.size())) {
            utils->roster[static_cast<size_t>(tag - kSeatTag)] =
                utils->users[static_cast<size_t>(picked_)].id;
        }
        refreshPage();
        focusAfterSeating(picked_);
    } else if (tag >= kRemoveTag && tag < kRemoveTag + kSeats) {
        utils->playSound("sfx_push_button.mp3");
        // An id of 0 frees the seat, and the refresh brings the profile's card back to the list.
        utils->roster[static_cast<size_t>(tag - kRemoveTag)] = 0;
        refreshPage();
    } else if (tag == kPlayTag) {
        utils->playSound("sfx_trans_in.mp3");
        const auto [seated, people] = countSeats();
        // A person with a computer may play; two computers get the first notice below, and one
        // person alone the second.
        if (seated >= 2 && people >= 1) {
            Utils::sendFlurry("Multiplayer", {{"value", std::to_string(seated)}});
            Director::instance().pushScene(BoardScene::scene(), Transition::slideFromRight(kSlideTime));
        } else if (seated >= 2) {
            showNotice(LocalizedString("0135", "Only computers"),
                       LocalizedString("0136", "A match needs at least one person. Seat a player who is "
                                               "not a computer."));
        } else {
            showNotice(LocalizedString("0066", "Not enough players"),
                       LocalizedString("0070", "You need to choose at least 2 users to play with."));
        }
    } else if (tag == kBackTag) {
        utils->playSound("sfx_trans_out.mp3");
        Director::instance().popScene();
    }
}

void MultiplayerScene::showNotice(const std::string& title, const std::string& text) {
    if (GenericAlert* alert = GenericAlert::createGenericAlert(title, text, LocalizedString("0035", "OK"))) {
        addChild(alert, kDialogZ);
    }
}

// The list reports 0 to 100 while the dots take 0 to 1, so half way is passed on as 0.5. The kind
// of event makes no difference.
void MultiplayerScene::scrollEvent(ScrollView* list, ScrollView::Event) {
    updateRadio(list->getScrolledPercentHorizontal() / 100);
}

void MultiplayerScene::updateRadio(float p) {
    list_screen::updateRadio(pageDots_, p);
}
