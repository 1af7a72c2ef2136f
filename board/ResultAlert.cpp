/*
 * Shows the outcome of a minigame: title, logo, card, player portrait and a pulsing badge with the
 * modifier. Both factories end in build, which fills the members before it calls placeSideColumn
 * and buildBadge, since these read them. The Continue button and the back key meet in
 * continuePressed, which lets the board close the bonus and then closes the dialog, once.
 */
#include "board/ResultAlert.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"
#include "ui/ScrollItem.hpp"

#include <string>

using namespace engine;

namespace {
// Item number of the first minigame's card; minigame index 2 is item 402.
constexpr int kFirstMinigameItem = 400;
} // namespace

// Asks the match whether this result is shielded for the player; without a board it counts as not
// shielded.
ResultAlert* ResultAlert::createResultAlert(int playerIndex, TokenItem* token, GameScene* board,
                                            int minigameIndex, int result) {
    // The player still holds the bonus they played with: the board stores the result after this.
    const bool shielded = board && board->getMatch().outcomeOf(playerIndex, result).shielded;
    return createResultAlert(playerIndex, token, board, minigameIndex, result, shielded);
}

// Takes the shield as given and doesn't ask the match, so it suits a caller that already knows the
// answer.
ResultAlert* ResultAlert::createResultAlert(int playerIndex, TokenItem* token, GameScene* board,
                                            int minigameIndex, int result, bool shielded) {
    auto* alert = new ResultAlert();
    alert->build(playerIndex, token, board, minigameIndex, result, shielded);
    return alert;
}

void ResultAlert::build(int playerIndex, TokenItem* token, GameScene* board, int minigameIndex, int result,
                        bool shielded) {
    // A result of 0 counts as lost: it gets the losing title and music, and buildBadge hides the
    // badge.
    const bool won = result >= 1;
    initGenericAlert(won ? LocalizedString("0084", "YOU WIN!") : LocalizedString("0083", "YOU LOST"),
                     LocalizedString("0080", "NEXT TURN:"), LocalizedString("0031", "Continue"));
    playerIndex_ = playerIndex;
    minigameIndex_ = minigameIndex;
    result_ = result;
    board_ = board;

    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // With the backdrop's action emptied and the close button hidden below, a tap beside the box
    // can't skip continuePressed and leave the bonus open on the board.
    backdropItem_->setCallback({});
    // A single player has no next turn to announce.
    if (board_ && board_->getMatch().isTraining()) {
        textLabel_->setVisible(false);
    }
    box_->setSpriteFrame("box_purple_mid.png");
    closeButton_->setVisible(false);
    const float boxMid = box_->getContentSize().width / 2;
    textLabel_->setPosition(boxMid, 210);
    titleLabel_->setPosition(boxMid, 270);
    mainButton_->setPosition(centre.x, centre.y - 110);
    mainButton_->setCallback([this](Node*) { continuePressed(2); });

    alert_pieces::addBand(container_);
    // An index outside the logo table leaves logo_ null, which placeSideColumn allows for.
    if (minigameIndex >= 0 && minigameIndex < static_cast<int>(kq::art::kMinigameLogos.size())) {
        logo_ = Sprite::create(kq::art::kMinigameLogos[static_cast<size_t>(minigameIndex)]);
        logo_->setAnchorPoint({0.5f, 0});
        container_->addChild(logo_);
    }
    const int itemId = token ? token->itemId : -1;
    playerIcon_ = alert_pieces::addPortrait(container_, alert_pieces::itemText(itemId, "shop_item_icon"), 1);

    minigameCard_ =
        ScrollItem::createScrollItem(0, Utils::sharedUtils()->getItem(kFirstMinigameItem + minigameIndex));
    if (minigameCard_) {
        minigameCard_->setAnchorPoint({0.5f, 0.5f});
        container_->addChild(minigameCard_);
    }
    // Needs the logo and the card to exist already, as it positions whichever of them is there.
    placeSideColumn(win);

    // A separate token made from the same item and player number, so the one passed in is left as
    // it is. It starts hidden.
    if (token) {
        tokenCopy_ = TokenItem::createTokenItem(token->itemId, token->playerNumber, TokenItem::kPlainMode);
    }
    if (tokenCopy_) {
        tokenCopy_->setScale(1);
        tokenCopy_->setPosition(centre.x + 300, centre.y);
        tokenCopy_->setVisible(false);
        container_->addChild(tokenCopy_);
    }

    // Set before buildBadge, which picks the picture from shielded_ and result_. A shielded result
    // of -2 shows the shield with the modifier 0 rather than -2.
    shielded_ = shielded;
    buildBadge(shielded_ ? 0 : result);

    Utils* utils = Utils::sharedUtils();
    utils->playMusic(won ? "music_win.mp3" : "music_lose.mp3", false);
    if (won) {
        utils->playSound("sfx_voice_win.mp3");
    }
}

