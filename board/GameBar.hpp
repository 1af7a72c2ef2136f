#pragma once
// The bar hanging from the top of the board in a match: three tabs spanning the window, the pause
// button, the green turn button, the players' tokens in play order with their modifier and bonus
// badges, a glowing frame on the player whose turn it is, and that player's name.
//
// The board adds the bar to its clip node and replaces the actions of the turn button and of the
// central tab item with its own nextTurn; only the pause button keeps barPressed.
#include "engine/scene/Node.hpp"

#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class GameScene;
class TokenItem;

class GameBar : public engine::Node {
public:
    // Spans the window's top edge at any width: tabs, buttons, labels and the token row.
    void layoutForSize(engine::Size win) override;
    // The press tag of the three items as built: it opens the pause dialog.
    static constexpr int kPauseTag = 91;
    // The bar's height in design units; its top 27 units lie above the window.
    static constexpr float kHeight = 128;
    static constexpr float kAboveWindow = 27;

    // A new autoreleased bar for a board, or nullptr when it cannot be built.
    static GameBar* createGameBar(GameScene* board);
    // Builds the bar for a board (called once by createGameBar); false when it cannot be built.
    bool initGameBar(GameScene* board);

    // Action of the three items as built: tag 91 plays the button sound and opens the pause dialog
    // over the board; other tags and presses refused by the debounce do nothing.
    void barPressed(int tag);
    // Shows the current player's name, the marker on their token and every player's badges; does
    // nothing before the first turn.
    void updateBar();

    // The layer holding the bar tokens, the marker glow and the marker frame.
    engine::Node* getTokenRow() const { return tokenRow_; }
    // The menu of the pause button, the turn button and the central tab item.
    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItemSprite* getPauseButton() const { return pauseButton_; }
    engine::MenuItemSprite* getTurnButton() const { return turnButton_; }
    // The transparent item over the middle of the central tab (disabled as built).
    engine::MenuItemSprite* getCentralTabItem() const { return centralTabItem_; }
    // The current player's name.
    engine::Label* getNameLabel() const { return nameLabel_; }
    // An empty label under the name.
    engine::Label* getSubtitleLabel() const { return subtitleLabel_; }
    engine::Sprite* getCentralTab() const { return centralTab_; }
    engine::Sprite* getLeftTab() const { return leftTab_; }
    engine::Sprite* getRightTab() const { return rightTab_; }
    // The turning glow behind the current player's token.
    engine::Sprite* getMarkerGlow() const { return markerGlow_; }
    // The frame around the current player's token.
    engine::Sprite* getMarkerFrame() const { return markerFrame_; }
    // The bar token of a player index (tag = index into the board's tokens), or nullptr.
    TokenItem* getBarToken(int playerIndex) const;
    GameScene* getBoard() const { return board_; }

private:
    GameBar() = default;
    void buildTabs();
    void buildMenu();
    void buildLabels();
    void buildTokenRow();

    engine::Node* tokenRow_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* pauseButton_ = nullptr;
    engine::MenuItemSprite* turnButton_ = nullptr;
    engine::MenuItemSprite* centralTabItem_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* subtitleLabel_ = nullptr;
    engine::Sprite* centralTab_ = nullptr;
    engine::Sprite* leftTab_ = nullptr;
    engine::Sprite* rightTab_ = nullptr;
    engine::Sprite* markerGlow_ = nullptr;
    engine::Sprite* markerFrame_ = nullptr;
    GameScene* board_ = nullptr;
    std::vector<TokenItem*> barTokens_;
};
