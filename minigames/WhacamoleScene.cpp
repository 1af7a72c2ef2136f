/*
 * Runs a reaction game as a chain of timed draws over a field of holes. Set-up picks the
 * difficulty's numbers and pictures, then builds the holes with their key labels; after a short
 * delay nextRound draws a character and a hole and schedules itself again until the draws are used
 * up. Each wanted character is booked in missed_ as it comes up and taken off by gamePressed when
 * hit, while wrong hits go to errors_. fixResult adds the two and stores the verdict before the
 * closing delay, so later hits cannot alter it.
 */
#include "minigames/WhacamoleScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/InputMap.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/GameHole.hpp"
#include "ui/BackgroundAnim.hpp"

#include <algorithm>

using namespace engine;

namespace {

struct HolesParameters {
    int wanted;
    int rows;
    int columns;
    int appearances;
    int stay; // tenths of a second
};
// By difficulty 1..3.
// The key written on a hole: size, height in the hole, above the character and its mark.
constexpr float kKeyFontSize = 30;
constexpr float kKeyLabelY = 22;
constexpr int kKeyLabelZ = 10;

// Difficulty 2, for instance, has 2 wanted characters, 3 rows of 4 holes plus the extra one (13 in
// all), 10 draws and a stay of 1.5 seconds.
constexpr HolesParameters kParameters[] = {{1, 2, 4, 7, 20}, {2, 3, 4, 10, 15}, {3, 3, 4, 15, 10}};

} // namespace

Scene* WhacamoleScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new WhacamoleScene(), index, difficulty, board);
}

void WhacamoleScene::prepareRun() {
    missed_ = 0;
    errors_ = 0;
    // nextRound increments first, so -1 makes the first draw number 0.
    appearanceCounter_ = -1;
    resultFixed_ = false;
    won_ = false;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        const HolesParameters& p = kParameters[difficulty_ - 1];
        wanted_ = p.wanted;
        rows_ = p.rows;
        columns_ = p.columns;
        appearances_ = p.appearances;
        stay_ = p.stay;
        allowedErrors_ = 1;
    }
    // Ten common pictures, then the pair of difficulty 2 or 3.
    pictures_.assign(kq::art::kHolesPictures.begin(),
                     kq::art::kHolesPictures.begin() + kq::art::kHolesCommon);
    if (difficulty_ == 2 || difficulty_ == 3) {
        // Difficulty 2 takes the two entries right after the common ones, difficulty 3 the two
        // after those: with ten common pictures, indexes 10 and 11, or 12 and 13.
        const size_t pair = kq::art::kHolesCommon + 2 * static_cast<size_t>(difficulty_ - 2);
        pictures_.push_back(kq::art::kHolesPictures[pair]);
        pictures_.push_back(kq::art::kHolesPictures[pair + 1]);
    }
}

