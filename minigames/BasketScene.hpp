#pragma once
// Basket (minigame index 3): an observation game. Two shooters take turns at their own hoops, the
// left one with a blue ball on even throws, the right one with a red ball on odd throws; a throw
// goes in (draws 4..7) or misses along one of three paths (1, 2, 3). After the last throw a dialog
// asks "Who scored more points?" with Blue, Red and Equal; the right answer wins.
//
// Everything on the court lives in a layer inside the court picture, in the picture's own
// coordinates, so the court's nets (z 7) are drawn over the balls. Positions are given for the left
// side; the right side mirrors every x about the court's middle.
#include "minigames/MinigameScene.hpp"

#include <array>
#include <vector>

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine

class GameButton;
class GenericAlert;

class BasketScene : public MinigameScene {
public:
    // Answers of the question.
    static constexpr int kBlue = 1;
    static constexpr int kRed = 2;
    static constexpr int kEqual = 3;
    // Seconds from the start of play to the first throw.
    static constexpr float kStartDelay = 2.0f;
    // Seconds from the start of a throw to its ball showing (and the throw sound).
    static constexpr float kBallDelay = 1.6f;
    // Seconds per shooter animation frame.
    static constexpr float kFrameTime = 0.05f;
    // Seconds added to the pause after the last throw, before the question.
    static constexpr float kLastThrowExtra = 2.0f;
    // Seconds the right answer blinks before the game ends.
    static constexpr float kAnswerTime = 1.5f;
    // Outcome draws: 1..3 are the three misses, from kFirstBasket on the ball goes in.
    static constexpr int kFirstBasket = 4;
    static constexpr int kOutcomes = 7;

    // A new engine scene with Basket at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // The next throw, or the question once every throw has been made.
    void nextRound();
    // An answer button was pressed (kBlue, kRed or kEqual); the first press that the click delayer
    // lets through is judged and disables the dialog's menu.
    void gamePressed(GameButton* button, int answer);
    // The answer the score makes right: Equal for 0, Blue when positive, Red when negative.
    int rightAnswer() const;

    // Blue baskets minus red baskets so far.
    int getScore() const { return score_; }
    // The throw under way (-1 before the first), and how many this difficulty makes.
    int getThrow() const { return throw_; }
    int getThrows() const { return throws_; }
    // Sets the pause between throws: k / 10 + 1 s with k drawn in spread / 2 .. spread.
    int getSpread() const { return spread_; }
    int getWrongAnswers() const { return wrongAnswers_; }
    // The outcome drawn for each throw so far, in order.
    const std::vector<int>& getOutcomes() const { return outcomes_; }
    // The layer inside the court picture holding the shooters and balls.
    engine::Node* getCourt() const { return court_; }
    engine::Sprite* getLeftShooter() const { return leftShooter_; }
    engine::Sprite* getRightShooter() const { return rightShooter_; }
    engine::Sprite* getBlueBall() const { return blueBall_; }
    engine::Sprite* getRedBall() const { return redBall_; }
    // The question dialog once shown, else nullptr.
    GenericAlert* getQuestion() const { return question_; }
    // The answer button of kBlue, kRed or kEqual once the question shows, else nullptr.
    GameButton* getAnswerButton(int answer) const;
    // The green highlight over the right answer once one was given, else nullptr.
    engine::Sprite* getHighlight() const { return highlight_; }

protected:
    FrameStyle frameStyle() const override { return {GameMenuPlace::None, false}; }
    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;

private:
    BasketScene() = default;
    void buildCourt();
    // Where a side's ball starts, in court coordinates.
    engine::Vec2 ballStart(bool left) const;
    // The x on a side of the court of a point given for the left side.
    float sideX(bool left, float x) const;
    // Starts one throw of a side with an outcome draw.
    void shoot(bool left, int outcome);
    void showQuestion();

    engine::Node* court_ = nullptr;
    engine::Sprite* leftShooter_ = nullptr;
    engine::Sprite* rightShooter_ = nullptr;
    engine::Sprite* blueBall_ = nullptr;
    engine::Sprite* redBall_ = nullptr;
    std::vector<engine::SpriteFrame*> leftFrames_;
    std::vector<engine::SpriteFrame*> rightFrames_;
    GenericAlert* question_ = nullptr;
    std::array<GameButton*, 3> answerButtons_{};
    engine::Sprite* highlight_ = nullptr;
    std::vector<int> outcomes_;
    int score_ = 0;
    int spread_ = 20;
    int throw_ = -1;
    int throws_ = 7;
    int wrongAnswers_ = 0;
    int allowedWrongAnswers_ = 1;
};
