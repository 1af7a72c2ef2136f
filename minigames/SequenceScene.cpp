/*
 * Runs a memory game in which a row of pictures is shown, hidden and then asked for one position
 * at a time. Set-up loads the difficulty's parameters and nextRound deals both rows disabled;
 * startPlay then has the sequence cards turned up through uncoverCard, and the last of them
 * schedules updateCards, which opens the answer row. From there cardPressed drives the round: it
 * judges a tap, moves to another position and either refreshes the table or schedules nextRound.
 * The bit mask remaining_ and the position expected_ are shared by these steps and must change
 * together, the mask first.
 */
#include "minigames/SequenceScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Motion.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"

#include <vector>

using namespace engine;

namespace {

enum class Order { Forward, Reverse, Random };

struct SequenceParameters {
    const char* titleKey;
    const char* title;
    const char* descriptionKey;
    const char* description;
    int length;
    int pictures; // the first this many of the seven pictures are in play
    Order order;
};
// By difficulty 1..3.
constexpr SequenceParameters kParameters[] = {
    {"0305", "SEQUENCE", "0360", "Remember the card sequence and repeat it.", 3, 5, Order::Forward},
    {"0311", "REVERSE", "0361", "Remember the card sequence and repeat it in reverse order.", 4, 6,
     Order::Reverse},
    {"0312", "RANDOM", "0370", "Remember the card sequence and repeat it.", 5, 7, Order::Random},
};

constexpr float kCardScale = 0.5f;
// Distance between neighbouring cards of a row.
constexpr float kSpacing = 110;
// Rows' heights from the window's middle.
constexpr float kSequenceRise = 95;
constexpr float kAnswerDrop = 190;
constexpr float kArrowScale = 0.7f;
// The arrow picture points down; turned over it points up at its card.
constexpr float kArrowRotation = 180;
// Blinks once a second, for longer than any player takes to answer.
constexpr float kBlinkTime = 100;
constexpr int kBlinks = 100;

// A difficulty outside 1..3 falls back to Forward, which fits prepareRun leaving the length and
// picture count untouched in that case.
Order orderOf(int difficulty) {
    return difficulty >= 1 && difficulty <= 3 ? kParameters[difficulty - 1].order : Order::Forward;
}

} // namespace

Scene* SequenceScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new SequenceScene(), index, difficulty, board);
}

void SequenceScene::prepareRun() {
    // nextRound increments before it tests, so -1 makes the first deal round 0.
    round_ = -1;
    wrongAnswers_ = 0;
    allowedWrongAnswers_ = 1;
    rounds_ = 2;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        const SequenceParameters& p = kParameters[difficulty_ - 1];
        length_ = p.length;
        pictureCount_ = p.pictures;
        // The intro takes the frame's texts next, so it shows REVERSE and RANDOM too.
        getTitleLabel()->setString(LocalizedString(p.titleKey, p.title));
        getDescriptionLabel()->setString(LocalizedString(p.descriptionKey, p.description));
    }
    // Created once and added to the scene, not to the game menu, so the removeAllChildren call in
    // nextRound does not take it away and the pointer stays usable from round to round.
    if (!arrow_) {
        arrow_ = Sprite::create("card_arrow.png");
        arrow_->setAnchorPoint({0.5f, 0.5f});
        arrow_->setRotation(kArrowRotation);
        arrow_->setScale(kArrowScale);
        arrow_->setVisible(false);
        addChild(arrow_);
    }
}

void SequenceScene::prepareFirstRound() {
    nextRound();
}

GameCard* SequenceScene::addCard(int picture, int tag, int column, int count, float y) {
    const Size win = Director::instance().getWinSize();
    GameCard* card = GameCard::createGameCard(
        GameCard::kBig, kq::art::kSequencePictures[static_cast<size_t>(picture)], GameCard::kFaceDown);
    card->setScale(kCardScale);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setTag(tag);
    // Centres a row of any length on the window. With three cards the columns land at the middle
    // minus 110, the middle, and the middle plus 110.
    card->setPosition(static_cast<float>(column) * kSpacing + (win.width - count * kSpacing + kSpacing) / 2,
                      y);
    // Cards start disabled so that nothing can be tapped during the reveal; updateCards enables
    // the answer cards only.
    card->setEnabled(false);
    getGameMenu()->addChild(card);
    return card;
}

void SequenceScene::nextRound() {
    switch (orderOf(difficulty_)) {
    case Order::Forward:
        expected_ = 0;
        break;
    case Order::Reverse:
        expected_ = length_ - 1;
        break;
    case Order::Random:
        expected_ = Utils::randVal(0, length_ - 1);
        break;
    }

    ++round_;
    // With two rounds, calls that bring round_ to 0 and 1 deal, and the one that brings it to 2
    // ends the game. A single wrong answer ends it one call earlier, after round 0 has been
    // answered in full.
    if (round_ >= rounds_ || wrongAnswers_ >= allowedWrongAnswers_) {
        endGame(wrongAnswers_ == 0 ? 1 : 0);
        return;
    }

    // The arrow is outside the menu, so clearing the cards does not hide it or stop its blinking.
    arrow_->stopAllActions();
    arrow_->setVisible(false);
    getGameMenu()->removeAllChildren();

    const float middle = Director::instance().getWinSize().height / 2;
    remaining_ = 0;
    for (int i = 0; i < length_; ++i) {
        // Each position is drawn independently, so a picture may occur more than once in a
        // sequence.
        sequence_[static_cast<size_t>(i)] = Utils::randVal(0, pictureCount_ - 1);
        // After the loop the lowest length_ bits are set: a length of 3 gives binary 111, or 7.
        remaining_ |= 1u << i;
        addCard(sequence_[static_cast<size_t>(i)], i, i, length_, middle + kSequenceRise);
    }
    for (int i = 0; i < pictureCount_; ++i) {
        GameCard* card = addCard(i, kAnswerTag + i, i, pictureCount_, middle - kAnswerDrop);
        // The answer value is the picture index, the same kind of number that sequence_ holds, so
        // cardPressed can compare them directly.
        card->setCallback([this, card, i](Node*) { cardPressed(card, i); });
    }

    if (round_ > 0) {
        startGame(0);
    }
}

