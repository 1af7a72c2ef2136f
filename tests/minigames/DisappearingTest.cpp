// Disappearing: Pimbos on different cells of the 4 x 6 board, the vanished one behind the curtains,
// pulse and rock distractions that stop for the answer, every round played, one judged answer per
// round, and games played to a win and to a loss by taps.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/DisappearingScene.hpp"
#include "tests/minigames/StageGamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Drives whole games of Disappearing through taps. The helpers read the board through the running
// game, so they may be called only between start and the moment the game's scene is gone; those
// that wait for the end look for the scene first.
struct Disappearing : kqtest::StageGamesTest {
    DisappearingScene* game = nullptr;

    // Scripts a round: every Pimbo's cell draw, then each Pimbo tile's pulse draw (difficulties 2 and
    // 3) and rock draw (3).
    void scriptRound(int difficulty, uint32_t cellDraw, uint32_t pulseDraw = 0, uint32_t rockDraw = 0) {
        // Gives 8, 12 or 16 Pimbos. The list must follow the order in which the scene draws: all
        // cells first, then tile by tile a pulse and a rock, so 8, 24 or 48 numbers. One number
        // too many or too few would shift each later draw to another use. Call this before start,
        // since the first round is already laid out when start returns.
        const int pimbos = 4 * difficulty + 4;
        std::vector<uint32_t> draws(static_cast<size_t>(pimbos), cellDraw);
        for (int i = 0; i < pimbos; ++i) {
            if (difficulty >= 2) {
                draws.push_back(pulseDraw);
            }
            if (difficulty >= 3) {
                draws.push_back(rockDraw);
            }
        }
        h.scriptRandom(draws);
    }
    void start(int difficulty) { game = play<DisappearingScene>(MinigameScene::kDisappearing, difficulty); }
    std::vector<std::string> pictures() const {
        std::vector<std::string> out;
        // The index in the result is the cell, so two snapshots can be compared cell by cell.
        for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
            out.push_back(DisappearingScene::pictureOf(game->getTile(cell)));
        }
        return out;
    }
    int pimbosShown() const {
        const std::vector<std::string> shown = pictures();
        return static_cast<int>(std::count(shown.begin(), shown.end(), kq::art::kPimbo));
    }
    // Tile 0 stands for the whole board, because the tiles stay disabled until the answer phase
    // begins.
    bool answering() const { return game->getTile(0) && game->getTile(0)->isEnabled(); }
    double untilAnswer() {
        // Returns the seconds that passed, which the timing test adds up.
        return runUntil([&] { return answering(); });
    }
    void tapCell(int cell) {
        freshPress();
        h.tap(game->getTile(cell));
    }
    // The neighbouring cell, with 23 wrapping to 0, so it can never be the vanishing one. It may
    // be empty or hold another Pimbo; both are wrong answers.
    int wrongCell() const { return (game->getVanishingCell() + 1) % DisappearingScene::kCells; }
    // Reads 0 while the curtains are closed and 1 while they are open.
    int curtains() const { return game->getBackground()->getCurtainState(); }
    // True when a tile carries the "card_yes.png" sprite.
    static bool markedYes(const MenuItemSprite* tile) {
        for (Node* child : tile->getChildren()) {
            // The mark is a child laid over the tile, whose own picture stays the Pimbo, so
            // pictureOf would not reveal it. Children that are not sprites become null here, which
            // shows answers with false.
            if (shows(dynamic_cast<Sprite*>(child), "card_yes.png")) {
                return true;
            }
        }
        return false;
    }
    void untilEnded() {
        runUntil([&] { return !stillShown<DisappearingScene>(); });
    }
    // Runs until the next round is laid out or the game has ended.
    void untilNextRound() {
        // The round is noted before time runs. In the condition the scene is looked up first, so
        // the round is not asked of a game that has gone; after the last round the number no
        // longer rises, and only that lookup ends the wait.
        const int round = game->getRound();
        runUntil([&] { return !stillShown<DisappearingScene>() || game->getRound() > round; });
    }
};

} // namespace

