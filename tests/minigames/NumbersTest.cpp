// Numbers: the zig-zag row, the copies in their slots, the ascending order with equal counts, the
// comparison with the previous tap, and the rounds by difficulty.
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/ClipNode.hpp"
#include "minigames/NumbersScene.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

#include <algorithm>
#include <numeric>
#include <set>

using namespace engine;

namespace {

// Plays the counting game through its real scene: cards are revealed one by one with some number
// of copies on them, turned back, and then tapped in ascending order of those counts. A test that
// needs known counts calls scriptDeal before start, as the deal takes its numbers from the random
// source. waitForAnswers then passes the reveal, and taps are made by place in the row. A card's
// tag is its plain place during the reveal and has kAnswerTag added once it can be answered, so
// card() is meant for the answering phase.
struct Numbers : kqtest::CardGamesTest {
    NumbersScene* game = nullptr;

    // Scripts a difficulty-1 deal: per card its character (the first), its count, and the slots its
    // copies start their search from (all from `slotStart`).
    void scriptDeal(const std::vector<int>& counts, uint32_t slotStart = 0) {
        std::vector<uint32_t> draws;
        for (int count : counts) {
            // The draws have to be queued in the order in which the game takes them, card by card.
            // A count of 3 with slot start 0 becomes 0, 2, 0, 0, 0: the character, the count less
            // one, and one start slot per copy.
            draws.push_back(0);
            draws.push_back(static_cast<uint32_t>(count - 1));
            draws.insert(draws.end(), static_cast<size_t>(count), slotStart);
        }
        h.scriptRandom(draws);
    }
    void start(int difficulty) { game = play<NumbersScene>(MinigameScene::kNumbers, difficulty); }
    // From the start of a round's play to answerable cards: one card a second, 1.5 s open.
    void waitForAnswers() { fastForward(game->getCardsPerRound() + NumbersScene::kHoldTime + 0.3); }
    GameCard* card(int place) const { return cardByTag(game, place + NumbersScene::kAnswerTag); }
    // The places of the row in ascending order of their counts.
    std::vector<int> ascending() const {
        std::vector<int> order(game->getCounts().size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts places and not counts, so the result can be tapped directly. Equal counts keep
        // their row order, which is as right as the reverse. The counts belong to the current
        // round, so this is worked out anew for the next one.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return game->getCounts()[a] < game->getCounts()[b]; });
        return order;
    }
    void tapAll(const std::vector<int>& places) {
        for (int place : places) {
            tapCard(card(place));
        }
    }
    // The copies drawn on a card (everything in its picture frame but the answer mark).
    static std::vector<Node*> copies(const GameCard* c) {
        std::vector<Node*> out;
        for (Node* node : c->getPictureFrame()->getChildren()) {
            if (node != c->getFrontMark()) {
                out.push_back(node);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(Numbers, DealsAZigZagRowFaceDownAndRevealsOneCardASecond) {
    start(3);
    ASSERT_EQ(cards(game).size(), 7u);
    for (GameCard* c : cards(game)) {
        // The remainder gives the place in either phase, whether or not kAnswerTag has been added.
        const int place = c->getTag() % NumbersScene::kAnswerTag;
        EXPECT_FLOAT_EQ(c->getPositionY(), win.height / 2 + (place % 2 == 0 ? -38 : 38));
        EXPECT_EQ(c->getPicture(), nullptr) << "the card's own picture gives way to the copies";
    }
    for (int i = 0; i < 7; ++i) {
        fastForward(1.0);
        for (GameCard* c : cards(game)) {
            // The tags are still plain places here, so after pass i the cards 0 to i are open and
            // the rest are closed.
            EXPECT_EQ(c->side, c->getTag() <= i ? GameCard::kFaceUp : GameCard::kFaceDown)
                << "at " << i + 1.25;
            EXPECT_FALSE(c->isEnabled());
        }
    }
    // Once the hold is over all cards turn back together, and that is when they get the answer tag
    // and accept taps.
    fastForward(NumbersScene::kHoldTime);
    for (GameCard* c : cards(game)) {
        EXPECT_EQ(c->side, GameCard::kFaceDown);
        EXPECT_GE(c->getTag(), NumbersScene::kAnswerTag);
        EXPECT_TRUE(c->isEnabled());
    }
}

TEST_F(Numbers, EqualCountsAreRightInEitherOrder) {
    // Places 0 and 1 both hold 3. Either order gives the counts 1, 3, 3, 5, 7, which never fall.
    for (const std::vector<int>& order : {std::vector<int>{2, 0, 1, 3, 4}, std::vector<int>{2, 1, 0, 3, 4}}) {
        scriptDeal({3, 3, 1, 5, 7});
        start(1);
        waitForAnswers();
        tapAll(order);
        EXPECT_EQ(game->getWrongAnswers(), 0) << "first tapped " << order[1];
        for (GameCard* c : cards(game)) {
            EXPECT_EQ(markOf(c), "yes");
            EXPECT_EQ(c->side, GameCard::kFaceUp);
            EXPECT_FALSE(c->isEnabled()) << "an answered card stays open";
        }
        close();
    }
}

TEST_F(Numbers, TheFirstTapOfARoundIsAlwaysRight) {
    for (int count : {8, 1, 5}) {
        scriptDeal({count, 2, 3, 4, 6});
        start(1);
        waitForAnswers();
        // A round starts with a last count of 0, below any count a card can have. That makes even
        // the 8, the highest count in the row, right as a first tap.
        EXPECT_EQ(game->getLastCount(), 0);
        tapCard(card(0));
        EXPECT_EQ(markOf(card(0)), "yes") << count;
        EXPECT_EQ(game->getWrongAnswers(), 0);
        EXPECT_EQ(game->getLastCount(), count);
        close();
    }
}

TEST_F(Numbers, AWrongTapSetsTheCountTheNextTapIsComparedWith) {
    scriptDeal({5, 2, 3, 6, 7});
    start(1);
    waitForAnswers();
    // The counts tapped are 5, 2 and 3. The 2 is wrong after 5 but still becomes the count to
    // compare with, so the 3 is right, though it is below the 5.
    tapAll({0, 1, 2});
    EXPECT_EQ(markOf(card(0)), "yes");
    EXPECT_EQ(markOf(card(1)), "no") << "2 after 5";
    EXPECT_EQ(markOf(card(2)), "yes") << "3 after the wrongly tapped 2";
    EXPECT_EQ(game->getWrongAnswers(), 1);
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 1);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 2);
}

TEST_F(Numbers, CopiesFillTheirOwnSlots) {
    // Every copy of a card starts its search at the same slot, so each must move on to a free one.
    const std::vector<int> counts{8, 1, 4, 7, 2};
    scriptDeal(counts, 5);
    start(1);
    for (GameCard* c : cards(game)) {
        const int place = c->getTag() % NumbersScene::kAnswerTag;
        const std::vector<Node*> drawn = copies(c);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(counts[place])) << "card " << place;
        const Size frame = c->getPictureFrame()->getContentSize();
        std::set<int> slots;
        for (Node* copy : drawn) {
            // Stays at -1 when the copy matches no slot centre, which the assertion below catches.
            int slot = -1;
            for (int s = 0; s < NumbersScene::kSlots; ++s) {
                const Vec2 centre = NumbersScene::slotCentre(frame, s);
                if (std::abs(copy->getPositionX() - centre.x) < 1e-3 &&
                    std::abs(copy->getPositionY() - centre.y) < 1e-3) {
                    slot = s;
                }
            }
            ASSERT_GE(slot, 0) << "a copy off the slot grid on card " << place;
            // The set drops duplicates, so two copies in one slot leave it smaller than the number
            // of copies drawn.
            slots.insert(slot);
            const Rect box = copy->getBoundingBox();
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), frame.width);
            EXPECT_GE(box.minY(), 0);
            EXPECT_LE(box.maxY(), frame.height);
            // As large as the slot allows, so that the copies can be counted on a half-size card:
            // nearly a row high (a quarter of the frame less the margins) or nearly a column wide.
            const float row = (frame.height - 20) / 4, column = (frame.width - 20) / 2;
            // One of the two sides is enough, because a picture keeps its shape and meets the
            // height limit or the width limit first.
            EXPECT_TRUE(box.size.height >= row - 6.5f || box.size.width >= column - 6.5f) << "a small copy";
            EXPECT_LE(box.size.height, row);
            EXPECT_LE(box.size.width, column);
        }
        EXPECT_EQ(slots.size(), drawn.size()) << "two copies share a slot on card " << place;
        if (counts[place] == 8) {
            EXPECT_EQ(slots.size(), 8u) << "eight copies take every slot";
        }
        if (counts[place] == 4) {
            // With every search starting at slot 5 the four copies take 5, 6 and 7, then go round
            // to 0.
            EXPECT_EQ(slots, (std::set<int>{5, 6, 7, 0})) << "the search runs forward and wraps";
        }
    }
}

TEST_F(Numbers, AscendingTapsWinAfterTheRoundsOfTheDifficulty) {
    startMatch(2);
    for (const auto& [difficulty, rounds] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 3}}) {
        // Dialogs from earlier difficulties stay on the board, so the new one is counted against
        // the number before.
        const int dialogs = resultDialogs();
        start(difficulty);
        EXPECT_EQ(game->getRounds(), rounds);
        EXPECT_EQ(game->getCardsPerRound(), difficulty + 4);
        int played = 0;
        // The limit of five ends the loop even if the game never finishes.
        while (stillShown<NumbersScene>() && played < 5) {
            EXPECT_EQ(game->getRound(), played);
            waitForAnswers();
            tapAll(ascending());
            ++played;
            // Looks 0.1 s before and 0.1 s after the settling time, so that both a round that ends
            // early and one that ends late are noticed.
            fastForward(NumbersScene::kSettleTime - 0.1);
            EXPECT_TRUE(stillShown<NumbersScene>()) << "the round settles 1 s after its last tap";
            fastForward(0.2);
        }
        EXPECT_EQ(played, rounds) << "difficulty " << difficulty;
        EXPECT_EQ(resultDialogs(), dialogs + 1);
        // The stored modifier is replaced and not added up: 1, then 2, then 3.
        EXPECT_EQ(reportedModifier(), difficulty);
    }
}

