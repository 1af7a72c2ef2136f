/*
 * Fills a generic dialog with the saved match's board picture, its players and a second button,
 * then turns presses into at most one answer. Continue arrives through closeAlert(2), while the
 * new match button first opens a question whose yes leads to the same answer function. That
 * function sets answered_, starts the base's close and runs the stored callback. While answered_
 * is false, the dialog can still be closed without running either callback.
 */
#include "menus/ResumeAlert.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

#include <algorithm>

using namespace engine;

namespace {

// Places in the box (600 x 400, origin at its lower-left corner).
constexpr float kTitleY = 338;
constexpr Size kTitleBox{340, 50}; // clear of the close button in the corner
constexpr float kTextY = 258;      // under the close button
constexpr Size kTextBox{520, 46};
constexpr float kRowY = 180;
constexpr float kBoardX = 110;
constexpr float kBoardHeight = 120;
constexpr float kFirstPlayerX = 222;
constexpr float kPlayerStep = 74;
constexpr float kPortraitHeight = 64;
// Must stay narrower than kPlayerStep, or neighbouring names overlap: 72 in a step of 74 leaves a
// gap of 2.
constexpr Size kNameBox{72, 22};
constexpr float kNameY = 128;
constexpr float kButtonsY = 58;
constexpr float kNewMatchX = 158;
constexpr float kContinueX = 428;
constexpr float kButtonScale = 0.75f;
constexpr int kButtonFontSize = 30;

// Scales both axes alike, so the picture keeps its proportions: one 240 high fitted to 120 gets
// scale 0.5. A picture without height keeps its scale, which avoids a division by zero.
void fitHeight(Sprite* sprite, float height) {
    const float h = sprite->getContentSize().height;
    if (h > 0) {
        sprite->setScale(height / h);
    }
}

} // namespace

ResumeAlert* ResumeAlert::createResumeAlert(const MatchState& match, std::function<void()> continueMatch,
                                            std::function<void()> newMatch) {
    auto* alert = new ResumeAlert();
    alert->continueMatch_ = std::move(continueMatch);
    alert->newMatch_ = std::move(newMatch);
    alert->build(match);
    return alert;
}

void ResumeAlert::build(const MatchState& match) {
    // Comes first because everything below moves or extends the box, labels, menu and main button
    // of the base dialog.
    initGenericAlert(LocalizedString("0161", "SAVED MATCH"),
                     LocalizedString("0162", "A match is waiting for you. Continue where you left off?"),
                     LocalizedString("0031", "Continue"));
    const Size win = Director::instance().getWinSize();
    const Size box = box_->getContentSize();
    // Box places in the container, whose origin is the window's.
    const Vec2 corner{win.width / 2 - box.width / 2, win.height / 2 - box.height / 2};

    titleLabel_->setDimensions(kTitleBox);
    titleLabel_->setPositionY(kTitleY);
    textLabel_->setDimensions(kTextBox);
    textLabel_->setOverflow(Overflow::Shrink);
    textLabel_->setPositionY(kTextY);

    // Taps in the box that miss the buttons do nothing: a family tapping the board's picture to
    // play on must not lose the offer. Only a tap beside the box closes it, as in other dialogs.
    ColorLayer* boxArea = ColorLayer::create({0, 0, 0, 0}, box);
    // The empty callback is the point: this transparent item, as large as the box, takes the tap
    // so that it does not reach the backdrop. It stays out of focus because there is nothing to
    // see or press.
    MenuItemSprite* boxAreaItem = MenuItemSprite::create(boxArea, nullptr, nullptr, [](Node*) {});
    boxAreaItem->setFocusable(false);
    boxAreaItem->setPosition(win.width / 2, win.height / 2);
    Menu* boxAreaMenu = Menu::create({boxAreaItem});
    boxAreaMenu->setPosition(0, 0);
    container_->addChild(boxAreaMenu, -1); // under the buttons, over the backdrop

    boardPicture_ = Sprite::create(Utils::sharedUtils()->getItem(300 + match.board)["shop_item_icon"]);
    fitHeight(boardPicture_, kBoardHeight);
    boardPicture_->setPosition(kBoardX, kRowY - 10);
    box_->addChild(boardPicture_);
    addPlayers(match);

    mainButton_->setScale(kButtonScale);
    // Buttons hang in the menu, not in the box, so they need the corner added: in a 960 x 640
    // window a 600 x 400 box has its corner at (180, 120), which puts Continue at (608, 178).
    mainButton_->setPosition(corner + Vec2{kContinueX, kButtonsY});
    newMatchButton_ = GameButton::createGameButton(11, LocalizedString("0163", "NEW MATCH"), kButtonFontSize);
    newMatchButton_->setScale(kButtonScale);
    newMatchButton_->setPosition(corner + Vec2{kNewMatchX, kButtonsY});
    newMatchButton_->setCallback([this](Node*) {
        if (!answered_ && Utils::sharedUtils()->clickDelayer()) {
            askNewMatch();
        }
    });
    buttonMenu_->addChild(newMatchButton_);
}

