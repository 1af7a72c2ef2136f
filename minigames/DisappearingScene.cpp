/*
 * Runs a timed memory round as a chain of delayed actions on the scene. nextRound draws the cells,
 * builds the tiles disabled and schedules the curtain moves; openRound then swaps one picture and
 * enables the tiles; gamePressed judges the tap and schedules nextRound again. The chain stops
 * after an opened round until a tap is judged, and ends when the round counter reaches the round
 * count. Cell numbers index both the Pimbo flags and the tile list, so the two must stay the same
 * size.
 */
#include "minigames/DisappearingScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "ui/BackgroundAnim.hpp"

using namespace engine;

namespace {

constexpr int kCurtainsOpen = 1;
constexpr int kCurtainsClosed = 0;
// Distractions: a draw of 0..50 pulses a tile when it falls in 10..20 (by draw / 200 of scale), a
// draw of 0..100 rocks it when it falls in 10..30 (by that many degrees); one second each way.
constexpr int kPulseDraw = 50;
// Both ends count, so 11 of the 51 possible pulse draws move a tile, and 21 of the 101 rock draws.
constexpr int kPulseLow = 10, kPulseHigh = 20;
constexpr int kRockDraw = 100;
constexpr int kRockLow = 10, kRockHigh = 30;
constexpr float kSwingTime = 1.0f;

} // namespace

Scene* DisappearingScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new DisappearingScene(), index, difficulty, board);
}

// Difficulty 1 gives 8 Pimbos and 2 rounds, 2 gives 12 and 3, 3 gives 16 and 4. Any other
// difficulty keeps the values already in the fields. The round starts at -1 because nextRound
// increments before it compares.
void DisappearingScene::prepareRun() {
    round_ = -1;
    wrongAnswers_ = 0;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        pimbos_ = 4 * difficulty_ + 4;
        rounds_ = difficulty_ + 1;
        allowedWrongAnswers_ = 1;
    }
}

void DisappearingScene::startPlay(int) {
    getBackground()->moveCurtain(kCurtainsClosed);
    nextRound();
}

// Centres the grid in the window. With a width of 1000, column 0 lands at (1000 - 600 + 100) / 2 =
// 250 and column 5 at 750, equally far from both edges.
Vec2 DisappearingScene::cellPosition(int column, int row) const {
    const Size win = Director::instance().getWinSize();
    return {static_cast<float>(column) * kCellWidth + (win.width - kColumns * kCellWidth + kCellWidth) / 2,
            static_cast<float>(row) * kCellHeight + (win.height - kRows * kCellHeight + kCellHeight) / 2};
}

MenuItemSprite* DisappearingScene::getTile(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(tiles_.size())) {
        return nullptr;
    }
    return tiles_[static_cast<size_t>(cell)];
}

// Works only for images made by namedPicture, which stores the file name as the node's name; a
// null tile or image gives an empty string.
std::string DisappearingScene::pictureOf(const MenuItemSprite* tile) {
    return tile && tile->getNormalImage() ? tile->getNormalImage()->getName() : std::string();
}

Sprite* DisappearingScene::namedPicture(const char* picture) {
    Sprite* sprite = Sprite::create(picture);
    // The name tells which picture the tile shows.
    sprite->setName(picture);
    return sprite;
}

void DisappearingScene::setPicture(MenuItemSprite* tile, const char* picture) {
    tile->setNormalImage(namedPicture(picture));
}

void DisappearingScene::nextRound() {
    ++round_;
    // A wrong answer does not end the game early: every round is played.
    if (round_ >= rounds_) {
        endGame(wrongAnswers_ == 0 ? 1 : 0);
        return;
    }
    getDescriptionLabel()->setString(
        LocalizedString("0367", "See all Pimbos on the board. One Pimbo will disappear. Select the location "
                                "where Pimbo disappeared."));
    // The list holds plain pointers to the menu's children, so it is emptied together with the
    // menu; until layOutTiles refills it, getTile returns nullptr.
    getGameMenu()->removeAllChildren();
    tiles_.clear();
    answered_ = false;

    choosePimboCells();
    layOutTiles();

    runAction(Sequence::create(
        {Wait::create(kOpenDelay), CallFunc::create([this] { getBackground()->moveCurtain(kCurtainsOpen); }),
         Wait::create(kViewTime), CallFunc::create([this] { getBackground()->moveCurtain(kCurtainsClosed); }),
         Wait::create(kAnswerDelay), CallFunc::create([this] { openRound(); })}));
}

