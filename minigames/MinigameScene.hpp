#pragma once
// The common frame of the nine minigames. Every minigame scene derives from MinigameScene: the board
// pushes the engine scene that createScene returns, the game is played over its frame and reports one
// signed result to GameScene::closeMinigame (+difficulty won, -difficulty lost, the score in the final
// game) before popping itself.
//
// The frame, built before startScene: the background of the game's kind (bottom child), the close
// button "button_close.png" (tag 99) in the system menu (z 1), the title and the description, the
// game menu that receives the game's tap-able pieces, and a back-key listener. The close button's
// opacity is the running flag: 0 until the intro ends, 255 during play, 0 again once ended. Only a
// flag above 200 lets the close button, the back key or the game itself end the game, so a game
// reports at most once.
//
// A game class adds a static createScene(int index, int difficulty, GameScene* board) that returns
// createSceneWith(new TheGame(), index, difficulty, board), overrides the hooks it needs
// (frameStyle, prepareRun, prepareFirstRound, startPlay) and calls endGame when its own rules end it.
// Minigames.hpp maps the minigame index to the factories.
#include "core/WrapperXDelegate.hpp"
#include "engine/scene/Node.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
} // namespace engine

class BackgroundAnim;
class GameScene;
class LoadingAnim;

class MinigameScene : public engine::Node, public WrapperXDelegate {
public:
    // Press tag of the close button.
    static constexpr int kCloseTag = 99;
    // z-order of the system menu and of the intro.
    static constexpr int kSystemMenuZ = 1;
    static constexpr int kIntroZ = 99;
    // The close button's opacity above which the game counts as running.
    static constexpr uint8_t kRunningOpacity = 200;
    // Seconds the description and the close button take to fade in when play starts.
    static constexpr float kFadeInTime = 0.2f;
    // Minigame indices.
    static constexpr int kInout = 0;
    static constexpr int kHoles = 1;
    static constexpr int kMemory = 2;
    static constexpr int kBasket = 3;
    static constexpr int kSequence = 4;
    static constexpr int kNumbers = 5;
    static constexpr int kWhois = 6;
    static constexpr int kWhereis = 7;
    static constexpr int kDisappearing = 8;
    static constexpr int kCount = 9;

    // What the frame shows for one minigame index: texts (key and English fallback) and background kind.
    struct Info {
        const char* titleKey;
        const char* title;
        const char* descriptionKey;
        const char* description;
        int backgroundKind;
    };
    // The frame data of a minigame index 0..8 (index 2's for others, so a bad index still builds).
    static const Info& info(int index);

    // Where the game menu lives: a child of the layer, inside the background's main picture (Holes),
    // inside its colour layer under the curtains (Who Is, Disappearing), or not at all (Basket).
    enum class GameMenuPlace { Layer, MainPicture, ColorLayer, None };
    // Layout choices of the frame a game may make.
    struct FrameStyle {
        GameMenuPlace gameMenu = GameMenuPlace::Layer;
        // Holes: the description at the top and the title "HIT:" (320 x 40) below it.
        bool titleBelowDescription = false;
    };

    // Common steps of one run, in order: store board, difficulty and index; prepareRun(); the
    // analytics event "Play<index>" {"level": difficulty}; prepareFirstRound(); description and close
    // button at opacity 0; the intro (z 99) with the title and description texts, whose end calls
    // startGame(difficulty). Called once by createSceneWith.
    void startScene(int index, int difficulty, GameScene* board);
    // The intro's end: fades in the description and the close button over 0.2 s, then startPlay.
    // Games that play several rounds may call it again for a later round (no intro then).
    void startGame(int difficulty);
    // The single exit; won 1 for a win, 0 for a loss. Does nothing unless the game is running; then
    // clears the running flag, reports +difficulty or -difficulty to the board, sends "Win<index>" or
    // "Lost<index>", plays "sfx_trans_out.mp3" and pops the scene.
    virtual void endGame(int won);
    // The close button's handler: tag 99 ends the game as lost when the click delayer allows the
    // press and the game is running; anything else is ignored.
    void menuPressed(int tag);
    // The back key's release: ends the game as lost (endGame's guard applies), or runs the action set
    // by setBackAction instead.
    void backPressed();
    // While a computer plays, the back key is its skip, not a loss for it: the action replaces the
    // loss (an empty action brings the loss back).
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    // The result reported to the board once the game has ended (also without a board), else nothing.
    std::optional<int> getReported() const { return reported_; }
    // Plays an effect through the shared audio service (a step of action sequences).
    void playSound(const char* file);

