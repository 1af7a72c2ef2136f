/*
 * Builds and refreshes the bar of tabs, buttons, labels and player tokens at the top of a match.
 * createGameBar runs the build steps once; layoutForSize then places what they made and updateBar
 * fills it from the board's Match. A later change of window needs only layoutForSize, a later turn
 * only updateBar. The bar copies the item text, modifier and bonus at each update and finds a
 * player's token by its tag, which is the player's index in the match.
 */
#include "board/GameBar.hpp"

#include "board/AlertPieces.hpp"
#include "board/GameScene.hpp"
#include "board/PauseAlert.hpp"
#include "board/TokenItem.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

using namespace engine;

namespace {
// Room per token in the row; the last one needs only its own 59 units.
constexpr float kTokenPitch = 84;
constexpr float kRowHeight = 45;
constexpr float kBarTokenScale = 0.5f;
// The marker glow turns once in this many seconds.
constexpr float kGlowTurn = 3.0f;
// The name keeps to the band between the tops of the badges on the bar tokens and the window's top
// edge, shrinking to fit there when its script's lines are tall; the row hangs low enough for it.
constexpr Size kNameBox{200, 34};
// In bar coordinates the window's top edge is at 128 - 27 = 101, so the name box starts 1 unit
// below it and reaches down to 100 - 34 = 66.
constexpr float kNameTop = 100;
// This gives 25 - 45 = -20: the row starts below the bar's own bottom edge, and the tokens, 15 up
// in the row, stand at -5.
constexpr float kRowY = 25 - kRowHeight;
} // namespace

GameBar* GameBar::createGameBar(GameScene* board) {
    auto* bar = autoreleased(new GameBar());
    return bar->initGameBar(board) ? bar : nullptr;
}

// A null board is the only failure. The board's match must already exist, because the token row
// and the first update read it.
bool GameBar::initGameBar(GameScene* board) {
    if (!board) {
        return false;
    }
    board_ = board;
    const Size win = Director::instance().getWinSize();
    setContentSize({win.width, kHeight});
    setAnchorPoint({0, 0});
    // The order matters: buildMenu measures the central tab that buildTabs made, and layoutForSize
    // uses nodes from all four build steps without checking them.
    buildTabs();
    buildMenu();
    buildLabels();
    buildTokenRow();
    layoutForSize(win);
    updateBar();
    return true;
}

void GameBar::layoutForSize(Size win) {
    const float w = win.width;
    setContentSize({w, kHeight});
    // In a window 600 high the bar's bottom edge goes to 600 - 101 = 499, which puts its top at
    // 627, 27 units out of view.
    setPosition(0, win.height - (kHeight - kAboveWindow));
    centralTab_->setPosition(w / 2, kHeight);
    leftTab_->setPosition(0, kHeight);
    rightTab_->setPosition(w, kHeight);
    // The two lateral tabs stretch so that the three tabs span the window.
    const float tabWidth = leftTab_->getContentSize().width;
    // A picture without width would make the stretch a division by zero; the tabs then keep their
    // scale.
    if (tabWidth > 0) {
        // The extra 2 units make each lateral tab overlap the central one by 1, so no gap shows.
        // With a window of 800, a central tab of 300 and lateral tabs of 100, the stretch is (502
        // / 2) / 100 = 2.51: the left tab ends at 251 and the central one starts at 250.
        const float stretch = ((w + 2 - centralTab_->getContentSize().width) / 2) / tabWidth;
        leftTab_->setScaleX(stretch);
        rightTab_->setScaleX(stretch);
    }
    pauseButton_->setPosition(w - 120, 28);
    turnButton_->setPosition(120, 28);
    centralTabItem_->setPosition(w / 2, kHeight);
    nameLabel_->setPosition(w / 2, kNameTop);
    subtitleLabel_->setPosition(w / 2, 61);
    tokenRow_->setPosition((w - tokenRow_->getContentSize().width) / 2, kRowY);
}

void GameBar::buildTabs() {
    centralTab_ = Sprite::create("tab_central.png");
    centralTab_->setAnchorPoint({0.5f, 1});
    addChild(centralTab_);
    leftTab_ = Sprite::create("tab_lateral.png");
    leftTab_->setAnchorPoint({0, 1});
    addChild(leftTab_);
    rightTab_ = Sprite::create("tab_lateral.png");
    rightTab_->setAnchorPoint({1, 1});
    addChild(rightTab_);
}

