/*
 * Plays a find-the-pairs game against a clock and reports the result to the board. A card's tag
 * carries its state: the pair number while face down, that number plus kOpenTag while open, and
 * kMatchedTag once found. memoryPressed opens cards and schedules checkGame after the second,
 * which settles the two and looks for a win, while update runs countDown until time is up. Both
 * ways out meet in endGame, which scores a board's final game differently from an ordinary one.
 */
#include "minigames/MemoryScene.hpp"

#include "board/GameScene.hpp"
#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"
#include "ui/GameButton.hpp"

#include <cstdio>
#include <vector>

using namespace engine;

namespace {

// rows times columns must be even, since cards are dealt in pairs. The largest grid, 4 x 6, needs
// pairs 1..12, and pictures_ must reach index 12.
struct MemoryParameters {
    int rows;
    int columns;
    float time; // seconds
};
// By difficulty 1..3, then the final game (4).
constexpr MemoryParameters kParameters[] = {{3, 4, 40}, {4, 4, 50}, {4, 6, 70}, {4, 6, 80}};
constexpr int kFinalDifficulty = 4;

// The timer display: a purple button at 60 % in the top-right corner.
constexpr int kTimerKind = 11;
constexpr int kTimerFontSize = 34;
constexpr float kTimerScale = 0.6f;
constexpr float kTimerMargin = 10;
constexpr float kTimerGap = 8;

} // namespace

Scene* MemoryScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new MemoryScene(), index, difficulty, board);
}

// Goes by the difficulty alone; endGame asks the board instead.
bool MemoryScene::isFinalGame() const {
    return difficulty_ == kFinalDifficulty;
}

void MemoryScene::prepareRun() {
    pairsFound_ = 0;
    if (difficulty_ >= 1 && difficulty_ <= kFinalDifficulty) {
        const MemoryParameters& p = kParameters[difficulty_ - 1];
        rows_ = p.rows;
        columns_ = p.columns;
        timeLeft_ = p.time;
    }
    if (isFinalGame()) {
        getTitleLabel()->setString(LocalizedString("0090", "FINAL GAME"));
        getDescriptionLabel()->setString(LocalizedString("0091", "The faster wins the game!"));
        // Nobody may leave the tie-break: the close button stays hidden for the whole game.
        getCloseButton()->setVisible(false);
    }

    const Size win = Director::instance().getWinSize();
    timerDisplay_ = GameButton::createGameButton(kTimerKind, "", kTimerFontSize);
    timerDisplay_->setCallback([](Node*) {});
    timerDisplay_->setFocusable(false); // a clock to read, not a button
    timerDisplay_->setAnchorPoint({1, 1});
    timerDisplay_->setScale(kTimerScale);
    timerDisplay_->setPosition(win.width - kTimerMargin, win.height - kTimerMargin);
    getSystemMenu()->addChild(timerDisplay_);
    // A long description wraps (or shrinks) instead of running under the timer.
    keepLabelsClearOfTopRight(kTimerMargin + timerDisplay_->getContentSize().width * kTimerScale + kTimerGap);
}

// Uses the timer without a check, so prepareRun must have created it first.
void MemoryScene::layoutForSize(Size win) {
    MinigameScene::layoutForSize(win);
    timerDisplay_->setPosition(win.width - kTimerMargin, win.height - kTimerMargin);
}

void MemoryScene::prepareFirstRound() {
    // A step of zero seconds writes the starting time on the display without using any of it, and
    // cannot set off the warning sound.
    countDown(0);
    restartGame();
    getGameMenu()->setEnabled(false);
}

// Each entry deals a new random layout; restartGame clears the menu first, so cards from an
// earlier deal do not pile up.
void MemoryScene::onEnter() {
    MinigameScene::onEnter();
    restartGame();
}

void MemoryScene::restartGame() {
    Menu* menu = getGameMenu();
    menu->removeAllChildren();
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i] = kq::art::kMemoryPictures[i];
    }

    const Size win = Director::instance().getWinSize();
    const int n = rows_ * columns_;
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        // The slot decides the picture, i the place on the grid. If the drawn slot is taken, the
        // next free one is used, wrapping at the end: with 12 cards, 11 is followed by 0. One is
        // always free, as fewer than n are used at this point.
        int slot = Utils::randVal(0, n - 1);
        while (used[static_cast<size_t>(slot)]) {
            slot = (slot + 1) % n;
        }
        used[static_cast<size_t>(slot)] = true;
        // Slots 0 and 1 are pair 1, slots 2 and 3 pair 2, and so on.
        const int pair = slot / 2 + 1;
        GameCard* card = GameCard::createGameCard(GameCard::kSmall, pictures_[static_cast<size_t>(pair)],
                                                  GameCard::kFaceDown);
        card->setCallback([this, card, pair](Node*) { memoryPressed(card, pair); });
        card->setAnchorPoint({0.5f, 0.5f});
        card->setScale(0.5f);
        card->setTag(pair);
        card->setPosition((win.width - columns_ * kCell + kCell) / 2 +
                              static_cast<float>(i % columns_) * kCell,
                          (win.height - rows_ * kCell) / 2 + static_cast<float>(i / columns_) * kCell);
        menu->addChild(card);
    }
}

