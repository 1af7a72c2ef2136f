#include "board/BonusAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

using namespace engine;

namespace {
// The catalog id of a bonus is 400 + its building kind.
constexpr int kBonusItemBase = 400;
} // namespace

BonusAlert* BonusAlert::createBonusAlert(int playerIndex, TokenItem* token, GameScene* board, int kind) {
    auto* alert = new BonusAlert();
    alert->build(playerIndex, token, board, kind);
    return alert;
}

void BonusAlert::build(int playerIndex, TokenItem* token, GameScene* board, int kind) {
    const int bonusItem = kBonusItemBase + kind;
    initGenericAlert(alert_pieces::itemText(bonusItem, "shop_item_title"),
                     alert_pieces::itemText(bonusItem, "shop_item_desc"), LocalizedString("0081", "GOT IT"));
    playerIndex_ = playerIndex;
    kind_ = kind;
    board_ = board;

    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // The backdrop keeps the base's action: a tap outside the box closes the dialog.
    box_->setSpriteFrame("box_purple_mid.png");
    closeButton_->setVisible(false);
    const float boxMid = box_->getContentSize().width / 2;
    textLabel_->setPosition(boxMid, 210);
    titleLabel_->setPosition(boxMid, 270);
    mainButton_->setPosition(centre.x, centre.y - 110);

    alert_pieces::addBand(container_);
    playerIcon_ = alert_pieces::addPortrait(
        container_, alert_pieces::itemText(token ? token->itemId : -1, "shop_item_icon"), -1);

    bonusPicture_ = Sprite::create(alert_pieces::itemText(bonusItem, "shop_item_token"));
    // Between the text (210) and the button: at 175 its full-size pulse would touch the text.
    bonusPicture_->setPosition(boxMid, 155);
    alert_pieces::pulse(bonusPicture_, 0.5f, 1.0f, 0.5f);
    box_->addChild(bonusPicture_);

    Utils::sharedUtils()->playSound("sfx_bonus.mp3");
}

void BonusAlert::closeAlert(int button) {
    // The turn ends before the debounce is asked, and only once: a second tap while the box slides
    // away must not end the next player's turn too.
    if (!turnEnded_) {
        turnEnded_ = true;
        if (board_) {
            board_->closeBonus();
        }
    }
    GenericAlert::closeAlert(button);
}

void BonusAlert::continuePressed() {
    closeAlert(1);
}
