#pragma once
// The scene a match is played in, and the single-player training screen.
//
// Multiplayer (two to five players): a window-sized clip holds the drifting space strip, five
// planets, the board's tile map inside a draggable map layer, and the game bar. Single-player: a
// background, a close button, a title and the minigame choice; no map and no turns.
//
// The match itself (players, tiles, buildings, shortcuts, whose turn, the rules) is the Match model
// the scene owns; the scene is its view. Each turn entry point (nextTurn, movePlayer, openBuilding,
// closeBonus, openMinigame, closeMinigame) is one model operation with the animation, sounds and
// dialogs that show what it returned.
//
// Path index: 0 is the start tile, 1..n the numbered tiles, lastTile = n + 1 the finish. Building
// kinds: -1 none, 0..8 a minigame (its index), 17 finish, 18 JOLLY, 19 SHIELD, 20 TV, 21 LOLLIPOP.
#include "board/DialogSlot.hpp"
#include "board/GameSceneLayout.hpp"
#include "board/PathFinder.hpp"
#include "board/model/Match.hpp"
#include "engine/scene/Node.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ClipNode;
class Label;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
class TileMapNode;
} // namespace engine

class BonusAlert;
class ComputerTurn;
class GameBar;
class LevelAlert;
class MinigameAlert;
class ResultAlert;
class TokenItem;
class TurnAlert;

// The picture of the building on one path index, with its two-frame idle animation (its kind is the
// match's).
struct BuildingSlot {
    std::array<int, 5> frames{-1, -1, -1, -1, -1}; // kinds shown in turn (kind, kind + 32)
    int frameCount = 0;                            // 2 for a placed building
    int frameIndex = 0;                            // the next frame to show
    double nextFrameTime = 0.0;                    // Utils::hiresTime seconds of the next change
    engine::Vec2 coord;                            // tile coordinate in the "Buildings" layer
};

class GameScene : public engine::Node {
public:
    static constexpr int kTableSize = 50; // entries of every per-tile table
    static constexpr int kMaxPlayers = 5; // roster seats
    static constexpr int kGridSize = PathFinder::kSize;
    // Building kinds.
    static constexpr int kNoBuilding = building::kNone;
    static constexpr int kFinish = building::kFinish;
    static constexpr int kJolly = building::kJolly;
    static constexpr int kShield = building::kShield;
    static constexpr int kTv = building::kTv;
    static constexpr int kLollipop = building::kLollipop;
    // GIDs of the "Numbers" layer.
    static constexpr int kStartGid = 99;
    static constexpr int kFinishGid = 100;
    static constexpr int kNumberGidBase = 128;
    // Difficulty of the final game.
    static constexpr int kFinalDifficulty = Match::kFinalDifficulty;
    // Press tags of menuPressed.
    static constexpr int kBackKeyTag = 98;
    static constexpr int kCloseTag = 99;

    // A new engine scene holding a new board built from the Utils roster and board number.
    static engine::Scene* scene();
    // A new engine scene continuing a saved match (checked by checkSavedMatch): the same buildings,
    // tokens, open shortcuts and standings, the camera on the current player, and the turn where it
    // stood (a throw already made goes on at its landing tile; a minigame or final game that was
    // being played starts again). nullptr when the board cannot take the match.
    static engine::Scene* resumeScene(const MatchState& match);
    ~GameScene() override;

    // ---- board geometry ----
    // Map-space position of the first "Numbers" tile with this GID (x-major scan); (-1, -1) when none.
    engine::Vec2 getTilePos(int gid) const;
    // Tile coordinate of the first "Numbers" tile with this GID; (-1, -1) when none.
    engine::Vec2 getTileCoord(int gid) const;
    // The path number of the "Numbers" tile at a coordinate (GID - 128 in 0..49), else -1.
    int getTileAtPos(engine::Vec2 coord) const;
    // The "Buildings" GID of a building kind.
    static int toGID(int kind) { return kind + 257; }
    // The building kind of a "Buildings" GID.
    static int fromGID(int gid) { return gid - 257; }
    // Board set-up: shortcuts, walkability grid, random buildings on the placeholders. The argument
    // carries nothing; the board number comes from Utils.
    void randomizeLevel(int unused);
    // Rebuilds the walkability grid from the "Base" layer and the closed shortcuts, logs it and
    // hands it to the path finder.
    void updatePathMap();
    // Switches one "Base" tile to its lit picture (GID + 32); out-of-layer coordinates are ignored.
    void lightTile(engine::Vec2 coord);
    // Switches one "Base" tile back to its normal picture (GID - 32).
    void unlightTile(engine::Vec2 coord);
    // One step of the building animation (every frame).
    void updateBuildings();
    // Sends a background planet on one flight; it calls itself again when the flight ends.
    void randomPlanet(engine::Node* planet);
    // Plays an effect through Utils (a step of action sequences).
    void playSound(const std::string& file);
    // The route between two tile coordinates, as grid cells from a to b; empty when none.
    std::vector<PathFinder::Cell> findPath(engine::Vec2 a, engine::Vec2 b);