// The base goes first, because placeSideColumn reads the container's x and should see the value
// the base leaves.
void ResultAlert::layoutForSize(Size win) {
    GenericAlert::layoutForSize(win);
    placeSideColumn(win);
}

// Used by build and again on a size change. The logo goes 150 above the middle of the window and
// the card at the middle; either may be missing.
void ResultAlert::placeSideColumn(Size win) {
    const float originX = container_->getPositionX();
    if (logo_) {
        alert_pieces::fitLeftColumn(logo_, win.width, originX, win.height / 2 + 150);
    }
    if (minigameCard_) {
        alert_pieces::fitLeftColumn(minigameCard_, win.width, originX, win.height / 2);
    }
}

void ResultAlert::buildBadge(int modifier) {
    const Size win = Director::instance().getWinSize();
    // The shield is tested first, so it hides the sign of the result. Without it, -1 takes the
    // malus face and 2 the bonus face.
    const char* picture = shielded_ ? "dice_shield.png" : result_ < 0 ? "dice_malus.png" : "dice_bonus.png";
    badge_ = Sprite::create(picture);
    badge_->setPosition(win.width / 2, win.height / 2);
    // Goes by result_ and not by the modifier: a shielded loss has modifier 0 and must still be
    // seen.
    badge_->setVisible(result_ != 0);
    // The shield face has its number on the left, the dice faces on the right.
    badgeLabel_ = alert_pieces::makeLabel(alert_pieces::signedText(modifier), 50, {92, 58});
    badgeLabel_->setAnchorPoint({0, 0});
    badgeLabel_->setPosition(shielded_ ? 0 : 53, 20);
    // As a child of the badge, the number moves, pulses and hides with it.
    badge_->addChild(badgeLabel_);
    alert_pieces::pulse(badge_, 0.5f, 1.0f, 0.5f);
    container_->addChild(badge_);
}

// Returns false once the dialog is closing. Before that it returns true, even if continuePressed
// drops the press because of the debounce.
bool ResultAlert::backPressed() {
    if (isClosing()) {
        return false;
    }
    continuePressed(2);
    return true;
}

void ResultAlert::continuePressed(int) {
    Utils* utils = Utils::sharedUtils();
    // Only the first accepted press acts: a second one during the slide would end a second turn (in
    // single-player mode, pop the menu below the board).
    if (continued_ || !utils->clickDelayer()) {
        return;
    }
    // Set only after the debounce accepts, so a refused press can be tried again, and before the
    // board is called, so a repeated call from there returns at once.
    continued_ = true;
    GameScene* board = board_;
    if (board) {
        board->closeBonus();
        // With two or more players one of the numbered board tracks replaces the result music; a
        // draw of 2 plays music_game2.mp3. With fewer, no track is started here.
        if (board->getMatch().numPlayers() >= 2) {
            utils->playMusic("music_game" + std::to_string(Utils::randVal(1, 3)) + ".mp3", true);
        }
    }
    // The base's close asks the debounce again, and the next press on the board must be accepted at
    // once: the press time is cleared before and after it.
    utils->lastPressTime = 0;
    GenericAlert::closeAlert(1);
    utils->lastPressTime = 0;
}
