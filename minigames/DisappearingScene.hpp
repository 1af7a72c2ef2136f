#pragma once
// Disappearing (minigame index 8): a visual memory game on the theatre stage. Each round the curtains
// open on 4 x 6 tiles, some showing Pimbo and the rest question marks; after 3 s they close, one
// Pimbo vanishes (its tile becomes a question mark like the empty ones), they open again and the
// player taps where Pimbo disappeared. Every round is played; only a clean sheet wins.
//
// The tiles live in the game menu inside the background's colour layer, under the curtains and the
// theatre frame; a tile's tag is its cell, row x columns + column, row 0 at the bottom. The first tap
// a round judges disables its tiles: one answer per round, one next round.
#include "minigames/MinigameScene.hpp"

#include <string>
#include <vector>

namespace engine {
class MenuItemSprite;
class Sprite;
} // namespace engine

class DisappearingScene : public MinigameScene {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 6;
    static constexpr int kCells = kRows * kColumns;
    // Distance between neighbouring cells across and up.
    static constexpr float kCellWidth = 100;
    static constexpr float kCellHeight = 88;
    static constexpr float kTileScale = 0.5f;
    // Seconds of a round, from its start: the curtains open, stay open, close, and the answer opens.
    static constexpr float kOpenDelay = 1.0f;
    static constexpr float kViewTime = 3.0f;
    static constexpr float kAnswerDelay = 1.0f;
    // Seconds from an answer to the curtains closing, and from then to the next round.
    static constexpr float kJudgeDelay = 1.0f;
    static constexpr float kNextDelay = 0.3f;
    // The question mark of empty and vanished cells.
    static constexpr const char* kEmptyPicture = "card_question.png";

    // A new engine scene with Disappearing at a difficulty (1..3) for the board.
    static engine::Scene* createScene(int index, int difficulty, GameScene* board);

    // Ends the game after the last round; else lays out the next one behind closed curtains.
    void nextRound();
    // Hides the vanishing Pimbo, stops every movement and opens the tiles for the answer.
    void openRound();
    // The tile of a cell was tapped.
    void gamePressed(engine::MenuItemSprite* tile, int cell);

    // Seconds from a round's start to its answer phase.
    static constexpr float answerTime() { return kOpenDelay + kViewTime + kAnswerDelay; }
    // Where the tile of a cell sits (window units).
    engine::Vec2 cellPosition(int column, int row) const;
    int getPimbos() const { return pimbos_; }
    int getRounds() const { return rounds_; }
    int getRound() const { return round_; }
    int getWrongAnswers() const { return wrongAnswers_; }
    int getVanishingCell() const { return vanishingCell_; }
    // True for each cell that showed Pimbo when the round was laid out.
    const std::vector<bool>& getPimboCells() const { return pimboCells_; }
    // The tile of a cell 0..23 of this round, else nullptr.
    engine::MenuItemSprite* getTile(int cell) const;
    // The picture name a tile shows now.
    static std::string pictureOf(const engine::MenuItemSprite* tile);

protected:
    FrameStyle frameStyle() const override { return {GameMenuPlace::ColorLayer, false}; }
    void prepareRun() override;
    void startPlay(int difficulty) override;

private:
    DisappearingScene() = default;
    void choosePimboCells();
    void layOutTiles();
    // Pulse (difficulties 2 and 3) and rock (3) on some Pimbo tiles.
    void distract(engine::MenuItemSprite* tile);
    static engine::Sprite* namedPicture(const char* picture);
    static void setPicture(engine::MenuItemSprite* tile, const char* picture);

    std::vector<bool> pimboCells_;
    std::vector<engine::MenuItemSprite*> tiles_;
    int vanishingCell_ = 0;
    int pimbos_ = 8;
    int rounds_ = 2;
    int round_ = -1;
    int wrongAnswers_ = 0;
    int allowedWrongAnswers_ = 1;
    bool answered_ = false;
};
