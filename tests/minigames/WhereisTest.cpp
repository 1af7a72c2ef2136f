// Where Is: swaps of neighbours that turn back at the edges, the drawing of the swaps, and the picks.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/text/Label.hpp"
#include "minigames/WhereisScene.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

#include <set>

using namespace engine;

namespace {

// Plays the Where Is scene frame by frame or by direct calls and checks which card sits in which
// cell, where it is drawn and what the game reports. A card keeps its tag while swaps change its
// cell, so identity goes by tag and place by cellOf(). The two swap tests open the scene
// themselves and call swapCards(), while the others go through start(); either way game must be
// set before the other helpers run, as they read it. Tests of picks wait out answerTime() before
// they tap.
struct Whereis : kqtest::CardGamesTest {
    WhereisScene* game = nullptr;

    void start(int difficulty) { game = play<WhereisScene>(MinigameScene::kWhereis, difficulty); }
    int cellCount() const { return game->getRows() * game->getColumns(); }
    // The tag of the card in a cell now.
    int tagIn(int cell) const {
        // Tags run from 0 to cellCount() - 1; when no card reports the cell, the result is -1.
        for (int t = 0; t < cellCount(); ++t) {
            if (game->cellOf(t) == cell) {
                return t;
            }
        }
        return -1;
    }
    std::vector<GameCard*> cardsMarked(int mark) const {
        std::vector<GameCard*> out;
        for (GameCard* card : cards(game)) {
            if (card->mark == mark) {
                out.push_back(card);
            }
        }
        return out;
    }
    // Searches by picture rather than by mark, so a test can check the two against each other;
    // null when no card shows Mungo.
    GameCard* mungo() const {
        for (GameCard* card : cards(game)) {
            if (shows(card->getPicture(), kq::art::kWhereisMungo)) {
                return card;
            }
        }
        return nullptr;
    }
    void waitForAnswer() { fastForward(game->answerTime()); }
};

} // namespace

TEST_F(Whereis, ASwapTowardsTheOutsideTurnsBackAtTheEdge) {
    // On the 3 x 3 grid (cells 0..8, row 0 at the bottom): from the card in a cell, a step, and the
    // cell it swaps with.
    struct Case {
        // dc steps along columns and dr along rows, with cell = row * 3 + column. From cell 0 a dr
        // of -1 would leave the grid, so it is turned to +1 and the swap is with cell 3.
        int cell, dc, dr, target;
    };
    const Case cases[] = {
        {0, 0, -1, 3}, {0, -1, 0, 1}, {8, 0, +1, 5}, {8, +1, 0, 7}, // corners turn back
        {2, +1, 0, 1}, {6, 0, +1, 3}, {4, 0, -1, 1}, {4, +1, 0, 5}, // an edge, and the middle
    };
    open(WhereisScene::createScene(MinigameScene::kWhereis, 1, nullptr));
    game = h.find<WhereisScene>();
    for (const Case& c : cases) {
        // Looked up anew for each case, because the swaps of earlier cases have already moved
        // cards to other cells.
        const int moving = tagIn(c.cell);
        const int other = tagIn(c.target);
        const int sounds = timesPlayed("sfx_basket.mp3");
        game->swapCards(moving, c.dc, c.dr);
        // The cells change as soon as swapCards() is called; the cards reach their new places only
        // once the move time is over.
        EXPECT_EQ(game->cellOf(moving), c.target)
            << "from " << c.cell << " by (" << c.dc << ", " << c.dr << ")";
        EXPECT_EQ(game->cellOf(other), c.cell);
        EXPECT_EQ(timesPlayed("sfx_basket.mp3"), sounds + 1);
        // The extra 0.05 s lets the move finish, so the positions can be compared exactly and the
        // next case starts from cards at rest.
        fastForward(WhereisScene::kMoveTime + 0.05);
        for (int t : {moving, other}) {
            const int cell = game->cellOf(t);
            EXPECT_EQ(cardByTag(game, t)->getPosition(),
                      game->cellPosition(game->columnOf(cell), game->rowOf(cell)));
        }
    }
}

