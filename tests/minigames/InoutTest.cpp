// In & Out: the deal and preview, slides of whole lines with one card leaving and one of its kind
// entering, the cell table, and the picks.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/text/Label.hpp"
#include "minigames/InoutScene.hpp"
#include "tests/minigames/CardGamesFixture.hpp"

#include <functional>
#include <set>

using namespace engine;

namespace {

// Fixture for the card grid. A Table holds card tags indexed by column first and then row, the
// same order as tagAt and cellPosition.
struct Inout : kqtest::CardGamesTest {
    InoutScene* game = nullptr;
    using Table = std::vector<std::vector<int>>;

    void start(int difficulty) { game = play<InoutScene>(MinigameScene::kInout, difficulty); }
    // Copies the tags by value, so a table taken before a slide stays unchanged for comparison
    // after it.
    Table table() const {
        Table t(static_cast<size_t>(game->getColumns()),
                std::vector<int>(static_cast<size_t>(game->getRows())));
        for (int c = 0; c < game->getColumns(); ++c) {
            for (int r = 0; r < game->getRows(); ++r) {
                t[c][r] = game->tagAt(c, r);
            }
        }
        return t;
    }
    // Goes from cell to tag to card, and gives null if no card in the game carries that tag.
    GameCard* at(int c, int r) const { return cardByTag(game, game->tagAt(c, r)); }
    // Cards of the grid with the given mark.
    std::vector<GameCard*> gridCards(int mark) const {
        std::vector<GameCard*> out;
        for (int c = 0; c < game->getColumns(); ++c) {
            for (int r = 0; r < game->getRows(); ++r) {
                if (GameCard* card = at(c, r); card && card->mark == mark) {
                    out.push_back(card);
                }
            }
        }
        return out;
    }
    // Runs play frame by frame to the answer, calling back after each slide with the table before it.
    void walkSlides(const std::function<void(int slide, const Table& before)>& onSlide) {
        int slides = 0;
        Table before = table();
        int nextTag = game->getNextTag();
        // Frames are run without drawing them.
        Director::instance().stopAnimation();
        // The limit of 2400 frames, 40 s at 60 frames a second, keeps a game that stops sliding
        // from hanging the test. The longest game reaches its answer after 25 s.
        for (int frame = 0; frame < 60 * 40 && slides < game->getMoveCount(); ++frame) {
            h.step();
            if (game->getNextTag() != nextTag) {
                onSlide(slides++, before);
                before = table();
                nextTag = game->getNextTag();
            }
        }
        // Drawing is switched back on before the ASSERT, which would otherwise leave the function
        // with it still off.
        Director::instance().startAnimation();
        ASSERT_EQ(slides, game->getMoveCount());
    }
    // Runs play on to the answer.
    void waitForAnswer() { fastForward(game->answerTime()); }
};

} // namespace

TEST_F(Inout, DealsTheGridFaceDownAndShowsTheHeroinesForOneSecond) {
    struct Case {
        int difficulty, side, heroines, slides;
        float answerAt;
    };
    // The answer times fit 1.5 s for each slide plus 2.5 s around them: 5 slides give 7.5 + 2.5 =
    // 10, 10 give 17.5 and 15 give 25.
    for (const Case c : {Case{1, 3, 1, 5, 10.0f}, Case{2, 4, 2, 10, 17.5f}, Case{3, 4, 2, 15, 25.0f}}) {
        start(c.difficulty);
        EXPECT_EQ(game->getRows(), c.side);
        EXPECT_EQ(game->getColumns(), c.side);
        EXPECT_EQ(game->getMoveCount(), c.slides);
        EXPECT_FLOAT_EQ(game->answerTime(), c.answerAt);
        ASSERT_EQ(cards(game).size(), static_cast<size_t>(c.side * c.side));
        const std::vector<GameCard*> heroines = gridCards(1);
        ASSERT_EQ(heroines.size(), static_cast<size_t>(c.heroines));
        // Either heroine picture may be dealt, so both are accepted.
        EXPECT_TRUE(shows(heroines[0]->getPicture(), kq::art::kInoutHeroines[0]) ||
                    shows(heroines[0]->getPicture(), kq::art::kInoutHeroines[1]));
        // A set drops duplicates, so its size equals the number of cells only if no two cards
        // share a tag. The cell table relies on that to find a card.
        std::set<int> tags;
        for (int col = 0; col < c.side; ++col) {
            for (int row = 0; row < c.side; ++row) {
                GameCard* card = at(col, row);
                ASSERT_NE(card, nullptr);
                tags.insert(card->getTag());
                EXPECT_EQ(card->getPosition(), game->cellPosition(col, row));
                EXPECT_EQ(card->side, GameCard::kFaceDown);
                EXPECT_FALSE(card->isEnabled());
                if (card->mark == 0) {
                    EXPECT_TRUE(shows(card->getPicture(), kq::art::kInoutVillain));
                }
            }
        }
        EXPECT_EQ(tags.size(), static_cast<size_t>(c.side * c.side)) << "one tag per card";
        fastForward(1.0); // 1.25 s into play
        for (GameCard* card : cards(game)) {
            EXPECT_EQ(card->side, GameCard::kFaceUp);
        }
        // Now about 2.25 s into play: the preview is over and the cards are face down again.
        fastForward(1.0);
        for (GameCard* card : cards(game)) {
            EXPECT_EQ(card->side, GameCard::kFaceDown);
        }
        // Ends this round so that the next difficulty starts on a fresh game.
        close();
    }
}

