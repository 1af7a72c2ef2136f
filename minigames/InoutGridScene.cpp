/*
 * Deals a grid of cards, schedules its shuffling and judges the player's picks, leaving the move
 * itself and the tags to the derived game. nextRound deals, startPlay queues the preview, the
 * moves drawn in advance and openRound as timed actions, and gamePressed then takes taps until
 * finishRound reveals what is left and calls nextRound again, which ends the game. A card's mark
 * decides whether a pick is right. firstSought_ and secondSought_ hold dealt cells, steer the draw
 * of moves and afterwards serve as the count of picks still due.
 */
#include "minigames/InoutGridScene.hpp"

#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"

using namespace engine;

namespace {

struct GridParameters {
    int side; // rows = columns
    int sought;
};
// By difficulty 1..3; each plays 5 moves per difficulty step.
constexpr GridParameters kParameters[] = {{3, 1}, {4, 2}, {4, 2}};
constexpr int kMovesPerDifficulty = 5;

constexpr float kCardScale = 0.5f;

} // namespace

// A difficulty outside 1..3 leaves grid, sought count and moves as they were, at first 3 x 3, one
// card and 5 moves. round_ starts at -1 because nextRound increments it before testing it.
void InoutGridScene::prepareRun() {
    round_ = -1;
    wrongPicks_ = 0;
    rounds_ = 1;
    allowedWrongPicks_ = 1;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        const GridParameters& p = kParameters[difficulty_ - 1];
        rows_ = columns_ = p.side;
        sought_ = p.sought;
        moves_ = kMovesPerDifficulty * difficulty_;
    }
    if (sought_ == 1) {
        getDescriptionLabel()->setString(LocalizedString(look_.soloDescriptionKey, look_.soloDescription));
    }
}

void InoutGridScene::prepareFirstRound() {
    nextRound();
}

// Columns are centred on the window: with 3 columns, column 0 lies at half the width minus 120 and
// column 1 on the middle. Rows get no extra half cell, so with 3 rows they lie at -180, -60 and
// +60 from half the height.
Vec2 InoutGridScene::cellPosition(int column, int row) const {
    const Size win = Director::instance().getWinSize();
    return {(win.width - static_cast<float>(columns_) * kCell + kCell) / 2 +
                static_cast<float>(column) * kCell,
            (win.height - static_cast<float>(rows_) * kCell) / 2 + static_cast<float>(row) * kCell};
}

GameCard* InoutGridScene::addCard(const std::string& picture, int side, int tag, int mark) {
    GameCard* card = GameCard::createGameCard(GameCard::kSmall, picture, side);
    card->setCallback([this, card, tag](Node*) { gamePressed(card, tag); });
    card->setScale(kCardScale);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setTag(tag);
    card->mark = mark;
    // Stays disabled until openRound, so cards that a move adds during play cannot be tapped early
    // either.
    card->setEnabled(false);
    getGameMenu()->addChild(card);
    return card;
}

void InoutGridScene::nextRound() {
    ++round_;
    // With one round, the first call gets round_ 0 and deals; the call after the reveal gets 1 and
    // ends the game, won only without a wrong pick.
    if (round_ >= rounds_ || wrongPicks_ >= allowedWrongPicks_) {
        endGame(wrongPicks_ == 0 ? 1 : 0);
        return;
    }

    getGameMenu()->removeAllChildren();
    const int n = rows_ * columns_;
    firstSought_ = Utils::randVal(0, n - 1);
    secondSought_ = firstSought_;
    // With one sought card both cells stay equal, which picksLeft reads as a single pick. With
    // two, the draw repeats until the cells differ.
    while (sought_ > 1 && secondSought_ == firstSought_) {
        secondSought_ = Utils::randVal(0, n - 1);
    }
    for (int i = 0; i < n; ++i) {
        const bool first = i == firstSought_;
        const bool second = !first && i == secondSought_;
        const char* picture = first ? look_.firstPicture : second ? look_.secondPicture : look_.otherPicture;
        GameCard* card = addCard(picture, GameCard::kFaceDown, dealTag(i), first || second ? 1 : 0);
        card->setPosition(cellPosition(columnOf(i), rowOf(i)));
    }
}