TEST_F(Disappearing, PimbosGoOnDifferentCellsAndTheLastOneTakenVanishes) {
    // Every draw of a round the same: each Pimbo takes the next free cell from it, wrapping.
    struct Case {
        int difficulty;
        uint32_t draw;
        int vanishing;
    };
    // The cells wrap after 23: with 12 Pimbos and a draw of 23 they are 23, then 0 to 10, so 10
    // vanishes. With 16 and a draw of 12 they are 12 to 23, then 0 to 3, so 3 vanishes.
    for (const Case c : {Case{1, 0, 7}, Case{2, 23, 10}, Case{3, 12, 3}}) {
        SCOPED_TRACE(c.difficulty);
        scriptRound(c.difficulty, c.draw);
        start(c.difficulty);
        const int pimbos = 4 * c.difficulty + 4;
        EXPECT_EQ(game->getPimbos(), pimbos);
        EXPECT_EQ(game->getRounds(), c.difficulty + 1);
        EXPECT_EQ(game->getVanishingCell(), c.vanishing);
        EXPECT_EQ(pimbosShown(), pimbos);
        for (int n = 0; n < pimbos; ++n) {
            const int cell = (static_cast<int>(c.draw) + n) % DisappearingScene::kCells;
            EXPECT_EQ(DisappearingScene::pictureOf(game->getTile(cell)), kq::art::kPimbo) << cell;
        }
        // One flag per cell: if two Pimbos shared a cell, fewer flags than Pimbos would be set.
        EXPECT_EQ(std::count(game->getPimboCells().begin(), game->getPimboCells().end(), true), pimbos);
        close();
    }
}

TEST_F(Disappearing, TheBoardIsFourRowsOfSixDisabledTilesUnderTheCurtains) {
    start(1); // no distractions
    ASSERT_EQ(game->getGameMenu()->getParent(), static_cast<Node*>(game->getBackground()->getColorLayer()));
    ASSERT_EQ(game->getGameMenu()->getChildrenCount(), 24u);
    // Tile 0 is the lower left one. The centres span five steps of 100 across and three of 88 up,
    // 500 by 264, and that span is centred in the window.
    EXPECT_EQ(game->getTile(0)->getPosition(), Vec2((win.width - 500) / 2, (win.height - 264) / 2));
    for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
        MenuItemSprite* tile = game->getTile(cell);
        const int column = cell % 6, row = cell / 6;
        EXPECT_EQ(tile->getTag(), cell);
        EXPECT_EQ(tile->getPosition(), game->getTile(0)->getPosition() + Vec2(column * 100.0f, row * 88.0f));
        EXPECT_FLOAT_EQ(tile->getScale(), 0.5f);
        EXPECT_EQ(tile->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(tile->isEnabled());
        const std::string picture = DisappearingScene::pictureOf(tile);
        EXPECT_TRUE(picture == kq::art::kPimbo || picture == "card_question.png") << picture;
    }
    // Taps before the answer phase do nothing.
    tapCell(game->getVanishingCell());
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 0);
}

TEST_F(Disappearing, AfterTheCurtainsCloseOnlyTheVanishingCellDiffers) {
    start(3);
    // Curtains: open at 1 s, closed at 4 s, open again with the answer at 5 s.
    double t = kIntroOvershoot;
    EXPECT_EQ(curtains(), 0);
    // Adding up what each wait returns gives the time since play began, starting from the part
    // that had already run when start returned. An event is seen only at a frame's end, hence the
    // tolerance of one and a half frames.
    t += runUntil([&] { return curtains() == 1; });
    EXPECT_NEAR(t, 1.0, 1.5 * kFrame);
    // Taken while the curtains are open, as the player sees the board before the vanishing.
    const std::vector<std::string> viewed = pictures();
    EXPECT_FALSE(answering());
    t += runUntil([&] { return curtains() == 0; });
    EXPECT_NEAR(t, 4.0, 1.5 * kFrame);
    t += untilAnswer();
    EXPECT_NEAR(t, DisappearingScene::answerTime(), 1.5 * kFrame);
    EXPECT_EQ(curtains(), 1);
    EXPECT_EQ(game->getDescriptionLabel()->getString(), "Find where Pimbo disappeared");

    const std::vector<std::string> answered = pictures();
    const int vanishing = game->getVanishingCell();
    EXPECT_EQ(viewed[static_cast<size_t>(vanishing)], kq::art::kPimbo);
    for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
        if (cell == vanishing) {
            EXPECT_EQ(answered[static_cast<size_t>(cell)], "card_question.png");
        } else {
            EXPECT_EQ(answered[static_cast<size_t>(cell)], viewed[static_cast<size_t>(cell)]) << cell;
        }
    }
    EXPECT_EQ(pimbosShown(), game->getPimbos() - 1);
    // The vanished cell looks like an empty one.
    const int empty =
        static_cast<int>(std::find(viewed.begin(), viewed.end(), "card_question.png") - viewed.begin());
    // The empty cell is looked up in the earlier snapshot, where the vanishing cell still showed
    // its Pimbo, so the two are different tiles. With 16 Pimbos on 24 cells there are always 8 to
    // find. A different size would give the answer away.
    EXPECT_EQ(game->getTile(vanishing)->getContentSize(), game->getTile(empty)->getContentSize());
}

