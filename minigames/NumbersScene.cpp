/*
 * Plays rounds in which cards show several copies of a character, turn face down and must be
 * tapped in ascending order of their copies. nextRound deals; startPlay uncovers the cards one by
 * one; once all are open, uncoverCard holds them and updateCards opens them to taps; the last tap
 * in cardPressed leads back to nextRound, which deals again or ends the game. A card's tag carries
 * its phase: below kAnswerTag it is being shown, from kAnswerTag on it can be answered.
 */
#include "minigames/NumbersScene.hpp"

#include "core/ArtCatalog.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/GameCard.hpp"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

struct NumbersParameters {
    int cards;
    int rounds;
    int characters; // the first this many of the five pictures are in play
};
// By difficulty 1..3.
constexpr NumbersParameters kParameters[] = {{5, 2, 3}, {6, 3, 4}, {7, 3, 5}};

constexpr float kCardScale = 0.5f;
// Distance between neighbouring cards; the zig-zag's offset from the window's middle.
constexpr float kSpacing = 110;
constexpr float kZigZag = 38;
// Margin of the slot grid in the frame, and what a copy leaves free of its slot's width and height.
constexpr float kSlotMargin = 20;
constexpr float kCopyGap = 6;
constexpr int kSlotColumns = 2;
constexpr int kSlotRows = 4;

} // namespace

Scene* NumbersScene::createScene(int index, int difficulty, GameScene* board) {
    return createSceneWith(new NumbersScene(), index, difficulty, board);
}

void NumbersScene::prepareRun() {
    wrongAnswers_ = 0;
    // nextRound adds one before it deals, so -1 makes the first round 0.
    round_ = -1;
    // One wrong tap loses the game, but the round is still played to its last card, since only
    // nextRound looks at this limit.
    allowedWrongAnswers_ = 1;
    if (difficulty_ >= 1 && difficulty_ <= 3) {
        const NumbersParameters& p = kParameters[difficulty_ - 1];
        cards_ = p.cards;
        rounds_ = p.rounds;
        characters_ = p.characters;
    }
}

void NumbersScene::prepareFirstRound() {
    nextRound();
}

Vec2 NumbersScene::slotCentre(Size frame, int slot) {
    // The slots are laid out on the picture frame the copies are drawn into, so the grid is centred
    // on what the card shows.
    const float column = (frame.width - kSlotMargin) / kSlotColumns;
    const float row = (frame.height - kSlotMargin) / kSlotRows;
    // Slots run left to right, row by row from the lowest y. In a 220 x 320 frame a column is 100
    // and a row 75, so slot 5 (column 1, row 2) lies at 160, 197.5. The 1.5 is half of kSlotRows -
    // 1 and must change with it.
    return {frame.width / 2 - column / 2 + column * static_cast<float>(slot % kSlotColumns),
            frame.height / 2 - 1.5f * row + row * static_cast<float>(slot / kSlotColumns)};
}

void NumbersScene::drawCopies(GameCard* card, const char* picture, int count) {
    ClipNode* frame = card->getPictureFrame();
    const Size size = frame->getContentSize();
    // Each copy is as large as its slot allows: the figures are taller than wide, so a copy fills its
    // row's height (a child counts them on a half-size card) and keeps clear of its neighbours.
    const float copyWidth = (size.width - kSlotMargin) / kSlotColumns - kCopyGap;
    const float copyHeight = (size.height - kSlotMargin) / kSlotRows - kCopyGap;
    std::array<bool, kSlots> used{};
    // The drawing stops at kSlots but the count the player is judged by does not, so kMaxCount
    // must not exceed kSlots. The same bound leaves the search below a free slot to find.
    for (int i = 0; i < count && i < kSlots; ++i) {
        int slot = Utils::randVal(0, kSlots - 1);
        while (used[static_cast<size_t>(slot)]) {
            slot = (slot + 1) % kSlots;
        }
        used[static_cast<size_t>(slot)] = true;
        Sprite* copy = Sprite::create(picture);
        const Size picture = copy->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // In a 94 x 69 space a 100 x 150 picture gets min(0.94, 0.46) = 0.46: the height
            // decides and the proportions stay.
            copy->setScale(std::min(copyWidth / picture.width, copyHeight / picture.height));
        }
        copy->setAnchorPoint({0.5f, 0.5f});
        copy->setPosition(slotCentre(size, slot));
        frame->addChild(copy, 1);
    }
}

