#include "board/TurnAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

#include <string>

using namespace engine;

namespace {
// The rolling dice shows this many random faces, then starts over.
constexpr int kRollFaces = 20;
constexpr float kFaceTime = 0.1f;
// The board moves the token this long after the throw (and opens the final game after "GO!").
constexpr float kMoveDelay = 1.0f;

std::string diceFace(int face) {
    return "dice_" + std::to_string(face) + ".png";
}
} // namespace

TurnAlert* TurnAlert::createTurnAlert(int playerIndex, TokenItem* token, GameScene* board, int modifier,
                                      int bonus) {
    auto* alert = new TurnAlert();
    alert->build(playerIndex, token, board, modifier, bonus);
    return alert;
}

void TurnAlert::build(int playerIndex, TokenItem* token, GameScene* board, int modifier, int bonus) {
    const int itemId = token ? token->itemId : -1;
    initGenericAlert(alert_pieces::itemText(itemId, "shop_item_title"), LocalizedString("0077", "READY?"),
                     LocalizedString("0079", "GO!"));
    playerIndex_ = playerIndex;
    modifier_ = modifier;
    bonus_ = bonus;
    board_ = board;
    shortcut_ = -1;

    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // A tap outside the box does nothing: the player has to throw.
    backdropItem_->setCallback({});
    box_->setSpriteFrame("box_purple_mid.png");
    closeButton_->setVisible(false);
    const float boxMid = box_->getContentSize().width / 2;
    textLabel_->setPosition(boxMid, 130);
    titleLabel_->setPosition(boxMid, 260);
    titleLabel_->setTextDirection(TextDirection::FirstStrong); // the player's name
    mainButton_->setPosition(centre.x, centre.y - 110);
    mainButton_->setCallback([this](Node*) { continuePressed(); });

    alert_pieces::addBand(container_);
    playerIcon_ = alert_pieces::addPortrait(container_, alert_pieces::itemText(itemId, "shop_item_icon"), -1);

    if (token) {
        tokenCopy_ = TokenItem::createTokenItem(token->itemId, token->playerNumber, TokenItem::kPlainMode);
    }
    if (tokenCopy_) {
        // Between the name (260) and "READY?" (130): a little lower and larger than 0.4 at 240, where
        // it would cover the name.
        tokenCopy_->setScale(0.6f);
        tokenCopy_->setPosition(boxMid, 195);
        box_->addChild(tokenCopy_);
    }
    buildDiceLayer();
}

void TurnAlert::buildDiceLayer() {
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // The dice does not slide with the box: it belongs to the dialog itself.
    diceLayer_ = Node::create();
    diceLayer_->setContentSize(win);
    diceLayer_->setPosition(0, 0);
    diceLayer_->setVisible(false);
    addChild(diceLayer_);

    Sprite* back = Sprite::create("dice_back.png");
    back->setPosition(centre);
    diceLayer_->addChild(back);

    modifierBadge_ = Sprite::create(modifier_ < 0 ? "dice_malus.png" : "dice_bonus.png");
    modifierBadge_->setPosition(centre.x + 240, centre.y);
    modifierBadge_->setVisible(modifier_ != 0);
    modifierLabel_ = alert_pieces::makeLabel(alert_pieces::signedText(modifier_), 50, {92, 58});
    modifierLabel_->setAnchorPoint({0, 0});
    modifierLabel_->setPosition(53, 20);
    modifierBadge_->addChild(modifierLabel_);
    alert_pieces::sway(modifierBadge_);
    diceLayer_->addChild(modifierBadge_);

    lollipopBadge_ = Sprite::create("dice_lollipop.png");
    lollipopBadge_->setPosition(centre.x + 390, centre.y);
    lollipopBadge_->setVisible(bonus_ == building::kLollipop);
    alert_pieces::sway(lollipopBadge_);
    diceLayer_->addChild(lollipopBadge_);

    dice_ = Sprite::create("dice_4.png");
    dice_->setPosition(centre);
    dice_->setOpacity(50);
    Animation roll;
    roll.delayPerFrame = kFaceTime;
    for (int i = 0; i < kRollFaces; ++i) {
        if (SpriteFrame* frame = Sprite::findFrame(diceFace(Utils::randVal(1, 6)))) {
            roll.frames.push_back(frame);
        }
    }
    if (!roll.frames.empty()) {
        dice_->runAction(RepeatForever::create(Animate::create(roll)));
    }
    diceLayer_->addChild(dice_);

    diceGlow_ = Sprite::create("dice_effect.png");
    diceGlow_->setPosition(centre);
    diceGlow_->runAction(alert_pieces::spin(1.0f));
    diceLayer_->addChild(diceGlow_);

    stopHint_ = alert_pieces::makeLabel(LocalizedString("0078", "TAP TO STOP"), 25, {520, 50}, HAlign::Center,
                                        VAlign::Center, 2);
    stopHint_->setPosition(centre.x, centre.y - 205);
    alert_pieces::pulse(stopHint_, 0.8f, 1.2f, 1.0f);
    diceLayer_->addChild(stopHint_);

    if (board_) {
        shortcut_ = board_->checkShortcut(playerIndex_);
    }
    if (shortcut_ >= 0) {
        shortcutLabel_ = alert_pieces::makeLabel(LocalizedString("0086", "An even number unlocks a shortcut"),
                                                 22, {280, 80}, HAlign::Center, VAlign::Top, 2);
        shortcutLabel_->setPosition(centre.x + 340, centre.y - 100);
        alert_pieces::pulse(shortcutLabel_, 0.8f, 1.2f, 1.0f);
        diceLayer_->addChild(shortcutLabel_);
    }

    ColorLayer* area = ColorLayer::create({0, 0, 0, 0}, win);
    tapArea_ = MenuItemSprite::create(area, nullptr, nullptr, [this](Node*) { dicePressed(); });
    tapArea_->setPosition(centre);
    tapArea_->setFocusFrame(dice_); // Enter stops the dice: the ring shows round it
    tapMenu_ = Menu::create({tapArea_});
    tapMenu_->setPosition(0, 0);
    diceLayer_->addChild(tapMenu_);
}