void WhacamoleScene::prepareFirstRound() {
    const Size win = Director::instance().getWinSize();
    Utils* utils = Utils::sharedUtils();
    for (int i = 0; i < wanted_; ++i) {
        Sprite* sprite = Sprite::create(pictures_[static_cast<size_t>(i)]);
        sprite->setScale(kWantedScale);
        sprite->setAnchorPoint({0.5f, 0.5f});
        // Centres the row on the window: two wanted characters sit 25 left and 25 right of the
        // middle.
        sprite->setPosition(static_cast<float>(i) * kWantedStep +
                                (win.width - (wanted_ - 1) * kWantedStep) / 2,
                            win.height - kWantedDrop);
        addChild(sprite);
        wantedSprites_.push_back(sprite);
    }

    // A hole's index is its tag and its place in both holes_ and keyLabels_; holePosition and
    // holeKey use the same numbering, with the extra hole last.
    for (int i = 0; i < getHoleCount(); ++i) {
        GameHole* hole = GameHole::createGameHole();
        hole->setAnchorPoint({0.5f, 0.5f});
        hole->setTag(i);
        hole->setPosition(holePosition(i));
        hole->setCallback([this, hole, i](Node*) { gamePressed(hole, i); });
        getGameMenu()->addChild(hole);
        holes_.push_back(hole);
        Label* key = utils->createWithTTF(InputMap::keyName(holeKey(i)), utils->languageFont(), kKeyFontSize,
                                          {60, 40}, HAlign::Center, VAlign::Center);
        key->setTextColor({255, 255, 255, 255});
        key->enableOutline({0x2B, 0x21, 0x40, 255}, 3);
        key->setAnchorPoint({0.5f, 0.5f});
        key->setPosition(GameHole::kSize / 2, kKeyLabelY);
        key->setVisible(false);
        // As a child of the hole, the label moves and scales with it when fitField resizes the
        // menu.
        hole->addChild(key, kKeyLabelZ);
        keyLabels_.push_back(key);
    }
    fitField(Director::instance().getWinSize());
    // The keys show while the keyboard is what the player uses.
    schedule(
        [this](float) {
            // Checked ten times a second, so the labels follow a change of input device without an
            // event for it.
            const bool keys = Focus::lastDevice() == Focus::Device::Keyboard;
            for (Node* label : keyLabels_) {
                label->setVisible(keys);
            }
        },
        0.1f, "key labels");
}

void WhacamoleScene::layoutForSize(Size win) {
    // The base layout goes first so that the scale and position set by fitField are the last ones
    // applied to the menu.
    MinigameScene::layoutForSize(win);
    fitField(win);
}

void WhacamoleScene::fitField(Size win) {
    // The field picture spans the window's width, so a window wider than the picture's shape shows
    // only a band across its middle: there the holes keep the size a window of the picture's shape
    // gives them, round the picture's centre, instead of growing past the window's top and bottom.
    const Sprite* field = getBackground()->getMainPicture();
    Menu* holes = getGameMenu();
    // Besides missing nodes, this keeps zero sizes out of the division below.
    if (!field || !holes || field->getContentSize().height <= 0 || win.width <= 0) {
        return;
    }
    const Size c = field->getContentSize();
    // For a 1600 x 900 picture in a 2000 x 900 window, k is 900 * 1600 / (2000 * 900) = 0.8. A
    // window of the picture's shape or narrower gives 1, so the holes are never enlarged.
    const float k = std::min(1.0f, win.height * c.width / (win.width * c.height));
    const Vec2 centre{c.width / 2, c.height / 2};
    const Vec2 anchor{holes->getAnchorPoint().x * holes->getContentSize().width,
                      holes->getAnchorPoint().y * holes->getContentSize().height};
    holes->setScale(k);
    // Scaling works round the menu's anchor, so the position is shifted to keep the picture's
    // centre fixed: the centre maps to position + k * (centre - anchor), which comes out as the
    // centre again.
    holes->setPosition(centre.x - k * (centre.x - anchor.x), centre.y - k * (centre.y - anchor.y));
}

// Hole rows count from the bottom and letter rows from the top, hence the reversed row. With three
// rows, hole 0 is on letter row 2, the extra hole 12 is first on letter row 1, and hole 4 is
// second there.
int WhacamoleScene::holeKey(int index) const {
    if (index < 0 || index >= getHoleCount()) {
        return 0;
    }
    const bool extra = index >= rows_ * columns_;
    const int row = extra ? 1 : index / columns_;
    // In row 1 the extra hole comes first from the left.
    const int column = extra ? 0 : index % columns_ + (row == 1 ? 1 : 0);
    return InputMap::letterKey(rows_ - 1 - row, column);
}

bool WhacamoleScene::keyReleased(int keyCode) {
    for (int i = 0; i < getHoleCount(); ++i) {
        if (holeKey(i) == keyCode) {
            if (GameHole* hole = getHole(i); hole && hole->isEnabled()) {
                hole->activate();
            }
            // A key that belongs to a hole counts as handled even if the hole cannot be hit now.
            return true;
        }
    }
    return false;
}