void InoutGridScene::startPlay(int) {
    for (Node* node : getGameMenu()->getChildren()) {
        auto* card = static_cast<GameCard*>(node);
        card->runAction(Sequence::create({
            Wait::create(kPreviewAt),
            CallFunc::create([card] { card->flipCard(GameCard::kFaceUp); }),
            Wait::create(kPreviewTime),
            CallFunc::create([card] { card->flipCard(GameCard::kFaceDown); }),
        }));
    }

    // Every move is drawn now. Draws past the cell count always go through a sought card's dealt
    // cell, so the sought cards are moved more often than the others.
    const int n = rows_ * columns_;
    drawnMoves_.clear();
    for (int i = 0; i < moves_; ++i) {
        // On a 3 x 3 grid the draw is 0..18: 0..8 name a cell directly, the even values from 10 to
        // 18 give the first sought card's cell and the odd ones from 9 to 17 the second's.
        const int v = Utils::randVal(0, 2 * n);
        const int subject = v < n ? v : v % 2 == 0 ? firstSought_ : secondSought_;
        const bool horizontal = Utils::randVal(0, 1) == 0;
        const int sign = Utils::randVal(0, 1) == 0 ? 1 : -1;
        drawnMoves_.push_back({subject, horizontal ? sign : 0, horizontal ? 0 : sign});
    }

    std::vector<FiniteAction*> steps{Wait::create(kFirstMoveAt)};
    for (const Move& move : drawnMoves_) {
        steps.push_back(
            CallFunc::create([this, move] { swapCards(move.subject, move.columnStep, move.rowStep); }));
        // The wait after the last move also counts, so the last cards come to rest before
        // openRound enables them.
        steps.push_back(Wait::create(look_.moveInterval));
    }
    steps.push_back(CallFunc::create([this] { openRound(); }));
    runAction(Sequence::create(steps));
}

float InoutGridScene::answerTime() const {
    // With 5 moves 1.5 s apart this gives 2.5 + 7.5 = 10 s, the moment the sequence in startPlay
    // reaches openRound.
    return kFirstMoveAt + look_.moveInterval * static_cast<float>(moves_);
}

void InoutGridScene::openRound() {
    for (Node* node : getGameMenu()->getChildren()) {
        static_cast<GameCard*>(node)->setEnabled(true);
    }
    getDescriptionLabel()->setString(sought_ == 1 ? LocalizedString(look_.soloFindKey, look_.soloFind)
                                                  : LocalizedString(look_.findKey, look_.find));
}

// Cells 5 and 9 mean two picks, -1 and 9 one, -1 and -1 none. A single sought card has 5 and 5,
// hence one.
int InoutGridScene::picksLeft() const {
    if (firstSought_ < 0 && secondSought_ < 0) {
        return 0;
    }
    return firstSought_ == secondSought_ || firstSought_ < 0 ? 1 : 2;
}

void InoutGridScene::gamePressed(GameCard* card, int) {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // A card that is already open has been picked: picking it again would count one sought card
    // twice. Once the expected picks are made the reveal is on and nothing more is judged.
    if (card->side == GameCard::kFaceUp || picksLeft() == 0) {
        return;
    }
    const bool right = card->mark == 1;
    if (right) {
        Utils::sharedUtils()->playSound("sfx_yes.mp3");
    } else {
        Utils::sharedUtils()->playSound("sfx_no.mp3");
        ++wrongPicks_;
    }
    card->showAnswerMark(right);
    card->flipCard(GameCard::kFaceUp);

    if (picksLeft() == 1) {
        firstSought_ = secondSought_ = -1;
        finishRound();
        return;
    }
    // Uses up one pick whether it was right or wrong; the field no longer tells which sought card
    // was found.
    firstSought_ = -1;
    getDescriptionLabel()->setString(LocalizedString(look_.oneMoreKey, look_.oneMore));
}

void InoutGridScene::finishRound() {
    for (Node* node : getGameMenu()->getChildren()) {
        auto* card = static_cast<GameCard*>(node);
        if (card->mark == 1 && card->side == GameCard::kFaceDown) {
            card->showAnswerMark(true);
            card->flipCard(GameCard::kFaceUp);
        }
    }
    runAction(Sequence::create({Wait::create(kRevealTime), CallFunc::create([this] { nextRound(); })}));
}