void MemoryScene::startPlay(int) {
    getGameMenu()->setEnabled(true);
    clockRunning_ = true;
    scheduleUpdate();
}

void MemoryScene::update(float dt) {
    if (clockRunning_) {
        countDown(dt);
    }
}

void MemoryScene::countDown(float dt) {
    // True just for the step that crosses the limit, so the sound plays once however long the
    // frames are.
    if (timeLeft_ >= kWarningTime && timeLeft_ - dt < kWarningTime) {
        Utils::sharedUtils()->playSound("sfx_memory.mp3");
    }
    timeLeft_ -= dt;
    if (timeLeft_ <= 0) {
        // Clamped before endGame, which may use the remaining time in the score.
        timeLeft_ = 0;
        endGame(0);
        clockRunning_ = false;
        unscheduleUpdate();
        return;
    }
    timerDisplay_->getLabel()->setString(formatTime(timeLeft_));
}

// Fractions are cut off, not rounded: 69.9 s shows as "1:09", and the last second shows as "0:00".
std::string MemoryScene::formatTime(float seconds) {
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// Only tags 1..99 can be opened, so kOpenTag plus a pair number, and kMatchedTag too, must lie
// outside that range or open and found cards could be tapped again.
void MemoryScene::memoryPressed(GameCard* card, int p) {
    if (!Utils::sharedUtils()->clickDelayer() || card->getTag() < 1 || card->getTag() > 99) {
        return;
    }
    int open = 0;
    int openPair = 0;
    for (Node* node : getGameMenu()->getChildren()) {
        // kMatchedTag must not exceed kOpenTag, or found cards would count as open here and in
        // checkGame.
        if (node->getTag() > kOpenTag) {
            ++open;
            openPair = node->getTag() - kOpenTag;
        }
    }
    // Two open cards are waiting for checkGame; further taps are ignored until it has settled
    // them.
    if (open >= 2) {
        return;
    }
    card->flipCard(GameCard::kFaceUp);
    card->setTag(p + kOpenTag);
    if (open == 1) {
        // openPair belongs to the card opened earlier, so the delay depends on whether the two
        // match. The tags change only in checkGame, after that delay.
        runAction(Sequence::create({Wait::create(openPair == p ? kMatchDelay : kMismatchDelay),
                                    CallFunc::create([this] { checkGame(); })}));
    }
}

void MemoryScene::checkGame() {
    // A check still pending when the game ended (the clock ran out) changes nothing any more.
    if (!isPlaying()) {
        return;
    }
    std::vector<GameCard*> open;
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() > kOpenTag) {
            open.push_back(static_cast<GameCard*>(node));
        }
    }
    if (open.size() == 2) {
        if (open[0]->getTag() == open[1]->getTag()) {
            Utils::sharedUtils()->playSound("sfx_yes.mp3");
            ++pairsFound_;
            open[0]->setTag(kMatchedTag);
            open[1]->setTag(kMatchedTag);
        } else {
            for (GameCard* card : open) {
                card->flipCard(GameCard::kFaceDown);
                // Taking kOpenTag off restores the pair number, which makes the card tappable
                // again.
                card->setTag(card->getTag() - kOpenTag);
            }
        }
    }
    // One card that is not yet matched is enough to play on, so the game is won only when the
    // whole menu carries kMatchedTag.
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() != kMatchedTag) {
            return;
        }
    }
    endGame(1);
}

void MemoryScene::endGame(int won) {
    // Goes on only if stopRunning agrees, so a call it refuses reports nothing.
    if (!stopRunning()) {
        return;
    }
    clockRunning_ = false;
    unscheduleUpdate();
    sendResultEvent(won);
    GameScene* board = getBoard();
    if (!board || !board->isFinalGame()) {
        // An ordinary game reports its difficulty, negative when lost: difficulty 2 gives 2 or -2.
        // A missing board is treated the same way.
        reportResult(won >= 1 ? difficulty_ : -difficulty_);
        leaveScene();
        return;
    }
    // From here pairsFound_ holds the final score, no longer a number of pairs. The score is made
    // from pairs and remaining time, whatever won says.
    pairsFound_ = Match::finalGameScore(pairsFound_, static_cast<double>(timeLeft_));
    reportResult(pairsFound_);
    // Must be asked after reportResult, as the report itself can end the match.
    if (board->isMatchOver()) {
        // The report ended the match and the game-over scene is on its way in: popping now would take
        // that scene off instead, so this one stays below it.
        return;
    }
    leaveScene();
}