void GameBar::buildMenu() {
    auto pause = [this](Node*) { barPressed(kPauseTag); };
    pauseButton_ = MenuItemSprite::create("button_pause.png", {}, {}, pause);
    turnButton_ = MenuItemSprite::create("button_turn.png", {}, {}, pause);
    // Shown only when the turn is over, passing it is then the bar's main action, whichever way the
    // language reads (right to left, the pause button would come first).
    turnButton_->setFocusPriority(1);

    const Size tab = centralTab_->getContentSize();
    // The press area leaves 100 units free at each end of the central tab; being fully
    // transparent, it lets the tab's picture show through.
    ColorLayer* area = ColorLayer::create({0, 0, 0, 0}, {tab.width - 200, tab.height});
    centralTabItem_ = MenuItemSprite::create(area, nullptr, nullptr, pause);
    centralTabItem_->setAnchorPoint({0.5f, 1});
    centralTabItem_->setEnabled(false);

    menu_ = Menu::create({pauseButton_, turnButton_, centralTabItem_});
    menu_->setPosition(0, 0);
    addChild(menu_);
}

void GameBar::buildLabels() {
    nameLabel_ = alert_pieces::makeLabel("", 30, kNameBox, HAlign::Center, VAlign::Center, 2);
    nameLabel_->setOverflow(Overflow::Shrink);
    nameLabel_->setTextDirection(TextDirection::FirstStrong); // a player's name reads its own way
    nameLabel_->setAnchorPoint({0.5f, 1});
    addChild(nameLabel_);
    subtitleLabel_ = alert_pieces::makeLabel("", 20, {480, 25});
    subtitleLabel_->setAnchorPoint({0.5f, 1});
    addChild(subtitleLabel_);
}

void GameBar::buildTokenRow() {
    const Match& match = board_->getMatch();
    const int players = match.numPlayers();
    // Three players give 84 * 3 - 25 = 227, which is two full pitches and the last token's 59.
    const float rowWidth = kTokenPitch * static_cast<float>(players) - 25;
    tokenRow_ = Node::create();
    tokenRow_->setContentSize({rowWidth, kRowHeight});
    tokenRow_->setAnchorPoint({0, 0});
    addChild(tokenRow_);

    markerGlow_ = Sprite::create("podium_effect.png");
    markerGlow_->setScale(0.6f);
    // Glow and frame stay hidden until updateBar finds a current player to put them on.
    markerGlow_->setVisible(false);
    tokenRow_->addChild(markerGlow_);
    markerFrame_ = Sprite::create("token_selected.png");
    markerFrame_->setAnchorPoint({0, 0});
    markerFrame_->setScale(0.5f);
    markerFrame_->setVisible(false);
    tokenRow_->addChild(markerFrame_);

    for (int i = 0; i < players; ++i) {
        const MatchPlayer& player = match.player(i);
        TokenItem* token = TokenItem::createTokenItem(player.itemId, player.seat, TokenItem::kBarMode);
        // A player whose token cannot be made leaves a gap: the later ones keep their place and
        // tag, as both come from i.
        if (!token) {
            continue;
        }
        token->setAnchorPoint({0, 0});
        token->setScale(kBarTokenScale);
        token->setPosition(kTokenPitch * static_cast<float>(i), 15);
        tokenRow_->addChild(token, 0, i);
        barTokens_.push_back(token);
    }
}

// Searches by tag, since a skipped token makes positions in barTokens_ fall behind the player
// indices.
TokenItem* GameBar::getBarToken(int playerIndex) const {
    for (TokenItem* token : barTokens_) {
        if (token->getTag() == playerIndex) {
            return token;
        }
    }
    return nullptr;
}

void GameBar::updateBar() {
    const Match& match = board_->getMatch();
    const int current = match.currentPlayer();
    if (!match.isPlayer(current)) {
        return;
    }
    nameLabel_->setString(alert_pieces::itemText(match.player(current).itemId, "shop_item_title"));
    subtitleLabel_->setString("");

    for (TokenItem* token : barTokens_) {
        // Whatever was animating or hiding a token ends here, so each update starts from plain,
        // visible tokens.
        token->stopAllActions();
        token->setVisible(true);
        const int index = token->getTag();
        if (index == current) {
            const Vec2 at = token->getPosition();
            // The offsets are in row units from the token's corner: a token at (84, 15) gets its
            // frame at (74, 3) and its glow at (111, 40).
            markerFrame_->setPosition(at.x - 10, at.y - 12);
            markerFrame_->setVisible(true);
            markerGlow_->setPosition(at.x + 27, at.y + 25);
            markerGlow_->setVisible(true);
            // The old spin is stopped first, otherwise each update would add another one and the
            // glow would turn faster.
            markerGlow_->stopAllActions();
            markerGlow_->runAction(alert_pieces::spin(kGlowTurn));
        }
        if (match.isPlayer(index)) {
            token->modifier = match.player(index).modifier;
            token->bonus = match.player(index).bonus;
            token->updateItem();
        }
    }
}

void GameBar::barPressed(int tag) {
    Utils* utils = Utils::sharedUtils();
    // The debounce is asked before the tag is looked at, so a press with another tag goes through
    // it too.
    if (!utils->clickDelayer() || tag != kPauseTag) {
        return;
    }
    utils->playSound("sfx_push_button.mp3");
    if (PauseAlert* pause = PauseAlert::createPauseAlert(board_)) {
        board_->addChild(pause, 10);
    }
}