TEST_F(Whereis, SwappedCardsPassEachOtherOnCurves) {
    open(WhereisScene::createScene(MinigameScene::kWhereis, 1, nullptr));
    game = h.find<WhereisScene>();
    struct Case {
        int dc, dr;
        Vec2 movingBend; // the side the moving card bends to
    };
    for (const Case c : {Case{+1, 0, {0, 1}}, Case{0, +1, {1, 0}}}) {
        GameCard* moving = cardByTag(game, tagIn(4));
        GameCard* other = cardByTag(game, tagIn(game->cellIndex(1 + c.dc, 1 + c.dr)));
        // Taken before the swap, while both cards are at rest. At half time the two inner control
        // points of a cubic weigh 3/8 each, so a shift of 50 gives 0.75 * 50 = 37.5; the products
        // with movingBend below keep just that sideways part, positive for the moving card and
        // negative for the other.
        const Vec2 middle = (moving->getPosition() + other->getPosition()) / 2;
        game->swapCards(moving->getTag(), c.dc, c.dr);
        fastForward(WhereisScene::kMoveTime / 2);
        const Vec2 movingOff = moving->getPosition() - middle;
        const Vec2 otherOff = other->getPosition() - middle;
        // Half way along, a cubic whose control points are shifted 50 sideways is 37.5 off the line.
        EXPECT_NEAR(movingOff.x * c.movingBend.x + movingOff.y * c.movingBend.y, 37.5, 3);
        EXPECT_NEAR(otherOff.x * c.movingBend.x + otherOff.y * c.movingBend.y, -37.5, 3);
        fastForward(WhereisScene::kMoveTime);
    }
}

TEST_F(Whereis, DrawsPastTheCellCountMoveASoughtCard) {
    // Deal: Mungo in cell 5, then Tibbs drawn 5 again (a repeat is drawn afresh) and then 9. Swaps as
    // (value, direction, sign): 32 even -> Mungo, 31 odd -> Tibbs, 3 -> the card dealt in cell 3.
    h.scriptRandom({5, 5, 9, 32, 0, 0, 31, 1, 1, 3, 0, 1});
    start(2);
    ASSERT_EQ(game->getFirstSought(), 5);
    ASSERT_EQ(game->getSecondSought(), 9);
    EXPECT_TRUE(shows(cardByTag(game, 5)->getPicture(), kq::art::kWhereisMungo));
    EXPECT_TRUE(shows(cardByTag(game, 9)->getPicture(), kq::art::kWhereisTibbs));
    const auto& moves = game->getMoves();
    ASSERT_EQ(moves.size(), 10u);
    EXPECT_EQ(moves[0].subject, 5);
    EXPECT_EQ(moves[0].columnStep, 1);
    EXPECT_EQ(moves[0].rowStep, 0);
    EXPECT_EQ(moves[1].subject, 9);
    EXPECT_EQ(moves[1].columnStep, 0);
    EXPECT_EQ(moves[1].rowStep, -1);
    EXPECT_EQ(moves[2].subject, 3);
    EXPECT_EQ(moves[2].rowStep, 0);
    EXPECT_EQ(moves[2].columnStep, -1);
}

TEST_F(Whereis, NoCardEverLeavesTheGrid) {
    start(3);
    const int n = cellCount();
    // Opposite corner cells bound the grid. The slack of 40 used below leaves room for the 37.5 by
    // which a swap along an edge bows outwards.
    const Vec2 low = game->cellPosition(0, 0);
    const Vec2 high = game->cellPosition(game->getColumns() - 1, game->getRows() - 1);
    Director::instance().stopAnimation();
    // Counts 60 frames to the second, plus 10 so that the loop ends after the answer time.
    for (int frame = 0; frame < static_cast<int>(game->answerTime() * 60) + 10; ++frame) {
        h.step();
        std::set<int> cells;
        for (int t = 0; t < n; ++t) {
            cells.insert(game->cellOf(t));
        }
        // With n different cells, a lowest of 0 and a highest of n - 1, each cell of the grid
        // holds exactly one card, even in the middle of a swap.
        ASSERT_EQ(cells.size(), static_cast<size_t>(n)) << "one card per cell at frame " << frame;
        ASSERT_EQ(*cells.begin(), 0);
        ASSERT_EQ(*cells.rbegin(), n - 1);
        ASSERT_EQ(cards(game).size(), static_cast<size_t>(n));
        for (GameCard* card : cards(game)) {
            // Within the grid but for the bend of a swap.
            ASSERT_GE(card->getPositionX(), low.x - 40) << frame;
            ASSERT_LE(card->getPositionX(), high.x + 40) << frame;
            ASSERT_GE(card->getPositionY(), low.y - 40) << frame;
            ASSERT_LE(card->getPositionY(), high.y + 40) << frame;
        }
    }
    Director::instance().startAnimation();
    for (int t = 0; t < n; ++t) {
        const int cell = game->cellOf(t);
        GameCard* card = cardByTag(game, t);
        EXPECT_EQ(card->getPosition(), game->cellPosition(game->columnOf(cell), game->rowOf(cell)));
        // The sought numbers are tags, so the expected picture follows the card and not the cell
        // it ended in.
        const char* picture = t == game->getFirstSought()    ? kq::art::kWhereisMungo
                              : t == game->getSecondSought() ? kq::art::kWhereisTibbs
                                                             : kq::art::kWhereisPolice;
        EXPECT_TRUE(shows(card->getPicture(), picture)) << "card " << t << " kept its picture";
        EXPECT_TRUE(card->isEnabled());
        EXPECT_EQ(card->side, GameCard::kFaceDown);
    }
    EXPECT_EQ(game->getDescriptionLabel()->getString(), "Find Mungo and Tibbs");
}

