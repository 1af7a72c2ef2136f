#pragma once
// Who Is (minigame index 6): an observation game on the theatre stage. Each round the curtains open,
// a parade of different characters crosses the stage one after another, the curtains close and three
// face-up cards are offered, exactly one of which shows a character of the parade. One wrong answer
// loses; difficulty + 1 right rounds win.
//
// The parade and the cards live in the game menu inside the background's colour layer, under the
// curtains and the theatre frame. The first tap a round judges disables its cards: one answer per
// round, one next round.
#include "minigames/MinigameScene.hpp"

#include <array>
#include <vector>

class GameCard;

class WhoisScene : public MinigameScene {
public:
    // Seconds from a round's start to the curtains opening.
    static constexpr float kOpenDelay = 0.8f;
    // Seconds from a round's start to the first character entering, and between two entries.
    static constexpr float kFirstEntry = 1.0f;
    static constexpr float kEntryStep = 0.75f;
    // Seconds a character takes to appear and to fade away at the end of its walk.
    static constexpr float kAppearTime = 0.3f;
    static constexpr float kVanishTime = 0.5f;
    // Seconds the curtains stay open after the entries (0.75 x parade length + this).
    static constexpr float kParadeTail = 2.0f;
    // Seconds from the curtains closing to the cards, and from an answer to the next round.
    static constexpr float kAnswerDelay = 1.0f;
    static constexpr float kJudgeDelay = 1.0f;
    // Distance between the answer cards' left edges.
    static constexpr float kCardStep = 220;
    // Tags of the answer cards.
    static constexpr int kRightTag = 1;
    static constexpr int kWrongTag = 0;
    // Pictures the parade and the answers draw from.
    static constexpr int kPictureCount = 12;

    // A new engine scene with Who Is at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Ends the game once every round is played or an answer was wrong; else plays one round up to
    // the question.
    void nextRound();
    // Shows the three answer cards face up and opens the curtains.
    void openRound();
    // An answer card in a slot 0..2 was tapped.
    void gamePressed(GameCard* card, int slot);

    // Seconds a parade character takes to cross: 1.7 at difficulty 1, else 1.5.
    float walkTime() const;
    // Seconds from a round's start to its answer cards showing.
    float answerTime() const;
    int getParadeLength() const { return paradeLength_; }
    int getRounds() const { return rounds_; }
    int getRound() const { return round_; }
    int getWrongAnswers() const { return wrongAnswers_; }
    // The parade's picture indices (into kq::art::kWhoisPictures) in order of entry.
    const std::vector<int>& getParade() const { return parade_; }
    // The parade position whose character the right card shows.
    int getAskedPosition() const { return askedPosition_; }
    // The slot of the right card.
    int getRightSlot() const { return rightSlot_; }
    // The picture index on each answer slot.
    const std::array<int, 3>& getAnswerPictures() const { return answerPictures_; }
    // The answer card of a slot 0..2 of this round, else nullptr.
    GameCard* getCard(int slot) const;

protected:
    FrameStyle frameStyle() const override { return {GameMenuPlace::ColorLayer, false}; }
    void prepareRun() override;
    void startPlay(int difficulty) override;

private:
    WhoisScene() = default;
    // The first picture from a draw on, searching forward and wrapping, that is not taken.
    static int firstFree(int draw, const std::vector<bool>& taken);
    void walkParade();
    void dealAnswers();

    std::vector<int> parade_;
    std::array<int, 3> answerPictures_{};
    std::array<GameCard*, 3> cards_{};
    int paradeLength_ = 3;
    int rounds_ = 2;
    int round_ = -1;
    int wrongAnswers_ = 0;
    int allowedWrongAnswers_ = 1;
    int askedPosition_ = 0;
    int rightSlot_ = 0;
    bool answered_ = false;
};
