/*
 * Builds and runs the frame the minigames share: background, close button, title, description,
 * menus and intro around a game's own pieces. createSceneWith builds the frame, startScene
 * prepares the run and shows the intro, and the intro's end calls startGame, which hands over to
 * the game's startPlay. The close button, the back key and a game's own rules end it through
 * endGame, where stopRunning lets a single call report to the board, send the event and pop the
 * scene. The close button's opacity is the state behind that guard, so fading the button for looks
 * alone would also change whether the game counts as running.
 */
#include "minigames/MinigameScene.hpp"

#include "board/GameScene.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/text/Label.hpp"
#include "minigames/LoadingAnim.hpp"
#include "ui/BackgroundAnim.hpp"

#include <algorithm>
#include <array>
#include <string>

using namespace engine;

namespace {

// By minigame index: title, description and the background kind behind the game.
constexpr std::array<MinigameScene::Info, MinigameScene::kCount> kInfo = {{
    {"0301", "IN & OUT", "0351", "Follow the Glimmerjet Girls as they move.", 3},
    {"0353", "HIT:", "0352", "Hit selected characters only, avoiding all others.", 12},
    {"0303", "MEMORY", "0354", "Find two matching cards and pair them before the time runs out.", 2},
    {"0304", "BASKET", "0355",
     "Check how many red or blue balls score a point. At the end of the shootout, you need to answer who "
     "scored more points.",
     13},
    {"0305", "SEQUENCE", "0360", "Remember the card sequence and repeat it.", 2},
    {"0306", "NUMBERS", "0369", "Select cards with a number of characters in ascending order", 2},
    {"0307", "WHO IS?", "0362",
     "Check all the characters that appear during the sequence, you need to find exactly who appeared.", 11},
    {"0308", "WHERE IS?", "0364",
     "Find Mungo and Tibbs in the cards and follow them. Select them after the card swapping ends.", 2},
    {"0309", "DISAPPEARING", "0367",
     "See all Pimbos on the board. One Pimbo will disappear. Select the location where Pimbo disappeared.",
     11},
}};

// Frame layout: margins from the top and the left edge of the safe area, label boxes.
constexpr float kMargin = 10;
// The label boxes are stacked without a gap: 10 + 40 puts the title's lower edge at 50, which is
// kDescriptionTop. If a height changes, the top below it has to follow.
constexpr float kTitleSize = 30;
constexpr float kTitleHeight = 40;
constexpr float kDescriptionSize = 22;
constexpr float kDescriptionHeight = 50;
constexpr float kDescriptionTop = 50;
// Holes: the title "HIT:" under the description.
constexpr Size kHolesTitleBox{320, 40};
// The description comes first here, so this is its margin plus its height, 10 + 50 = 60.
constexpr float kHolesTitleTop = 60;

std::string eventName(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

} // namespace

const MinigameScene::Info& MinigameScene::info(int index) {
    if (index < 0 || index >= kCount) {
        return kInfo[kMemory];
    }
    return kInfo[static_cast<size_t>(index)];
}

// Setup runs here and not in a constructor because buildFrame and startScene call virtual hooks,
// which would not reach the derived game while the base is being constructed. The frame comes
// first, since startScene uses its labels and close button.
Scene* MinigameScene::createSceneWith(MinigameScene* layer, int index, int difficulty, GameScene* board) {
    layer->autorelease();
    layer->buildFrame(index);
    layer->startScene(index, difficulty, board);
    return Scene::createWith(layer);
}

void MinigameScene::buildFrame(int index) {
    const Size win = Director::instance().getWinSize();
    const float left = Director::instance().getSafeArea().minX();
    const FrameStyle style = frameStyle();
    const Info& texts = info(index);
    // A layer covering the window from the scene's origin: everything below is in window units.
    setAnchorPoint({0, 0});
    setContentSize(win);
    setPosition(0, 0);

    background_ = BackgroundAnim::createBackgroundAnim(texts.backgroundKind);
    addChild(background_);

    // Made before the labels, since labelSpan reads its width; it joins the scene later, inside
    // the system menu.
    closeButton_ =
        MenuItemSprite::create("button_close.png", {}, {}, [this](Node*) { menuPressed(kCloseTag); });
    closeButton_->setTag(kCloseTag);
    closeButton_->setAnchorPoint({0, 1});
    closeButton_->setPosition(left + kMargin, win.height - kMargin);
    closeButton_->setFocusPriority(-1); // the focus starts on the game's first piece

    // The labels span labelSpan's width, set again by fitLabels for every new window width.
    titleSpans_ = !style.titleBelowDescription;
    Utils* utils = Utils::sharedUtils();
    const Size titleBox = titleSpans_ ? Size{labelSpan(win.width), kTitleHeight} : kHolesTitleBox;
    titleLabel_ = utils->createWithTTF(LocalizedString(texts.titleKey, texts.title), utils->languageFont(),
                                       kTitleSize, titleBox, HAlign::Center, VAlign::Center);
    titleLabel_->setTextColor({255, 255, 255, 255});
    titleLabel_->enableOutline({0, 0, 0, 255}, 2);
    titleLabel_->setOverflow(Overflow::Shrink);
    titleLabel_->setAnchorPoint({0.5f, 1});
    titleLabel_->setPosition(win.width / 2,
                             win.height - (style.titleBelowDescription ? kHolesTitleTop : kMargin));
    addChild(titleLabel_);

    descriptionLabel_ = utils->createWithTTF(
        LocalizedString(texts.descriptionKey, texts.description), utils->languageFont(), kDescriptionSize,
        {labelSpan(win.width), kDescriptionHeight}, HAlign::Center, VAlign::Center);
    descriptionLabel_->setTextColor({255, 255, 255, 255});
    descriptionLabel_->enableOutline({0, 0, 0, 255}, 1);
    descriptionLabel_->setOverflow(Overflow::Shrink);
    descriptionLabel_->setAnchorPoint({0.5f, 1});
    descriptionLabel_->setPosition(win.width / 2,
                                   win.height - (style.titleBelowDescription ? kMargin : kDescriptionTop));
    addChild(descriptionLabel_);

    setKeyHandler([this](Key key, int code) {
        // The back key counts as used even when it ends nothing, for instance during the intro, so
        // keyReleased is not asked about it.
        if (key == Key::Back) {
            backPressed();
            return true;
        }
        return keyReleased(code);
    });

    systemMenu_ = Menu::create();
    systemMenu_->setPosition(0, 0);
    systemMenu_->addChild(closeButton_);
    addChild(systemMenu_, kSystemMenuZ);

    Node* gameMenuParent = this;
    switch (style.gameMenu) {
    case GameMenuPlace::MainPicture:
        // Without a main picture the menu falls back to the scene itself, so gameMenu_ still
        // exists; the colour layer case does the same.
        if (background_->getMainPicture()) {
            gameMenuParent = background_->getMainPicture();
        }
        break;
    case GameMenuPlace::ColorLayer:
        if (background_->getColorLayer()) {
            gameMenuParent = background_->getColorLayer();
        }
        break;
    case GameMenuPlace::None:
        gameMenuParent = nullptr;
        break;
    case GameMenuPlace::Layer:
        break;
    }
    if (gameMenuParent) {
        gameMenu_ = Menu::create();
        gameMenu_->setPosition(0, 0);
        gameMenuParent->addChild(gameMenu_);
    }
}

void MinigameScene::layoutForSize(Size win) {
    const float dx = followWidth(this, win.width, [this](const Node* child) {
        return child == systemMenu_ ? Hold::LeftEdge : Hold::Auto;
    });
    fitLabels(win.width);
    // In the background's colour layer (which takes the new width where it is) the game moves itself.
    if (gameMenu_ && gameMenu_->getParent() == background_->getColorLayer()) {
        // If buildFrame found no colour layer, the menu is a direct child of the scene and this
        // shift is skipped, so dx is not added on top of followWidth's work.
        gameMenu_->setPositionX(gameMenu_->getPositionX() + dx);
    }
}

// Needs the finished frame, as it resizes the labels at once. The value is stored, so later width
// changes through layoutForSize keep the same gap.
void MinigameScene::keepLabelsClearOfTopRight(float reserved) {
    topRightReserved_ = reserved;
    fitLabels(getContentSize().width);
}

float MinigameScene::labelSpan(float width) const {
    // The width the close button leaves free on both sides, less a corner piece's on both sides so
    // that the centred labels end short of it.
    const float span = width - 2 * closeButton_->getContentSize().width - 20;
    // At width 960 with an 80-wide button the span is 960 - 160 - 20 = 780; a reserve of 150 cuts
    // it to 960 - 300 = 660. The smaller limit wins, so a corner piece narrower than the button's
    // share changes nothing.
    return topRightReserved_ > 0 ? std::min(span, width - 2 * topRightReserved_) : span;
}

void MinigameScene::fitLabels(float width) {
    // Holes' title under the description keeps its box.
    const float span = labelSpan(width);
    for (Label* label : {titleLabel_, descriptionLabel_}) {
        if (label != titleLabel_ || titleSpans_) {
            label->setDimensions({span, label->getDimensions().height});
        }
    }
}

void MinigameScene::startScene(int index, int difficulty, GameScene* board) {
    board_ = board;
    difficulty_ = difficulty;
    index_ = index;
    // Runs after the three members are stored, because games read difficulty_ here to pick their
    // parameters.
    prepareRun();
    Utils::sendFlurry(eventName("Play", index), {{"level", std::to_string(difficulty)}});
    prepareFirstRound();
    descriptionLabel_->setOpacity(0);
    // This also clears the running flag: the close button ends nothing until startGame fades it in
    // again.
    closeButton_->setOpacity(0);
    intro_ = LoadingAnim::createLoadingAnim(index, titleLabel_->getString(), descriptionLabel_->getString(),
                                            [this, difficulty] { startGame(difficulty); });
    addChild(intro_, kIntroZ);
}

void MinigameScene::startGame(int difficulty) {
    intro_ = nullptr;
    descriptionLabel_->runAction(FadeIn::create(kFadeInTime));
    // On the first call this fade is what makes the game count as running. The opacity passes 200
    // shortly before the fade is complete; an endGame that comes earlier, even from startPlay, is
    // ignored.
    closeButton_->runAction(FadeIn::create(kFadeInTime));
    startPlay(difficulty);
}

bool MinigameScene::isPlaying() const {
    return closeButton_->getOpacity() > kRunningOpacity;
}

bool MinigameScene::stopRunning() {
    // A second end finds the opacity 0 left by the first and stops here, before anything is
    // reported.
    if (closeButton_->getOpacity() < kRunningOpacity) {
        return false;
    }
    // A fade-in still under way would raise the flag again and let a second end report.
    closeButton_->stopAllActions();
    closeButton_->setOpacity(0);
    return true;
}

void MinigameScene::sendResultEvent(int won) const {
    Utils::sendFlurry(eventName(won > 0 ? "Win" : "Lost", index_), {{"level", std::to_string(difficulty_)}});
}

void MinigameScene::reportResult(int result) {
    // Stored before the board is called, so getReported already answers while closeMinigame runs.
    reported_ = result;
    if (board_) {
        board_->closeMinigame(index_, result);
    }
}

void MinigameScene::leaveScene() {
    Utils::sharedUtils()->playSound("sfx_trans_out.mp3");
    Director::instance().popScene();
}

void MinigameScene::endGame(int won) {
    // Clearing the flag ahead of the report means that a call coming back in from the board does
    // nothing.
    if (!stopRunning()) {
        return;
    }
    // At difficulty 3 the board receives 3 for a win and -3 for a loss.
    reportResult(won >= 1 ? difficulty_ : -difficulty_);
    sendResultEvent(won);
    leaveScene();
}

void MinigameScene::menuPressed(int tag) {
    if (tag != kCloseTag || !Utils::sharedUtils()->clickDelayer() || !isPlaying()) {
        return;
    }
    endGame(0);
}

void MinigameScene::backPressed() {
    // The action runs whatever the running flag says, because only endGame checks that flag on
    // this path.
    if (backAction_) {
        backAction_();
        return;
    }
    endGame(0);
}

void MinigameScene::playSound(const char* file) {
    Utils::sharedUtils()->playSound(file);
}