    // ---- the match ----
    Match& getMatch() { return *match_; }
    const Match& getMatch() const { return *match_; }
    // What a minigame asks before it leaves: is it the final game of a tie-break round?
    bool isFinalGame() const { return match_->isFinalRound(); }
    // The computers' turns, nullptr when only people are seated.
    ComputerTurn* getComputerTurn() const { return computerTurn_; }
    // True once the match has ended and the podium is on its way.
    bool isMatchOver() const { return match_->isOver(); }

    // ---- turn engine ----
    // Passes the turn to the next player (or ends the match); ignored when the debounce refuses.
    void nextTurn();
    // The current player throws (the dice dialog's tap); an opened shortcut loses its barriers.
    Match::Throw throwDice();
    // Closes the dice dialog and moves the player's token by steps tiles (negative: backwards).
    void movePlayer(int playerIndex, int steps);
    // The effect of the tile the current player stands on.
    void openBuilding();
    // Ends the current turn (in single-player mode: leaves to the menu).
    void closeBonus();
    // JOLLY's choice (and training's): opens the difficulty dialog of minigame index.
    void chooseMinigame(int index);
    // Pushes minigame index (0..8) at a difficulty (1..3, 4 = final game); other indices do nothing.
    void openMinigame(int index, int difficulty);
    // A minigame's single report: +difficulty won, -difficulty lost, the score in the final game.
    void closeMinigame(int index, int result);
    // Index into the match's shortcuts of the closed shortcut only this player is still behind, or -1.
    int checkShortcut(int playerIndex) const;
    // Opens a shortcut: removes its barriers and rebuilds the grid; bad indices are ignored.
    void openShortcut(int shortcut);
    // Lights the route between two path indices (clamped to 0..lastTile).
    void lightPath(int from, int to);
    // Unlights every tile of the "Base" layer.
    void unlightPath();
    // Drawing order of the tokens on a path index when one arrives or leaves (player indices or -1).
    void fixTokensPos(int pathIndex, int arriving, int leaving);
    // Number of players whose token stands on this path index.
    int numPlayersOnTile(int pathIndex) const;

    // ---- camera and input ----
    // Per frame in multiplayer mode: building animation, then the camera.
    void update(float dt) override;
    // The board's view, the bar and the single-player titles span the new width; the camera keeps
    // its target in view.
    void layoutForSize(engine::Size win) override;
    // One camera step every 0.1 s towards cameraTarget, unless the player is dragging or has moved
    // the map since the camera last got a point to follow.
    void updateCamera(float dt);
    // Gives the camera a new point to follow (a turn's token, a planned landing) and takes the view
    // back from where the player dragged or flung it.
    void followPoint(engine::Vec2 point);
    // Moves the map by the pad's right stick or Shift+arrows; the view is then held as after a drag.
    void panCamera(float dt);
    // 98 the back key (pauses, or leaves single-player mode), 99 the close button (leaves to the menu).
    void menuPressed(int tag);

    // ---- what the scene shows ----
    // The players' tokens in the match's play order; the first numPlayers are set.
    std::array<TokenItem*, kMaxPlayers> tokens{};
    // Building pictures by path index.
    std::array<BuildingSlot, kTableSize> buildings{};
    // The map point the camera follows.
    engine::Vec2 cameraTarget;
    // Map-space position of each path index.
    std::array<engine::Vec2, kTableSize> tilePositions{};
    // "Numbers"-layer tile coordinate of each path index.
    std::array<engine::Vec2, kTableSize> tileCoords{};

    // The game bar (multiplayer mode), and the last dialog of each kind opened for the board; each
    // pointer is cleared when its dialog leaves the board.
    GameBar* gameBar = nullptr;
    TurnAlert* turnAlert = nullptr;
    LevelAlert* levelAlert = nullptr;
    BonusAlert* bonusAlert = nullptr;
    MinigameAlert* minigameAlert = nullptr;
    ResultAlert* resultAlert = nullptr;