TEST_F(Disappearing, DistractionsMoveSomePimbosUntilTheAnswerPhaseBegins) {
    struct Case {
        int difficulty;
        uint32_t pulse, rock;
        float scaleSwing; // 0 when the tiles do not pulse
        float rockSwing;  // 0 when they do not rock
    };
    // A pulse draw acts as a percentage of the tiles' scale of 0.5: 15 gives a swing of 0.075 and
    // 20 gives 0.1, while 5 and 30 give none. A rock draw is the swing in degrees, 20 or 25, and
    // 35 gives none. The first row's draws go unused, as difficulty 1 makes none.
    const Case cases[] = {
        {1, 0, 0, 0, 0},         {2, 15, 0, 0.075f, 0}, {2, 30, 0, 0, 0},
        {3, 15, 20, 0.075f, 20}, {3, 5, 25, 0, 25},     {3, 20, 35, 0.1f, 0},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: difficulty 3 with 15 and 20
        // reads 31520.
        SCOPED_TRACE(c.difficulty * 10000 + static_cast<int>(c.pulse * 100 + c.rock));
        scriptRound(c.difficulty, 0, c.pulse, c.rock);
        start(c.difficulty);
        runUntil([&] { return curtains() == 1; });
        // Two seconds of viewing: one swing each way.
        float scaleSwing = 0, rockSwing = 0, emptyMoves = 0;
        // The curtains stay open for three seconds, so these two fit in. The swings are the
        // largest values met at the frames, which can just miss the true peak; the tolerances
        // below allow for that.
        for (int frame = 0; frame < 120; ++frame) {
            fastForward(kFrame);
            for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
                const MenuItemSprite* tile = game->getTile(cell);
                const float scale = std::fabs(tile->getScaleX() - 0.5f);
                const float rock = std::fabs(tile->getRotation());
                if (game->getPimboCells()[static_cast<size_t>(cell)]) {
                    scaleSwing = std::max(scaleSwing, scale);
                    rockSwing = std::max(rockSwing, rock);
                } else {
                    emptyMoves = std::max(emptyMoves, scale + rock);
                }
            }
        }
        EXPECT_NEAR(scaleSwing, c.scaleSwing, 0.002f);
        EXPECT_NEAR(rockSwing, c.rockSwing, 0.3f);
        // Exact, unlike the two above: an empty tile is never set moving, so nothing needs
        // rounding.
        EXPECT_EQ(emptyMoves, 0);
        untilAnswer();
        // The first pass catches a tile left tilted or scaled when the answer phase opens, the
        // second, half a second later, a distraction that starts up again.
        for (int check = 0; check < 2; ++check) {
            for (int cell = 0; cell < DisappearingScene::kCells; ++cell) {
                const MenuItemSprite* tile = game->getTile(cell);
                EXPECT_FLOAT_EQ(tile->getScaleX(), 0.5f) << cell;
                EXPECT_FLOAT_EQ(tile->getRotation(), 0) << cell;
                EXPECT_EQ(tile->getNumberOfRunningActions(), 0u) << cell;
            }
            fastForward(0.5);
        }
        close();
    }
}

