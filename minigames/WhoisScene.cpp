/*
 * Runs the rounds of a watch-and-remember game as a loop driven by timed actions. nextRound() is
 * the hub: it either ends the game or clears the last round, has walkParade() fill parade_ and
 * then dealAnswers() build the cards from it, and queues the curtain moves that lead to
 * openRound(). A tap reaches gamePressed(), which judges it and schedules nextRound() again.
 * prepareRun() has to set the counters before the first round, and the parade must be drawn before
 * the answers, since these are chosen against it.
 */
#include "minigames/WhoisScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"
#include "ui/BackgroundAnim.hpp"

using namespace engine;

namespace {

// A parade character starts at half size and grows to full size as it appears.
constexpr float kEntryScale = 0.5f;
// Vertical spread of the parade around the window's middle.
constexpr int kHeightSpread = 20;
constexpr int kCurtainsOpen = 1;
constexpr int kCurtainsClosed = 0;

} // namespace

Scene* WhoisScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new WhoisScene(), index, difficulty, board);
}

// round_ starts at -1 because nextRound() increments it before use, making the first round 0.
// Difficulty 2, for example, gives a parade of 4 and 3 rounds; a difficulty outside 1..3 leaves
// the lengths as they were.
void WhoisScene::prepareRun() {
    round_ = -1;
    wrongAnswers_ = 0;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        paradeLength_ = difficulty_ + 2;
        rounds_ = difficulty_ + 1;
        allowedWrongAnswers_ = 1;
    }
}

void WhoisScene::startPlay(int) {
    nextRound();
}

float WhoisScene::walkTime() const {
    return difficulty_ == 1 ? 1.7f : 1.5f;
}

// Adds up the same waits that nextRound() puts in its sequence, so the two must change together.
// At difficulty 1 this is 0.8 + 0.75 x 3 + 2 + 1 = 6.05 seconds.
float WhoisScene::answerTime() const {
    return kOpenDelay + kEntryStep * static_cast<float>(paradeLength_) + kParadeTail + kAnswerDelay;
}

GameCard* WhoisScene::getCard(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(cards_.size())) {
        return nullptr;
    }
    return cards_[static_cast<size_t>(slot)];
}

// With 10 and 11 taken, a draw of 10 tries 10, 11 and then 0. The draw itself comes back only if
// all pictures are taken, which a round can't reach: at most 5 parade pictures and 2 wrong answers
// use 7 of the 12.
int WhoisScene::firstFree(int draw, const std::vector<bool>& taken) {
    for (int n = 0; n < kPictureCount; ++n) {
        const int candidate = (draw + n) % kPictureCount;
        if (!taken[static_cast<size_t>(candidate)]) {
            return candidate;
        }
    }
    return draw;
}

void WhoisScene::nextRound() {
    getBackground()->moveCurtain(kCurtainsClosed);
    ++round_;
    // A wrong answer takes effect here, on the call after it was judged. Returning before the menu
    // is cleared leaves the last cards in place.
    if (round_ >= rounds_ || wrongAnswers_ >= allowedWrongAnswers_) {
        endGame(wrongAnswers_ == 0 ? 1 : 0);
        return;
    }
    getDescriptionLabel()->setString(LocalizedString(
        "0362",
        "Check all the characters that appear during the sequence, you need to find exactly who appeared."));
    getGameMenu()->removeAllChildren();
    // These are plain pointers to cards the menu has just let go, so they are reset together with
    // it.
    cards_ = {};
    answered_ = false;

    askedPosition_ = Utils::randVal(0, paradeLength_ - 1);
    walkParade();
    dealAnswers();

    // Long enough for the last walker to finish: at difficulty 1 it enters at 2.5 seconds and is
    // gone 0.3 + 1.7 + 0.5 later, at 5.0, while the curtains start closing at 5.05.
    const float curtainsOpen = kEntryStep * static_cast<float>(paradeLength_) + kParadeTail;
    runAction(Sequence::create({Wait::create(kOpenDelay),
                                CallFunc::create([this] { getBackground()->moveCurtain(kCurtainsOpen); }),
                                Wait::create(curtainsOpen),
                                CallFunc::create([this] { getBackground()->moveCurtain(kCurtainsClosed); }),
                                Wait::create(kAnswerDelay), CallFunc::create([this] { openRound(); })}));
}

