#pragma once
// A computer's hands and eyes over a running minigame. Added to the minigame's layer, it looks at
// the game every frame through the game's strategy, waits its reaction time and taps the game's
// pieces through the engine's touch path, as a finger would, until the game ends.
//
// Two uses:
//   - a computer's own game (takeOver): it also covers the game against the people's taps (the game
//     is the computer's), shows who is playing and a "SKIP" button; skip, or the back key, ends the
//     game at once with a result drawn from the same strength model (ComputerMind::skippedWin), so
//     skipping does not change the odds. The final game is always played out.
//   - a stand-in for a person (standIn): no cover, no button; the test bot plays people's games so,
//     with hands of its own when it plays by keyboard or pad (it moves the focus and presses).
#include "engine/base/Ref.hpp"
#include "engine/scene/Node.hpp"
#include "minigames/computer/ComputerMind.hpp"
#include "minigames/computer/MinigameStrategy.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameButton;
class MinigameScene;

class ComputerPlayer : public engine::Node {
public:
    // z-order over the game and its intro.
    static constexpr int kZ = 120;
    // Least seconds between two taps: a little over the press debounce.
    static constexpr float kTapGap = 0.15f;

    // The computer named `name` plays `game` with `mind`; nullptr when the game has no strategy.
    static ComputerPlayer* takeOver(MinigameScene* game, ComputerMind mind, const std::string& name);
    // What presses a piece the strategy chose; by default a tap at its middle.
    using Hands = std::function<void(engine::Node* piece)>;

    // Plays a person's game with `mind`, without cover or skip button; nullptr without a strategy.
    static ComputerPlayer* standIn(MinigameScene* game, ComputerMind mind, Hands hands = {});

    // Ends the computer's game at once with a drawn result (the skip button, the back key).
    void skip();

    void update(float dt) override;

    // The skip button, nullptr for a stand-in or in the final game.
    GameButton* getSkipButton() const { return skipButton_; }
    // Taps made so far.
    int getTaps() const { return taps_; }

private:
    struct Pending {
        engine::RefPtr<engine::Node> target;
        double due;
    };

    ComputerPlayer(MinigameScene* game, ComputerMind mind);
    static ComputerPlayer* attach(MinigameScene* game, ComputerMind mind, bool own, const std::string& name);
    void buildCover(const std::string& name);
    // The intro's GO, when its box waits for one.
    void lookAtIntro();
    // A tap at the middle of a node, through the engine's touch path.
    void tap(engine::Node* target);

    MinigameScene* game_;
    ComputerMind mind_;
    std::unique_ptr<MinigameStrategy> strategy_;
    Hands hands_;
    std::vector<Pending> pending_;
    GameButton* skipButton_ = nullptr;
    double now_ = 0;
    double lastTap_ = -1;
    bool tapping_ = false; // a tap of its own is on its way: the cover lets it through
    bool introGo_ = false;
    int taps_ = 0;
};