TEST_F(Disappearing, AWrongAnswerInRoundOneStillPlaysEveryRoundAndLosesAtTheEnd) {
    // Opened before the game, since play hands the board to the scene as it creates it.
    openBoard();
    start(2);
    untilAnswer();
    const int vanishing = game->getVanishingCell();
    const int wrong = wrongCell();
    tapCell(wrong);
    EXPECT_EQ(DisappearingScene::pictureOf(game->getTile(wrong)), "card_no.png");
    // A wrong answer also uncovers the right one: the Pimbo comes back on its cell with the yes
    // mark over it.
    EXPECT_EQ(DisappearingScene::pictureOf(game->getTile(vanishing)), kq::art::kPimbo);
    EXPECT_TRUE(markedYes(game->getTile(vanishing)));
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 1);
    EXPECT_EQ(game->getWrongAnswers(), 1);
    // Curtains close 1 s after the answer, the next round 0.3 s later.
    EXPECT_NEAR(runUntil([&] { return curtains() == 0; }), DisappearingScene::kJudgeDelay, 1.5 * kFrame);
    // This wait starts where the last one stopped, at the closed curtains, so it measures the
    // second delay alone.
    EXPECT_NEAR(runUntil([&] { return game->getRound() == 1; }), DisappearingScene::kNextDelay, 1.5 * kFrame);
    // Difficulty 2 has three rounds. Both that remain are answered rightly, so the loss reported
    // below comes from the first answer alone, and no result may show before the last round is
    // over.
    for (int round = 1; round < 3; ++round) {
        ASSERT_TRUE(stillShown<DisappearingScene>()) << round;
        EXPECT_EQ(game->getRound(), round);
        EXPECT_EQ(resultDialogs(), 0);
        untilAnswer();
        tapCell(game->getVanishingCell());
        untilNextRound();
    }
    expectReported<DisappearingScene>(-2);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 2);
}

TEST_F(Disappearing, ARoundIsJudgedOnceAndSchedulesOneNextRound) {
    start(1);
    untilAnswer();
    const int vanishing = game->getVanishingCell();
    // Kept from before the taps, to show that the late wrong tap does not even change the picture.
    const std::string wrongPicture = DisappearingScene::pictureOf(game->getTile(wrongCell()));
    tapCell(vanishing);
    tapCell(vanishing);
    tapCell(wrongCell());
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 1);
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 0);
    EXPECT_EQ(game->getWrongAnswers(), 0);
    EXPECT_EQ(DisappearingScene::pictureOf(game->getTile(wrongCell())), wrongPicture);
    // About half a second into round 1, long before its own answer phase at 5 s, so a second
    // scheduled round would already have moved the count on.
    fastForward(DisappearingScene::kJudgeDelay + DisappearingScene::kNextDelay + 0.5);
    // One next round only: three judged taps would have run both rounds out and ended the game.
    ASSERT_TRUE(stillShown<DisappearingScene>());
    EXPECT_EQ(game->getRound(), 1);
}

TEST_F(Disappearing, PlayedByTapsToAWin) {
    openBoard();
    start(3);
    int rounds = 0;
    // The cap of 10 ends the loop if the game never finishes; the count of 4 below, one more than
    // the difficulty, would then fail.
    while (stillShown<DisappearingScene>() && rounds < 10) {
        untilAnswer();
        tapCell(game->getVanishingCell());
        ++rounds;
        untilNextRound();
    }
    EXPECT_EQ(rounds, 4);
    expectReported<DisappearingScene>(+3);
}

TEST_F(Disappearing, PlayedByTapsToALoss) {
    openBoard();
    start(1);
    untilAnswer();
    tapCell(game->getVanishingCell());
    untilNextRound();
    untilAnswer();
    // One wrong answer out of two is enough to lose, here in the last round, where the test above
    // has it in the first.
    tapCell(wrongCell());
    untilEnded();
    expectReported<DisappearingScene>(-1);
}

TEST_F(Disappearing, Pictures) {
    struct Tour {
        int language;
        const char* suffix;
    };
    for (const Tour t :
         {Tour{kLanguageEnglish, "en"}, Tour{kLanguageArabic, "ar"}, Tour{kLanguageHindi, "hi"}}) {
        // Set before the game opens, so that its texts are made in this language.
        ForceLanguage(t.language);
        h.scriptRandom({}); // the fixed seed
        start(3);
        // Between the opening of the curtains at 1 s and their closing at 4 s.
        fastForward(2.0); // viewing: the Pimbos pulse and rock
        shoot(std::string("disappearing_view_") + t.suffix);
        untilAnswer();
        tapCell(wrongCell());
        // The curtains close 1 s after the answer, so the marks are still in view for the picture.
        fastForward(0.2);
        shoot(std::string("disappearing_answer_") + t.suffix);
        close();
    }
}