void WhoisScene::walkParade() {
    const Size win = Director::instance().getWinSize();
    // Whole-number bounds of the two halves of the stage a character walks between.
    const int outerLeft = static_cast<int>(0.3f * win.width);
    const int middle = static_cast<int>(0.5f * win.width);
    const int outerRight = static_cast<int>(0.8f * win.width);
    const float midHeight = win.height / 2;

    std::vector<bool> used(kPictureCount, false);
    parade_.clear();
    for (int i = 0; i < paradeLength_; ++i) {
        const int picture = firstFree(Utils::randVal(0, kPictureCount - 1), used);
        used[static_cast<size_t>(picture)] = true;
        parade_.push_back(picture);
        // The debug log never tells which character will be asked while the round can be played.
        Utils::DebugFile("aaa parade %d", picture);

        // Even characters walk left to right, odd ones right to left.
        const bool rightwards = i % 2 == 0;
        const int startX =
            rightwards ? Utils::randVal(outerLeft, middle) : Utils::randVal(middle, outerRight);
        const int endX = rightwards ? Utils::randVal(middle, outerRight) : Utils::randVal(outerLeft, middle);
        // Both heights are drawn separately, so a path can slope by up to 40 units.
        const float startY = midHeight + static_cast<float>(Utils::randVal(-kHeightSpread, kHeightSpread));
        const float endY = midHeight + static_cast<float>(Utils::randVal(-kHeightSpread, kHeightSpread));

        auto* walker =
            MenuItemSprite::create(Sprite::create(kq::art::kWhoisPictures[static_cast<size_t>(picture)]));
        walker->setEnabled(false);
        walker->setTag(i);
        walker->setAnchorPoint({0.5f, 0.5f});
        walker->setScale(kEntryScale);
        walker->setOpacity(0);
        walker->setPosition(static_cast<float>(startX), startY);
        getGameMenu()->addChild(walker);
        // Entries are closer together than a walk is long, so several characters share the stage.
        // Each removes itself at the end of its walk.
        walker->runAction(Sequence::create(
            {Wait::create(kFirstEntry + kEntryStep * static_cast<float>(i)),
             Spawn::create({FadeIn::create(kAppearTime), ScaleTo::create(kAppearTime, 1.0f)}),
             CallFunc::create([this] { playSound("sfx_whois.mp3"); }),
             MoveTo::create(walkTime(), {static_cast<float>(endX), endY}), FadeOut::create(kVanishTime),
             RemoveSelf::create()}));
    }
}

void WhoisScene::dealAnswers() {
    const Size win = Director::instance().getWinSize();
    rightSlot_ = Utils::randVal(0, 2);

    // Starting with the whole parade marked as taken keeps the wrong cards from showing anyone who
    // walked; marking each wrong pick as well keeps the two wrong cards different.
    std::vector<bool> taken(kPictureCount, false);
    for (int picture : parade_) {
        taken[static_cast<size_t>(picture)] = true;
    }
    for (int j = 0; j < 3; ++j) {
        int picture = parade_[static_cast<size_t>(askedPosition_)];
        if (j != rightSlot_) {
            picture = firstFree(Utils::randVal(0, kPictureCount - 1), taken);
            taken[static_cast<size_t>(picture)] = true;
        }
        answerPictures_[static_cast<size_t>(j)] = picture;

        GameCard* card = GameCard::createGameCard(
            GameCard::kBig, kq::art::kWhoisPictures[static_cast<size_t>(picture)], GameCard::kFaceDown);
        card->setCallback([this, card, j](Node*) { gamePressed(card, j); });
        card->setAnchorPoint({0, 0.5f});
        // The anchor is on the left edge, so this centres three steps of 220: in a window 960 wide
        // the cards start at 150, 370 and 590.
        card->setPosition(static_cast<float>(j) * kCardStep + (win.width - 3 * kCardStep) / 2,
                          win.height / 2);
        card->setTag(j == rightSlot_ ? kRightTag : kWrongTag);
        // The cards are dealt while the parade is still to come, so they stay hidden and
        // untappable until openRound().
        card->setVisible(false);
        card->setEnabled(false);
        getGameMenu()->addChild(card);
        cards_[static_cast<size_t>(j)] = card;
    }
}

void WhoisScene::openRound() {
    for (GameCard* card : cards_) {
        card->setVisible(true);
        card->setEnabled(true);
        card->flipCard(GameCard::kFaceUp);
    }
    getDescriptionLabel()->setString(LocalizedString("0363", "Tap the card that appeared"));
    getBackground()->moveCurtain(kCurtainsOpen);
}

void WhoisScene::gamePressed(GameCard* card, int slot) {
    if (answered_ || !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // Told only once the answer is given.
    Utils::DebugFile("aaa pressed %d, the right card was %d", slot + 1, rightSlot_ + 1);
    // The round is judged once: later taps would schedule extra rounds and end the game early.
    answered_ = true;
    for (GameCard* c : cards_) {
        c->setEnabled(false);
    }
    if (card->getTag() == kWrongTag) {
        ++wrongAnswers_;
        card->showAnswerMark(false);
        playSound("sfx_no.mp3");
    } else {
        playSound("sfx_yes.mp3");
    }
    // The right card is marked after either answer, so a wrong tap also reveals the solution
    // during the wait before nextRound().
    cards_[static_cast<size_t>(rightSlot_)]->showAnswerMark(true);
    runAction(Sequence::create({Wait::create(kJudgeDelay), CallFunc::create([this] { nextRound(); })}));
}