void NumbersScene::nextRound() {
    answers_ = 0;
    lastCount_ = 0;
    ++round_;
    // With two rounds, round_ is 0 and 1 during play and the game ends here at 2, or earlier after
    // a round with a mistake.
    if (round_ >= rounds_ || wrongAnswers_ >= allowedWrongAnswers_) {
        endGame(wrongAnswers_ == 0 ? 1 : 0);
        return;
    }

    Menu* menu = getGameMenu();
    menu->removeAllChildren();
    const Size win = Director::instance().getWinSize();
    counts_.assign(static_cast<size_t>(cards_), 0);
    for (int i = 0; i < cards_; ++i) {
        const char* picture =
            kq::art::kNumbersPictures[static_cast<size_t>(Utils::randVal(0, characters_ - 1))];
        const int count = Utils::randVal(1, kMaxCount);
        counts_[static_cast<size_t>(i)] = count;
        GameCard* card = GameCard::createGameCard(GameCard::kBig, picture, GameCard::kFaceDown);
        card->setCallback([this, card, count](Node*) { cardPressed(card, count); });
        card->setScale(kCardScale);
        card->setAnchorPoint({0.5f, 0.5f});
        card->setTag(i);
        // Centres the row: five cards in a 960-wide window start at (960 - 550 + 110) / 2 = 260
        // and end at 700, evenly around 480.
        card->setPosition(static_cast<float>(i) * kSpacing + (win.width - cards_ * kSpacing + kSpacing) / 2,
                          win.height / 2 + (i % 2 == 0 ? -kZigZag : kZigZag));
        card->setEnabled(false);
        card->removePicture();
        drawCopies(card, picture, count);
        menu->addChild(card);
    }

    // Round 0 waits for the intro to call startGame; later rounds have no intro and start
    // themselves. The 0 is harmless, as startPlay ignores it and difficulty_ is untouched.
    if (round_ > 0) {
        startGame(0);
    }
}

void NumbersScene::startPlay(int) {
    GameCard::uncoverInTurn(getGameMenu(), kAnswerTag,
                            [this](GameCard* card, int position) { uncoverCard(card, position); });
}

void NumbersScene::uncoverCard(GameCard* card, int) {
    card->flipCard(GameCard::kFaceUp);
    int shown = 0;
    int faceUp = 0;
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() < kAnswerTag) {
            ++shown;
            faceUp += static_cast<GameCard*>(node)->side == GameCard::kFaceUp;
        }
    }
    // With five cards, the first four calls return here and the fifth starts the hold for all of
    // them.
    if (faceUp < shown) {
        return;
    }
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() >= kAnswerTag) {
            continue;
        }
        auto* shownCard = static_cast<GameCard*>(node);
        shownCard->runAction(Sequence::create({Wait::create(kHoldTime), CallFunc::create([this, shownCard] {
                                                   shownCard->flipCard(GameCard::kFaceDown);
                                                   // The first card's callback already readies every
                                                   // card; for the others updateCards finds no tag
                                                   // below kAnswerTag left.
                                                   updateCards();
                                               })}));
    }
}

void NumbersScene::updateCards() {
    for (Node* node : getGameMenu()->getChildren()) {
        if (node->getTag() >= kAnswerTag) {
            continue;
        }
        auto* card = static_cast<GameCard*>(node);
        card->flipCard(GameCard::kFaceDown);
        // The raised tag lets cardPressed accept the card and keeps a repeated updateCards from
        // turning or enabling it again.
        card->setTag(card->getTag() + kAnswerTag);
        card->setEnabled(true);
    }
}

void NumbersScene::cardPressed(GameCard* card, int count) {
    if (!Utils::sharedUtils()->clickDelayer() || card->getTag() < kAnswerTag) {
        return;
    }
    // Equal counts are right in either order. Tapping 2, 5, 3, 4 gives one mistake: 3 is below 5,
    // while 4 is compared with 3. The first tap is right whatever the card, since lastCount_
    // starts at 0.
    const bool right = count >= lastCount_;
    if (right) {
        Utils::sharedUtils()->playSound("sfx_yes.mp3");
    } else {
        ++wrongAnswers_;
        Utils::sharedUtils()->playSound("sfx_no.mp3");
    }
    card->showAnswerMark(right);
    card->flipCard(GameCard::kFaceUp);
    card->setEnabled(false);

    // The next card is compared with this one, even after a wrong tap.
    lastCount_ = count;
    ++answers_;
    if (answers_ < cards_) {
        updateCards();
        return;
    }
    // Runs on the scene and not on the card, because nextRound may remove the cards; the wait
    // leaves the last answer mark visible until then.
    runAction(Sequence::create({Wait::create(kSettleTime), CallFunc::create([this] { nextRound(); })}));
}