void SequenceScene::startPlay(int) {
    GameCard::uncoverInTurn(getGameMenu(), kAnswerTag,
                            [this](GameCard* card, int position) { uncoverCard(card, position); });
}

void SequenceScene::uncoverCard(GameCard* card, int) {
    // The flip comes before the count below, so the card just turned is included and the last one
    // triggers the closing step.
    card->flipCard(GameCard::kFaceUp);
    std::vector<GameCard*> row;
    int faceUp = 0;
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() < kAnswerTag) {
            auto* sequenceCard = static_cast<GameCard*>(node);
            row.push_back(sequenceCard);
            faceUp += sequenceCard->side == GameCard::kFaceUp;
        }
    }
    if (faceUp < length_) {
        return;
    }
    for (GameCard* sequenceCard : row) {
        // Hidden before the row turns back, so that no card shows a question mark until
        // updateCards picks the one being asked.
        sequenceCard->getBackMark()->setVisible(false);
        sequenceCard->runAction(Sequence::create({Wait::create(kHoldTime), CallFunc::create([sequenceCard] {
                                                      sequenceCard->flipCard(GameCard::kFaceDown);
                                                  })}));
    }
    // The answer row opens in the same step as the row turns back.
    runAction(Sequence::create({Wait::create(kHoldTime), CallFunc::create([this] { updateCards(); })}));
}

// Runs once when the answer row opens and again after each answer except the last of a round, so
// it must cope with cards that are already open.
void SequenceScene::updateCards() {
    for (Node* node : getGameMenu()->getChildren()) {
        auto* card = static_cast<GameCard*>(node);
        if (card->getTag() >= kAnswerTag) {
            card->flipCard(GameCard::kFaceUp);
            card->setEnabled(true);
            continue;
        }
        Sprite* mark = card->getBackMark();
        mark->stopAllActions();
        if (card->getTag() != expected_) {
            mark->setVisible(false);
            continue;
        }
        mark->setSpriteFrame("card_question.png");
        mark->setVisible(true);
        // Ends the blinking begun for the previous position, which would otherwise run on beside
        // the new one.
        arrow_->stopAllActions();
        arrow_->setPosition(card->getPositionX(), card->getPositionY() - kArrowDrop);
        arrow_->setVisible(true);
        if (!Motion::isCalm()) {
            arrow_->runAction(Blink::create(kBlinkTime, kBlinks));
        }
    }
}

// Expects the answered position's bit to be cleared already. The empty-mask test comes first, so
// Forward never steps past the last position, and Reverse on four cards gives 3, 2, 1, 0 and then
// -1.
int SequenceScene::nextPosition(int answered) const {
    if (remaining_ == 0) {
        return -1;
    }
    switch (orderOf(difficulty_)) {
    case Order::Forward:
        return answered + 1;
    case Order::Reverse:
        return answered - 1;
    case Order::Random:
        break;
    }
    // The first unanswered position after a drawn one, wrapping; the drawn one itself comes last.
    const int drawn = Utils::randVal(0, length_ - 1);
    // With five cards, positions 1 and 4 open and 2 drawn, step 1 tries 3, which is answered, and
    // step 2 returns 4. Going up to length_ inclusive brings the search back to the drawn position
    // itself.
    for (int step = 1; step <= length_; ++step) {
        const int position = (drawn + step) % length_;
        if (remaining_ & (1u << position)) {
            return position;
        }
    }
    return -1;
}

void SequenceScene::cardPressed(GameCard* card, int answer) {
    if (!Utils::sharedUtils()->clickDelayer() || card->getTag() < kAnswerTag) {
        return;
    }
    // Once the round is answered, nothing more is judged until the next round is dealt.
    if (expected_ < 0 || expected_ >= length_ || !(remaining_ & (1u << expected_))) {
        return;
    }
    // Compares pictures, not cards, so one answer card can be right for several positions and
    // stays enabled after use.
    const bool right = answer == sequence_[static_cast<size_t>(expected_)];
    if (right) {
        Utils::sharedUtils()->playSound("sfx_yes.mp3");
    } else {
        ++wrongAnswers_;
        Utils::sharedUtils()->playSound("sfx_no.mp3");
    }
    if (auto* asked = static_cast<GameCard*>(getGameMenu()->getChildByTag(expected_))) {
        asked->showAnswerMark(right);
        asked->flipCard(GameCard::kFaceUp);
    }

    // Clearing the bit before nextPosition keeps the random order from choosing this position
    // again and lets the last answer yield -1.
    remaining_ &= ~(1u << expected_);
    expected_ = nextPosition(expected_);
    if (remaining_ != 0) {
        updateCards();
        return;
    }
    // The pause leaves the last opened card in view; the empty mask makes further taps do nothing
    // meanwhile.
    runAction(Sequence::create({Wait::create(kHoldTime), CallFunc::create([this] { nextRound(); })}));
}