TEST_F(Whereis, AtDifficultyOneASingleRightPickWins) {
    startMatch(2);
    start(1);
    ASSERT_EQ(cardsMarked(1).size(), 1u);
    ASSERT_NE(mungo(), nullptr);
    EXPECT_EQ(mungo(), cardsMarked(1).front());
    waitForAnswer();
    tapCard(mungo());
    EXPECT_EQ(markOf(mungo()), "yes");
    EXPECT_EQ(game->picksLeft(), 0);
    GameCard* police = cardsMarked(0).front();
    tapCard(police); // during the reveal: not judged
    EXPECT_EQ(police->side, GameCard::kFaceDown);
    EXPECT_EQ(game->getWrongPicks(), 0);
    // Brackets the reveal: still open 0.1 s before kRevealTime is up, gone 0.1 s after it.
    fastForward(WhereisScene::kRevealTime - 0.1);
    EXPECT_TRUE(stillShown<WhereisScene>());
    fastForward(0.2);
    EXPECT_FALSE(stillShown<WhereisScene>());
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), +1);
}

TEST_F(Whereis, AWrongPickLosesAndShowsWhereMungoWas) {
    startMatch(2);
    start(1);
    waitForAnswer();
    GameCard* police = cardsMarked(0).front();
    tapCard(police);
    EXPECT_EQ(markOf(police), "no");
    // Mungo was not tapped here; the wrong pick itself turns his card up and marks it.
    EXPECT_EQ(mungo()->side, GameCard::kFaceUp);
    EXPECT_EQ(markOf(mungo()), "yes");
    fastForward(WhereisScene::kRevealTime + 0.1);
    EXPECT_FALSE(stillShown<WhereisScene>());
    EXPECT_EQ(reportedModifier(), -1);
}

TEST_F(Whereis, BothStowawaysPickedWinAtDifficultyTwo) {
    startMatch(2);
    start(2);
    waitForAnswer();
    const std::vector<GameCard*> sought = cardsMarked(1);
    ASSERT_EQ(sought.size(), 2u);
    // Tapped in the reverse of the order found, so the win cannot depend on which stowaway comes
    // first.
    tapCard(sought[1]);
    EXPECT_EQ(game->getDescriptionLabel()->getString(), "Find one more Mungo or Tibbs");
    EXPECT_EQ(sought[0]->side, GameCard::kFaceDown) << "nothing is revealed before the second pick";
    tapCard(sought[0]);
    fastForward(WhereisScene::kRevealTime + 0.1);
    EXPECT_FALSE(stillShown<WhereisScene>());
    EXPECT_EQ(reportedModifier(), +2);
}

TEST_F(Whereis, Pictures) {
    const struct {
        int language;
        int difficulty;
        const char* name;
    } shots[] = {{kLanguageEnglish, 3, "whereis_en"},
                 {kLanguageArabic, 2, "whereis_ar"},
                 {kLanguageHindi, 1, "whereis_hi"}};
    for (const auto& s : shots) {
        ForceLanguage(s.language);
        start(s.difficulty);
        // These 1.3 s and the 0.25 s mentioned below make up the 1.55 subtracted there; a change
        // to this wait needs the same change in that sum.
        fastForward(1.3); // every card is fully up
        shoot(std::string(s.name) + "_preview");
        // Play began about 0.25 s before the preview shot.
        fastForward(WhereisScene::kFirstMoveAt - 1.55 + 0.2); // the first swap half way
        shoot(std::string(s.name) + "_swap");
        waitForAnswer();
        tapCard(cardsMarked(1).front());
        fastForward(0.5);
        shoot(std::string(s.name) + "_answer");
        close();
    }
}