void ResumeAlert::addPlayers(const MatchState& match) {
    Utils* utils = Utils::sharedUtils();
    const int n = static_cast<int>(match.players.size());
    // Fewer players stand in the middle of the room five would take.
    float x = kFirstPlayerX + kPlayerStep * static_cast<float>(5 - n) / 2;
    for (const MatchPlayer& player : match.players) {
        const ItemRecord item = utils->getItem(player.itemId);
        // A key the record lacks gives an empty string instead of failing.
        const auto field = [&](const char* key) {
            const auto it = item.find(key);
            return it != item.end() ? it->second : std::string();
        };
        Sprite* portrait = Sprite::create(field("shop_item_icon"));
        fitHeight(portrait, kPortraitHeight);
        portrait->setPosition(x, kRowY);
        box_->addChild(portrait);
        portraits_.push_back(portrait);

        Label* name = utils->createWithTTF(field("shop_item_title"), utils->languageFont(), 16, kNameBox,
                                           HAlign::Center, VAlign::Center);
        name->setOverflow(Overflow::Shrink);
        // The name's own first strongly directional letter sets its direction, whatever the
        // language of the page.
        name->setTextDirection(TextDirection::FirstStrong);
        name->setTextColor({255, 255, 255, 255});
        name->enableOutline({0, 0, 0, 255}, 1);
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(x, kNameY);
        box_->addChild(name);
        x += kPlayerStep;
    }
}

void ResumeAlert::askNewMatch() {
    // Opening the question does not set answered_; only its yes does, so after a no the offer
    // still stands and can be asked about again.
    question_ =
        QuitAlert::createQuestion(LocalizedString("0164", "Start a new match? The saved match will be lost."),
                                  [this] { answer(newMatch_); });
    addChild(question_.get(), 10);
}

void ResumeAlert::answer(const std::function<void()>& action) {
    if (answered_) {
        return;
    }
    // Set before the close and the action, so a further press during either finds the dialog
    // already answered.
    answered_ = true;
    // The base's close asks the debounce again; this press was already accepted.
    Utils::sharedUtils()->lastPressTime = 0;
    // Named with its class on purpose: the override below would return at once now that answered_
    // is set.
    GenericAlert::closeAlert(2);
    if (action) {
        action();
    }
}

void ResumeAlert::closeAlert(int button) {
    if (answered_) {
        return;
    }
    // The reference outlives the question's time on screen, so its parent tells whether it is
    // still open.
    if (question_ && question_->getParent()) {
        question_->closeAlert(0);
        return;
    }
    // These closes leave answered_ false and run neither callback.
    if (button != 2) {
        GenericAlert::closeAlert(button);
        return;
    }
    if (Utils::sharedUtils()->clickDelayer()) {
        answer(continueMatch_);
    }
}
