#pragma once
// The podium that closes a match. It ranks the players (greatest progress first; after a final round
// progress includes the final game's score), counts the match in every profile at once (one game for
// everyone, one win for the winner), then celebrates: the stage rises, "and the winner is ..." grows
// and pulses, the winner's token and name fade in, the ranked tokens take their places, fireworks go
// off, and after 7 s the standings show. The next button or the back key leaves to the main menu.
#include "engine/scene/Node.hpp"

#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
} // namespace engine

class ChartBox;
class GameScene;
class TokenItem;
struct MatchPlayer;

class GameoverScene : public engine::Node {
public:
    // The next button's press tag.
    static constexpr int kNextTag = 13;

    // A new engine scene holding a new game-over layer, already started for the board; the integer
    // carries nothing. The caller pushes it sliding in from the right.
    static engine::Scene* createScene(GameScene* board, int unused);

    // Ranks the board's players, saves the profiles and starts the celebration.
    void startScene(GameScene* board, int unused);
    // The next button (13) and the back key: stops the celebration, starts the menu music and
    // replaces the running scene with the main menu. Only the first accepted press acts.
    void menuPressed(engine::Node* sender, int tag);
    // Plays an effect (a step of the fireworks).
    void playSound(const std::string& file);
    // Every frame: launches a firework when its timer runs out.
    void update(float dt) override;
    // The podium keeps to the centre line of a new window width, the stage's sides to their edges.
    void layoutForSize(engine::Size win) override;

    engine::MenuItemSprite* getNextButton() const { return nextButton_; }
    // "and the winner is ...".
    engine::Label* getTextLabel() const { return textLabel_; }
    // The winner's name.
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Menu* getMenu() const { return menu_; }
    // Catalog item id of the winner, -1 before startScene.
    int getWinnerId() const { return winnerId_; }
    GameScene* getBoard() const { return board_; }
    // Seconds until the next firework.
    double getFireworksTimer() const { return fireworksTimer_; }
    // The layer of the stage pictures (rises from below the window).
    engine::Node* getStageLayer() const { return stageLayer_; }
    // The sign the opening text stands on.
    engine::Sprite* getStageCentre() const { return stageCentre_; }
    // The layer of the bottom picture and the ranked tokens.
    engine::Node* getBottomLayer() const { return bottomLayer_; }
    // The winner's big token.
    TokenItem* getWinnerToken() const { return winnerToken_; }
    // The ranked tokens, winner first (tag = rank).
    const std::vector<TokenItem*>& getRankedTokens() const { return rankedTokens_; }
    // The standings, hidden for the first 7 s.
    ChartBox* getChartBox() const { return chartBox_; }

private:
    GameoverScene() = default;
    void build();
    void buildStage();
    void countProfiles(const std::vector<MatchPlayer>& playOrder);
    void placeRankedTokens(const std::vector<MatchPlayer>& ranking);
    void startTexts();
    // At 7 s: the standings box in the middle, the ranked tokens lined up.
    void showStandings();
    void launchFirework();

    engine::MenuItemSprite* nextButton_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Menu* menu_ = nullptr;
    int winnerId_ = -1;
    GameScene* board_ = nullptr;
    double fireworksTimer_ = 0.0;
    engine::Node* stageLayer_ = nullptr;
    engine::Node* bottomLayer_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* stageLeft_ = nullptr;
    engine::Sprite* stageRight_ = nullptr;
    engine::Sprite* stageCentre_ = nullptr;
    engine::Sprite* bottomPicture_ = nullptr;
    TokenItem* winnerToken_ = nullptr;
    std::vector<TokenItem*> rankedTokens_;
    ChartBox* chartBox_ = nullptr;
    bool leaving_ = false;
};