TEST_F(Inout, TheNumberOfHeroinesStaysTheSameThroughAllSlides) {
    for (int difficulty : {1, 2, 3}) {
        start(difficulty);
        // Taken right after the deal, as the number that each slide has to keep.
        const size_t heroines = gridCards(1).size();
        walkSlides([&](int slide, const Table&) {
            EXPECT_EQ(gridCards(1).size(), heroines) << "difficulty " << difficulty << ", slide " << slide;
            // The two kinds together must fill the grid, which rules out an empty cell as well as
            // a card with some other mark.
            EXPECT_EQ(gridCards(0).size() + heroines,
                      static_cast<size_t>(game->getRows() * game->getColumns()));
        });
        waitForAnswer();
        // Counts the cards in the game and not the cells. During a slide there is one card more
        // than there are cells, so a leaver that was never removed would show up here.
        EXPECT_EQ(cards(game).size(), static_cast<size_t>(game->getRows() * game->getColumns()))
            << "the cards that left are gone";
        size_t marked = 0;
        for (GameCard* card : cards(game)) {
            marked += card->mark == 1;
        }
        EXPECT_EQ(marked, heroines);
        close();
    }
}

TEST_F(Inout, EachSlideMovesOneWholeLineWithOneCardLeavingAndOneEntering) {
    start(3);
    walkSlides([&](int slide, const Table& before) {
        // Moves are planned in a list, and the slide number is the index into it.
        const InoutScene::Move move = game->getMoves()[static_cast<size_t>(slide)];
        ASSERT_TRUE((move.columnStep == 0) != (move.rowStep == 0)) << "a row or a column, never both";
        const bool horizontal = move.columnStep != 0;
        // Read after the shift, yet still right for the check: only the coordinate across the line
        // is used, and a slide along the line does not change it.
        const int lineRow = game->rowOf(move.subject);
        const int lineColumn = game->columnOf(move.subject);
        const Table after = table();
        const int cols = game->getColumns();
        const int rows = game->getRows();
        int entered = 0;
        int left = 0;
        for (int c = 0; c < cols; ++c) {
            for (int r = 0; r < rows; ++r) {
                const bool inLine = horizontal ? r == lineRow : c == lineColumn;
                if (!inLine) {
                    EXPECT_EQ(after[c][r], before[c][r])
                        << "slide " << slide << ": a card off the line moved";
                    continue;
                }
                // Looks back to the cell this card came from. With four columns and a column step
                // of +1, column 2 takes the card from column 1, while column 0 would take it from
                // -1, outside the grid, so that is where the new card enters.
                const int fromC = c - move.columnStep;
                const int fromR = r - move.rowStep;
                if (fromC >= 0 && fromC < cols && fromR >= 0 && fromR < rows) {
                    EXPECT_EQ(after[c][r], before[fromC][fromR]) << "slide " << slide;
                } else {
                    ++entered;
                    // The counter has already moved past the entering card, hence the minus one.
                    EXPECT_EQ(after[c][r], game->getNextTag() - 1) << "the entering card gets the next tag";
                    GameCard* entering = cardByTag(game, after[c][r]);
                    ASSERT_NE(entering, nullptr);
                    EXPECT_EQ(entering->side, GameCard::kFaceUp) << "it enters face up";
                    // The card is placed one step behind its target cell, so it slides in together
                    // with the rest of the line.
                    const Vec2 step{move.columnStep * InoutScene::kCell, move.rowStep * InoutScene::kCell};
                    EXPECT_EQ(entering->getPosition(), game->cellPosition(c, r) - step)
                        << "from one cell outside";
                }
                // Looks ahead from the old cell: a card whose next cell lies outside the grid is
                // the one pushed out.
                const int toC = c + move.columnStep;
                const int toR = r + move.rowStep;
                if (toC < 0 || toC >= cols || toR < 0 || toR >= rows) {
                    ++left;
                    EXPECT_EQ(cardByTag(game, before[c][r]), nullptr) << "the card pushed out is out of play";
                    // Its kind comes back at the other end.
                    const int entryC = (toC + cols) % cols;
                    const int entryR = (toR + rows) % rows;
                    GameCard* entering = cardByTag(game, after[entryC][entryR]);
                    size_t leaving = 0;
                    for (GameCard* card : cards(game)) {
                        // The leaver gives up its tag but stays in the scene while it slides out,
                        // so it can be found here by kNoTag though the lookup by tag fails.
                        if (card->getTag() == Node::kNoTag) {
                            ++leaving;
                            EXPECT_EQ(card->side, GameCard::kFaceUp) << "it shows what it was";
                            EXPECT_EQ(card->mark, entering->mark) << "a card of the same kind enters";
                        }
                    }
                    // Exactly one, so the leaver of the slide before is gone by the time the next
                    // slide begins.
                    EXPECT_EQ(leaving, 1u);
                }
            }
        }
        EXPECT_EQ(entered, 1) << "slide " << slide;
        EXPECT_EQ(left, 1) << "slide " << slide;
    });
    // The last callback comes as the last slide starts; this lets it finish and the cards turn
    // over and become tappable.
    waitForAnswer();
    for (int c = 0; c < game->getColumns(); ++c) {
        for (int r = 0; r < game->getRows(); ++r) {
            GameCard* card = at(c, r);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getPosition(), game->cellPosition(c, r)) << "every card ends on its cell";
            EXPECT_EQ(card->side, GameCard::kFaceDown);
            EXPECT_TRUE(card->isEnabled());
        }
    }
    EXPECT_EQ(game->getDescriptionLabel()->getString(), "Find the Glimmerjet Girl");
}

