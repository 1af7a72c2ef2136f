#include "board/ChoiceAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/TokenItem.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

using namespace engine;

void ChoiceAlert::initChoiceAlert(int playerIndex, TokenItem* token, GameScene* board,
                                  const std::string& question) {
    const int itemId = token ? token->itemId : -1;
    const std::string name = alert_pieces::itemText(itemId, "shop_item_title");
    initGenericAlert(name, question, "");
    playerIndex_ = playerIndex;
    board_ = board;

    // No box: the dialog is a band across the window, left only by choosing.
    backdropItem_->setCallback({});
    mainButton_->setVisible(false);
    box_->setVisible(false);
    closeButton_->setVisible(false);
    band_ = alert_pieces::addBand(container_);

    const Size win = Director::instance().getWinSize();
    const Vec2 right{win.width / 2 + 300, win.height / 2};
    nameLabel_ = alert_pieces::makeLabel(name, 40, {250, 100}, HAlign::Center, VAlign::Center, 2);
    nameLabel_->setPosition(right.x, right.y + 100);
    container_->addChild(nameLabel_);
    questionLabel_ = alert_pieces::makeLabel(question, 25, {250, 100});
    questionLabel_->setPosition(right.x, right.y - 100);
    alert_pieces::pulse(questionLabel_, 0.8f, 1.2f, 1.0f);
    container_->addChild(questionLabel_);
    if (token) {
        tokenCopy_ = TokenItem::createTokenItem(token->itemId, token->playerNumber, TokenItem::kPlainMode);
    }
    if (tokenCopy_) {
        tokenCopy_->setScale(1);
        tokenCopy_->setPosition(right);
        container_->addChild(tokenCopy_);
    }
}

bool ChoiceAlert::takeChoice() {
    if (chosen_) {
        return false;
    }
    chosen_ = true;
    // The choice goes ahead whatever the debounce says, so the dialog must go with it: a dialog left
    // behind would cover the board when the minigame returns.
    Utils::sharedUtils()->lastPressTime = 0;
    GenericAlert::closeAlert(1);
    return true;
}