    // True between the end of the intro and the end of the game (the close button's opacity above 200).
    bool isPlaying() const;

    // ---- members common to every minigame (read by the board and by tests) ----
    GameScene* getBoard() const { return board_; }
    int getDifficulty() const { return difficulty_; }
    int getIndex() const { return index_; }
    BackgroundAnim* getBackground() const { return background_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_; }
    // The menu at the origin holding the close button (z 1).
    engine::Menu* getSystemMenu() const { return systemMenu_; }
    // The menu of the game's tap-able pieces; nullptr for GameMenuPlace::None.
    engine::Menu* getGameMenu() const { return gameMenu_; }
    // The intro while it is shown, else nullptr.
    LoadingAnim* getIntro() const { return intro_; }

    // A new window width: the game keeps to the centre line (pieces in the background's picture are
    // scaled with it), the close button to its corner, the labels widen.
    void layoutForSize(engine::Size win) override;

protected:
    MinigameScene() = default;

    // Builds the frame, runs startScene and wraps the layer in a new engine scene: the body of every
    // game's createScene. Takes a layer made with new.
    static engine::Scene* createSceneWith(MinigameScene* layer, int index, int difficulty, GameScene* board);

    // The frame layout this game wants (asked once, before the frame is built): Holes
    // {MainPicture, true}, Who Is and Disappearing {ColorLayer}, Basket {None}, the others the default.
    virtual FrameStyle frameStyle() const { return {}; }
    // startScene step: reset the game's counters and load its difficulty parameters (tables are
    // filled for 1..3; board, difficulty and index are already stored). Games whose texts depend on
    // the difficulty set the title and description labels here, before the intro copies them.
    virtual void prepareRun() {}
    // startScene step after the analytics: deal what the game shows before the intro.
    virtual void prepareFirstRound() {}
    // The game's own start, after the common fade-in of startGame.
    virtual void startPlay(int difficulty) { (void)difficulty; }
    // A key other than the back key was released (its SDL key code); true when the game used it.
    virtual bool keyReleased(int keyCode) {
        (void)keyCode;
        return false;
    }

    // endGame's pieces, for games whose end differs (Memory's final game):
    // clears the running flag and stops its fade; false when the game was not running.
    bool stopRunning();
    // Sends "Win<index>" (won above 0) or "Lost<index>" with {"level": difficulty}.
    void sendResultEvent(int won) const;
    // GameScene::closeMinigame(index, result) on the board, when there is one.
    void reportResult(int result);
    // Plays "sfx_trans_out.mp3" and pops the scene.
    void leaveScene();
    // A piece in the top-right corner (Memory's timer) takes this many units from the right edge:
    // the title and the description stay centred but end short of it, at any window width.
    void keepLabelsClearOfTopRight(float reserved);

    GameScene* board_ = nullptr;
    int difficulty_ = 0;
    int index_ = 0;

private:
    void buildFrame(int index);
    // The width the title and the description may span in a window of a width.
    float labelSpan(float width) const;
    // Gives the title (unless it has a box of its own) and the description that width.
    void fitLabels(float width);

    BackgroundAnim* background_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* descriptionLabel_ = nullptr;
    float topRightReserved_ = 0;
    bool titleSpans_ = true;
    engine::Menu* systemMenu_ = nullptr;
    engine::Menu* gameMenu_ = nullptr;
    LoadingAnim* intro_ = nullptr;
    std::function<void()> backAction_;
    std::optional<int> reported_;
};