void TurnAlert::continuePressed() {
    if (Utils::sharedUtils()->clickDelayer()) {
        startRolling();
    }
}

void TurnAlert::startRolling() {
    if (started_) {
        return; // once a turn: a second start would open a second final game or roll again
    }
    started_ = true;
    Utils* utils = Utils::sharedUtils();
    utils->playSound("sfx_push_button.mp3");
    // "GO!" acts once: a second press would open a second final game or start a second roll.
    buttonMenu_->setEnabled(false);
    if (board_ && board_->isFinalGame()) {
        runAction(Sequence::create(
            {Wait::create(kMoveDelay), CallFunc::create([this] { board_->openBuilding(); })}));
        return;
    }
    rollingSound_ = utils->playSound("sfx_click.mp3", true);
    box_->setVisible(false);
    buttonMenu_->setVisible(false);
    diceLayer_->setVisible(true);
}

void TurnAlert::dicePressed() {
    if (Utils::sharedUtils()->clickDelayer()) {
        stopRolling();
    }
}

void TurnAlert::stopRolling() {
    Utils* utils = Utils::sharedUtils();
    // The throw is the match's: a dialog of no board has nothing to throw. One throw a turn, and only
    // once the dice rolls.
    if (!board_ || throw_ != 0 || !diceLayer_->isVisible()) {
        return;
    }
    tapMenu_->setEnabled(false);
    utils->playSound("sfx_dice.mp3");
    // With sound off no rolling sound was started, and its id is the all-ones value.
    if (static_cast<int>(rollingSound_) >= 0) {
        utils->stopSound(rollingSound_);
    }
    rollingSound_ = Utils::kNoSound;

    // The face, the steps it gives and whether it opened the offered shortcut.
    const Match::Throw thrown = board_->throwDice();
    throw_ = thrown.face;
    steps_ = thrown.steps;
    dice_->stopAllActions();
    dice_->setSpriteFrame(diceFace(throw_));
    dice_->setOpacity(255);

    stopHint_->setVisible(false);
    diceGlow_->setVisible(false);
    tapMenu_->setVisible(false);
    backdropMenu_->setEnabled(false);
    spareMenu_->setEnabled(false);
    buttonMenu_->setEnabled(false);

    if (shortcut_ >= 0 && shortcutLabel_) {
        if (thrown.shortcutOpened) {
            shortcutLabel_->setString(LocalizedString("0087", "Shortcut opened!"));
            shortcutLabel_->stopAllActions();
            shortcutLabel_->setScale(1);
        } else {
            shortcutLabel_->setString("");
        }
    }
    runAction(Sequence::create({Wait::create(kMoveDelay), CallFunc::create([this] { moveToken(); })}));
}

void TurnAlert::moveToken() {
    if (!board_) {
        return;
    }
    board_->movePlayer(playerIndex_, steps_);
}