Vec2 WhacamoleScene::holePosition(int index) const {
    const Sprite* field = getBackground()->getMainPicture();
    const Size c = field ? field->getContentSize() : Director::instance().getWinSize();
    // With four columns an even row lies at -300, -100, 100 and 300 from the centre. An odd row
    // moves 100 to the right, and the extra hole at -400 gives row 1 five evenly spaced holes from
    // -400 to 400.
    const float baseX = (c.width - static_cast<float>(columns_) * kColumnStep + kColumnStep) / 2;
    const float baseY = (c.height - static_cast<float>(rows_) * kRowStep) / 2;
    if (index >= rows_ * columns_) {
        // The extra hole: row 1, one step left of that row's first hole.
        return {baseX - kColumnStep / 2, baseY + kRowStep};
    }
    const int row = index / columns_;
    const int column = index % columns_;
    return {baseX + static_cast<float>(column) * kColumnStep + (row % 2 == 1 ? kColumnStep / 2 : 0.0f),
            baseY + static_cast<float>(row) * kRowStep};
}

// Returns null before the holes are built as well as for a bad index, so callers test the result.
GameHole* WhacamoleScene::getHole(int index) const {
    if (index < 0 || index >= static_cast<int>(holes_.size())) {
        return nullptr;
    }
    return holes_[static_cast<size_t>(index)];
}

void WhacamoleScene::startPlay(int) {
    runAction(Sequence::create({Wait::create(kStartDelay), CallFunc::create([this] { nextRound(); })}));
}

void WhacamoleScene::nextRound() {
    ++appearanceCounter_;
    if (appearanceCounter_ >= appearances_) {
        fixResult();
        return;
    }
    // Both bounds are included. With one wanted character c is 0, 1 or 2 and only 0 is wanted, a
    // chance of one in three; the upper bound for the hole takes in the extra one.
    const int c = Utils::randVal(0, 2 * wanted_);
    const int index = Utils::randVal(0, rows_ * columns_);
    GameHole* hole = getHole(index);
    // A draw on a busy hole is lost: nothing comes up, and it still counts.
    if (hole && hole->kind == 0) {
        const bool wanted = c < wanted_;
        if (wanted) {
            // Counted as missed from the start, so a character that is let go needs no further
            // bookkeeping.
            ++missed_;
        }
        hole->startHole(pictures_[static_cast<size_t>(c)], static_cast<float>(stay_) / 10.0f,
                        wanted ? kWanted : kOther);
    }
    // The next draw comes after half to all of the stay time, so characters can overlap. A stay of
    // 15 gives 7 to 15 tenths, since the halving drops the remainder.
    const int k = Utils::randVal(stay_ / 2, stay_);
    runAction(Sequence::create(
        {Wait::create(static_cast<float>(k) / 10.0f), CallFunc::create([this] { nextRound(); })}));
}

void WhacamoleScene::fixResult() {
    errors_ += missed_;
    resultFixed_ = true;
    // With one error allowed, only a total of zero wins: two wanted characters up and one hit
    // leaves missed_ at 1, which loses.
    won_ = errors_ < allowedErrors_;
    runAction(
        Sequence::create({Wait::create(kEndDelay), CallFunc::create([this] { endGame(won_ ? 1 : 0); })}));
}

void WhacamoleScene::gamePressed(GameHole* hole, int) {
    // A hit refused here leaves the hole enabled, so the same appearance can still be hit.
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // One hit per appearance.
    hole->setEnabled(false);
    // Hits after the result is fixed still show their mark but change nothing.
    if (hole->kind <= 0) {
        ++errors_;
        hole->getMark()->setSpriteFrame("card_no.png");
        playSound("sfx_no.mp3");
    } else {
        // Takes back the count nextRound added when this character came up.
        --missed_;
        hole->getMark()->setSpriteFrame("card_yes.png");
        playSound("sfx_yes.mp3");
    }
    hole->getMark()->setVisible(true);
}
