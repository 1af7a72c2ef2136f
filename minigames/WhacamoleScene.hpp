#pragma once
// Holes (minigame index 1): a reaction game on a field of holes. Characters pop up in random holes
// for a short time; the player hits every appearance of the wanted characters shown under "HIT:"
// and no other. A wrong hit or a wanted character let go is an error, and one error loses. The
// result is fixed one second before the end, when every wanted character still up counts as missed.
//
// The holes live in the game menu inside the hole field picture, in its own coordinates: rows of
// four, odd rows shifted right by half a step, and one extra hole on the left of row 1.
//
// On a keyboard the field lies on the letter keys as it lies on the screen: the top row of holes on
// the top letter row (Q W E R ...), the next on the row below (A S D F ...), and so on, so a hole is
// hit the moment it comes up, at any speed. Each hole shows its key while the keyboard is in use.
// With a pad the focus moves from hole to hole and A hits.
#include "minigames/MinigameScene.hpp"

#include <string>
#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class GameHole;

class WhacamoleScene : public MinigameScene {
public:
    // Kinds of an appearance: a wanted character, another one.
    static constexpr int kWanted = 1;
    static constexpr int kOther = -1;
    // Seconds from the start of play to the first appearance, and from the last draw to the end.
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kEndDelay = 1.0f;
    // Distance between neighbouring holes in a row, and between rows.
    static constexpr float kColumnStep = 200;
    static constexpr float kRowStep = 150;
    // The wanted characters at the top: scale, spacing, and distance below the window's top.
    static constexpr float kWantedScale = 0.4f;
    static constexpr float kWantedStep = 50;
    static constexpr float kWantedDrop = 160;

    // A new engine scene with Holes at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // One appearance, or the fixing of the result after the last one.
    void nextRound();
    // A hole with an index was hit: judged once per appearance, when the click delayer allows it.
    void gamePressed(GameHole* hole, int index);

    int getWanted() const { return wanted_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    // rows x columns + 1.
    int getHoleCount() const { return rows_ * columns_ + 1; }
    // Tenths of a second a character stays up.
    int getStay() const { return stay_; }
    int getAppearances() const { return appearances_; }
    // Appearances drawn so far minus one (-1 before the first).
    int getAppearanceCounter() const { return appearanceCounter_; }
    // Wanted characters that came up and have not been hit.
    int getMissed() const { return missed_; }
    int getErrors() const { return errors_; }
    // True once the result is fixed (one second before the end); then isWon tells which it is.
    bool isResultFixed() const { return resultFixed_; }
    bool isWon() const { return won_; }
    // The picture list: entries 0 .. wanted - 1 are wanted, only 0 .. 2 x wanted ever come up.
    const std::vector<std::string>& getPictures() const { return pictures_; }
    // The hole with an index 0 .. holeCount - 1, else nullptr.
    GameHole* getHole(int index) const;
    // The wanted characters shown under the title.
    const std::vector<engine::Sprite*>& getWantedSprites() const { return wantedSprites_; }
    // Where hole index sits in the hole field picture.
    engine::Vec2 holePosition(int index) const;
    // The SDL key code that hits hole index (the letter key at its place), 0 when there is none.
    int holeKey(int index) const;
    // A new window size: the holes stay inside the window however wide it is.
    void layoutForSize(engine::Size win) override;

protected:
    FrameStyle frameStyle() const override { return {GameMenuPlace::MainPicture, true}; }
    void prepareRun() override;
    void prepareFirstRound() override;
    void startPlay(int difficulty) override;
    bool keyReleased(int keyCode) override;

private:
    WhacamoleScene() = default;
    void fixResult();
    // Scales the holes round the field's centre so that all of them show in a window of a size.
    void fitField(engine::Size win);

    std::vector<std::string> pictures_;
    std::vector<GameHole*> holes_;
    std::vector<engine::Sprite*> wantedSprites_;
    std::vector<engine::Node*> keyLabels_; // the key written on each hole
    int wanted_ = 1;
    int rows_ = 2;
    int columns_ = 4;
    int stay_ = 20;
    int appearances_ = 7;
    int appearanceCounter_ = -1;
    int missed_ = 0;
    int errors_ = 0;
    int allowedErrors_ = 1;
    bool resultFixed_ = false;
    bool won_ = false;
};