TEST_F(Numbers, ADescendingTapLosesOnceTheRoundIsFinished) {
    startMatch(2);
    scriptDeal({1, 2, 3, 4, 5});
    start(1);
    fastForward(2.0);
    // Looked up by the plain place, since the card has no answer tag during the reveal.
    tapCard(cardByTag(game, 0)); // still being shown: not answerable
    EXPECT_EQ(game->getAnswers(), 0);
    waitForAnswers();
    // The counts tapped are 5, 1, 2, 3 and 4. The 1 after 5 is the single wrong answer, because
    // the later ones are compared with the tap just before them.
    tapAll({4, 0, 1, 2, 3});
    EXPECT_EQ(game->getWrongAnswers(), 1);
    EXPECT_EQ(game->getAnswers(), 5) << "the round is played to its end";
    fastForward(NumbersScene::kSettleTime + 0.1);
    EXPECT_FALSE(stillShown<NumbersScene>()) << "no second round";
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), -1);
}

TEST_F(Numbers, Pictures) {
    const struct {
        int language;
        int difficulty;
        const char* name;
    } shots[] = {{kLanguageEnglish, 3, "numbers_en"},
                 {kLanguageArabic, 1, "numbers_ar"},
                 {kLanguageHindi, 2, "numbers_hi"}};
    for (const auto& s : shots) {
        ForceLanguage(s.language);
        start(s.difficulty);
        // All cards have been revealed by now and the hold has not run out, so the first picture
        // shows the whole row open.
        fastForward(game->getCardsPerRound() + 0.3);
        shoot(std::string(s.name) + "_reveal");
        fastForward(NumbersScene::kHoldTime);
        const std::vector<int> order = ascending();
        // Taps the two lowest counts, then the highest, then the third lowest. Unless those last
        // two counts are equal, the picture shows a wrong mark beside the right ones.
        tapAll({order[0], order[1], order.back(), order[2]});
        fastForward(0.5);
        shoot(std::string(s.name) + "_answer");
        close();
    }
}