TEST_F(Inout, AWrongFirstOfTwoPicksStillWaitsForTheSecondAndLoses) {
    startMatch(2);
    // Difficulty 2 deals two heroines, so the player has two picks.
    start(2);
    waitForAnswer();
    // The grid no longer changes once the answer is open, so the next lookup of the first villain
    // returns the card just tapped.
    tapCard(gridCards(0).front());
    EXPECT_EQ(game->getWrongPicks(), 1);
    EXPECT_EQ(markOf(gridCards(0).front()), "no");
    EXPECT_EQ(game->picksLeft(), 1);
    EXPECT_EQ(game->getDescriptionLabel()->getString(), "Find one more Glimmerjet Girl");
    fastForward(2.0);
    EXPECT_TRUE(stillShown<InoutScene>()) << "the second pick is still awaited";

    const std::vector<GameCard*> heroines = gridCards(1);
    tapCard(heroines[0]);
    EXPECT_EQ(markOf(heroines[0]), "yes");
    EXPECT_EQ(markOf(heroines[1]), "yes") << "the other heroine is revealed";
    EXPECT_EQ(heroines[1]->side, GameCard::kFaceUp);
    // The two waits bracket the end of the reveal, 0.1 s before it and 0.1 s after it.
    fastForward(InoutScene::kRevealTime - 0.1);
    EXPECT_TRUE(stillShown<InoutScene>());
    fastForward(0.2);
    EXPECT_FALSE(stillShown<InoutScene>());
    // One right pick does not make up for the wrong one: the round is lost at difficulty 2.
    EXPECT_EQ(reportedModifier(), -2);
}

TEST_F(Inout, PickingBothHeroinesWinsAndLateTapsChangeNothing) {
    startMatch(2);
    start(2);
    // The tap lands on a heroine, so if it were accepted, picksLeft would drop to 1.
    tapCard(gridCards(1).front()); // before the answer every card is disabled
    EXPECT_EQ(game->picksLeft(), 2);
    waitForAnswer();
    const std::vector<GameCard*> heroines = gridCards(1);
    tapCard(heroines[0]);
    tapCard(heroines[0]); // the same heroine again is not the second one
    EXPECT_EQ(game->picksLeft(), 1);
    tapCard(heroines[1]);
    EXPECT_EQ(game->picksLeft(), 0);
    GameCard* villain = gridCards(0).front();
    // With no picks left, a tap on a villain must neither turn it over nor count as wrong, or a
    // round already won could change.
    tapCard(villain); // during the reveal
    EXPECT_EQ(game->getWrongPicks(), 0);
    EXPECT_EQ(villain->side, GameCard::kFaceDown);
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 0);
    // Three taps fell on heroines after the answer opened, but the repeated one makes no sound.
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 2);
    fastForward(InoutScene::kRevealTime + 0.1);
    EXPECT_FALSE(stillShown<InoutScene>());
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), +2);
}

TEST_F(Inout, Pictures) {
    const struct {
        int language;
        int difficulty;
        const char* name;
    } shots[] = {
        {kLanguageEnglish, 2, "inout_en"}, {kLanguageArabic, 1, "inout_ar"}, {kLanguageHindi, 3, "inout_hi"}};
    for (const auto& s : shots) {
        ForceLanguage(s.language);
        start(s.difficulty);
        fastForward(1.3); // every card is fully up
        shoot(std::string(s.name) + "_preview");
        // Play began about 0.25 s before the preview shot.
        fastForward(InoutScene::kFirstMoveAt - 1.55 + 0.2); // the first slide half way
        shoot(std::string(s.name) + "_slide");
        waitForAnswer();
        // A wrong pick, so the answer picture includes a villain with its mark.
        tapCard(gridCards(0).front());
        fastForward(0.5);
        shoot(std::string(s.name) + "_answer");
        close();
    }
}