// A taken cell moves the draw on to the next free one, wrapping at the end: a draw of 23 with 23
// and 0 taken lands on 1. The search ends only while there are fewer Pimbos than the 24 cells. The
// last cell placed becomes the vanishing one, so it is sure to hold a Pimbo.
void DisappearingScene::choosePimboCells() {
    pimboCells_.assign(kCells, false);
    for (int n = 0; n < pimbos_; ++n) {
        int cell = Utils::randVal(0, kCells - 1);
        while (pimboCells_[static_cast<size_t>(cell)]) {
            cell = (cell + 1) % kCells;
        }
        pimboCells_[static_cast<size_t>(cell)] = true;
        vanishingCell_ = cell;
    }
}

void DisappearingScene::layOutTiles() {
    tiles_.assign(kCells, nullptr);
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const int cell = row * kColumns + column;
            const bool pimbo = pimboCells_[static_cast<size_t>(cell)];
            auto* tile = MenuItemSprite::create(namedPicture(pimbo ? kq::art::kPimbo : kEmptyPicture));
            tile->setScale(kTileScale);
            tile->setAnchorPoint({0.5f, 0.5f});
            tile->setPosition(cellPosition(column, row));
            tile->setTag(cell);
            tile->setCallback([this, tile, cell](Node*) { gamePressed(tile, cell); });
            // Taps stay off while the player is memorising; openRound turns them on.
            tile->setEnabled(false);
            getGameMenu()->addChild(tile);
            tiles_[static_cast<size_t>(cell)] = tile;
            if (pimbo) {
                distract(tile);
            }
        }
    }
}

void DisappearingScene::distract(MenuItemSprite* tile) {
    if (difficulty_ >= 2) {
        const int v = Utils::randVal(0, kPulseDraw);
        if (v >= kPulseLow && v <= kPulseHigh) {
            // A draw of 10 swings the scale between 0.45 and 0.55, a draw of 20 between 0.4 and
            // 0.6.
            const float swing = static_cast<float>(v) / 200.0f;
            tile->runAction(
                RepeatForever::create(Sequence::create({ScaleTo::create(kSwingTime, kTileScale - swing),
                                                        ScaleTo::create(kSwingTime, kTileScale + swing)})));
        }
    }
    // Drawn separately from the pulse, so at difficulty 3 one tile can do both: one action changes
    // scale, the other rotation.
    if (difficulty_ >= 3) {
        const int w = Utils::randVal(0, kRockDraw);
        if (w >= kRockLow && w <= kRockHigh) {
            const float degrees = static_cast<float>(w);
            tile->runAction(RepeatForever::create(Sequence::create(
                {RotateTo::create(kSwingTime, -degrees), RotateTo::create(kSwingTime, degrees)})));
        }
    }
}

void DisappearingScene::openRound() {
    // Swapped before the curtains start to open, so the change itself is not seen.
    setPicture(getTile(vanishingCell_), kEmptyPicture);
    for (MenuItemSprite* tile : tiles_) {
        // The endless swings must stop before scale and rotation are reset, or they would
        // overwrite them. Only Pimbo tiles swing, so a question mark still moving would give the
        // answer away.
        tile->stopAllActions();
        tile->setScale(kTileScale);
        tile->setRotation(0);
        tile->setEnabled(true);
    }
    getDescriptionLabel()->setString(LocalizedString("0368", "Find where Pimbo disappeared"));
    getBackground()->moveCurtain(kCurtainsOpen);
}

void DisappearingScene::gamePressed(MenuItemSprite* tile, int cell) {
    if (answered_ || !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // The vanished cell is told only once the answer is given.
    Utils::DebugFile("aaa pressed %d, Pimbo vanished from %d", cell, vanishingCell_);
    // The round is judged once: later taps would schedule extra rounds and end the game early.
    answered_ = true;
    for (MenuItemSprite* t : tiles_) {
        t->setEnabled(false);
    }
    if (cell != vanishingCell_) {
        ++wrongAnswers_;
        setPicture(tile, "card_no.png");
        playSound("sfx_no.mp3");
    } else {
        playSound("sfx_yes.mp3");
    }
    MenuItemSprite* vanished = getTile(vanishingCell_);
    // Runs after a right answer too, where the tapped tile is the vanished one; after a wrong one
    // the tapped tile keeps its cross and this one shows the solution.
    setPicture(vanished, kq::art::kPimbo);
    Sprite* yes = Sprite::create("card_yes.png");
    yes->setAnchorPoint({0.5f, 0.5f});
    // The mark is a child of the tile, so its position is in the tile's unscaled coordinates and
    // it shrinks with the tile.
    yes->setPosition(vanished->getContentSize().width / 2, vanished->getContentSize().height / 2);
    vanished->addChild(yes, 1);

    runAction(Sequence::create({Wait::create(kJudgeDelay),
                                CallFunc::create([this] { getBackground()->moveCurtain(kCurtainsClosed); }),
                                Wait::create(kNextDelay), CallFunc::create([this] { nextRound(); })}));
}