    // ---- nodes ----
    // The window-sized clip of multiplayer mode (its size is the view size), else nullptr.
    engine::ClipNode* getClipNode() const { return clipNode_; }
    // The loaded tile map (multiplayer mode), else nullptr.
    engine::TileMapNode* getMap() const { return map_; }
    // The layer that carries the map; the camera and drags move it.
    engine::Node* getMapLayer() const { return mapLayer_; }
    // The scrolling space strip behind the map.
    engine::Node* getBackgroundLayer() const { return backgroundLayer_; }
    // The menu of the close button (z-order 2).
    engine::Menu* getMenu() const { return menu_; }
    // The close button of single-player mode.
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Label* getSubtitleLabel() const { return subtitleLabel_; }
    // The walkability grid, [r][c] by grid cell.
    const PathFinder::Grid& getPathMap() const { return pathMap_; }
    // True from the first effective move of a touch until it ends.
    bool isDragging() const { return dragging_; }
    // True from the end of a drag until the camera gets its next point to follow.
    bool isViewHeld() const { return viewHeld_; }

    // The grid cell of a tile coordinate: (2x + (y AND 1), y).
    static PathFinder::Cell tileToCell(engine::Vec2 coord);
    // The tile coordinate of a grid cell.
    static engine::Vec2 cellToTile(PathFinder::Cell cell);

private:
    // Moves one "Base" tile's GID by `by` when it lies in from .. from + 31; out-of-layer
    // coordinates are ignored.
    void shiftTileGid(engine::Vec2 coord, int from, int by);
    // Width of the single-player titles: what the close button leaves free on both sides.
    float titleWidth(engine::Size win) const;
    GameScene() = default;
    // A new match from the Utils roster and board number, or the saved one.
    bool build(const MatchState* saved = nullptr);
    void buildMultiplayer(const std::vector<Match::Seat>& seats);
    void buildSinglePlayer();
    // The path table from the map; the finish's path index.
    int buildPathTable();
    void createTokens();
    void placeTokens();
    // Buildings on the map's placeholders: drawn at random, or as a saved match has them.
    void placeBuildings(const MatchState* saved);
    // Every token on its tile, stacked in play order (a resumed match).
    void placeTokensOnTheirTiles();
    void endMatch();
    // The dice dialog of the current player (the turn has started).
    void showTurn();
    // The turn button blinks (the turn has ended).
    void showTurnEnded();
    // The turn button hides and the central tab takes no press: the turn is under way.
    void holdTurnButton();
    // Writes the match after a step; training and a finished match keep nothing.
    void saveMatch();
    // Picks a resumed match up where its turn stood.
    void resumeTurn();
    // Puts the camera on its target at once.
    void centreCamera();
    // Where the map layer goes to show cameraTarget, inside the drag box.
    engine::Vec2 cameraGoal() const;
    // Adds a dialog over the board and keeps it in its slot until it leaves.
    template <typename T> T* keepDialog(T*& slot, T* dialog);
    // Removes a shortcut's barrier tiles from the map and rebuilds the grid.
    void showShortcutOpen(int shortcut);
    // Players other than one standing on a path index.
    int othersOnTile(int pathIndex, int except) const;
    // Closes the dice dialog, if one is open, whatever the press debounce says.
    void closeDiceDialog();
    void leaveToMenu();
    // The landing point of a token arriving on a path index with k tokens already there.
    engine::Vec2 standPoint(int pathIndex, int k) const;
    bool touchBegan(engine::Vec2 point);
    void touchMoved(engine::Vec2 point);
    void touchEnded(engine::Vec2 point);
    // The box the map layer's position may take: from (min.x, min.y) to (0, 0).
    engine::Vec2 dragMinimum() const;

    std::unique_ptr<Match> match_;
    // The computers' turns, when computers are seated; a child of the board.
    ComputerTurn* computerTurn_ = nullptr;
    // Ends with the board: the dialogs' slot watchers ask it before they clear a slot.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // Keeps the board tokens alive in single-player mode too, where no map holds them.
    std::array<engine::RefPtr<TokenItem>, kMaxPlayers> tokenRefs_;
    engine::ClipNode* clipNode_ = nullptr;
    engine::Node* backgroundLayer_ = nullptr;
    engine::TileMapNode* map_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* subtitleLabel_ = nullptr;
    float cameraTimer_ = 0.0f;
    PathFinder::Grid pathMap_{};
    PathFinder pathFinder_{1, PathFinderDirections::Diagonal};
    engine::Node* mapLayer_ = nullptr;
    // Touch state; times are seconds of the engine's monotonic clock.
    engine::Vec2 touchDown_;
    engine::Vec2 mapAtTouchDown_;
    engine::Vec2 samplePoint_;
    double sampleTime_ = 0.0;
    engine::Vec2 lastTouch_;
    bool dragging_ = false;
    // The player put the view where it is; the camera leaves it there until the next move or turn.
    bool viewHeld_ = false;
};

template <typename T> T* GameScene::keepDialog(T*& slot, T* dialog) {
    slot = dialog;
    if (dialog) {
        DialogSlotWatcher::watch(slot, dialog, alive_);
        addChild(dialog, board_layout::kDialogZ);
    }
    return dialog;
}
