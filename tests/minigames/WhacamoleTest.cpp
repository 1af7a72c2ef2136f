// Holes: the field with its extra hole, the wanted characters under "HIT:", the appearances drawn
// from the shared random source, hits and errors, the result fixed a second before the end, and
// games played to a win and to a loss by taps.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameHole.hpp"
#include "minigames/WhacamoleScene.hpp"
#include "tests/minigames/StageGamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"

#include <vector>

using namespace engine;

namespace {

struct Holes : kqtest::StageGamesTest {
    WhacamoleScene* game = nullptr;

    // One appearance as drawn: the picture entry and the hole.
    struct Draw {
        int picture;
        int hole;
    };
    // Scripts the appearances; each pause is the shortest of the difficulty.
    void scriptAppearances(const std::vector<Draw>& draws) {
        std::vector<uint32_t> values;
        for (const Draw& d : draws) {
            values.push_back(static_cast<uint32_t>(d.picture)); // randVal(0, 2 x wanted)
            values.push_back(static_cast<uint32_t>(d.hole));    // randVal(0, rows x columns)
            values.push_back(0);                                // the pause: stay / 2
        }
        h.scriptRandom(values);
    }
    void start(int difficulty) { game = play<WhacamoleScene>(MinigameScene::kHoles, difficulty); }
    // Runs until appearance n has been drawn.
    double untilAppearance(int n) {
        return runUntil([&] { return game->getAppearanceCounter() >= n; });
    }
    void hit(int hole) {
        freshPress();
        h.tap(game->getHole(hole));
    }
    void untilEnded() {
        runUntil([&] { return !stillShown<WhacamoleScene>(); });
    }
    // The mark a hole shows: "yes", "no", or "" when none.
    std::string markOf(int hole) const {
        const Sprite* mark = game->getHole(hole)->getMark();
        if (!mark->isVisible()) {
            return "";
        }
        return shows(mark, "card_yes.png") ? "yes" : shows(mark, "card_no.png") ? "no" : "?";
    }
    bool showsEntry(int hole, int entry) const {
        return shows(game->getHole(hole)->getCharacter(),
                     kq::art::kHolesPictures[static_cast<size_t>(entry)]);
    }
};

} // namespace

TEST_F(Holes, TheWholeFieldStaysInTheWindowAtAFreshStartAndAfterALiveResize) {
    struct Case {
        int width, height;
        bool live; // started at 960 x 640, then the window changes
    };
    // 960 x 540 is as wide as 1280 x 720 (1138 units), 640 x 480 narrower (853).
    const Case cases[] = {
        {960, 640, false}, {960, 540, false}, {960, 540, true}, {640, 480, false}, {640, 480, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.live ? " live" : ""));
        ASSERT_TRUE(h.resize(c.live ? 960 : c.width, c.live ? 640 : c.height));
        start(3);
        if (c.live) {
            ASSERT_TRUE(h.resize(c.width, c.height));
        }
        const Size win = Director::instance().getWinSize();
        for (int i = 0; i < game->getHoleCount(); ++i) {
            const Rect box = game->getHole(i)->getWorldBoundingBox();
            EXPECT_GE(box.minX(), -0.5f) << "hole " << i;
            EXPECT_LE(box.maxX(), win.width + 0.5f) << "hole " << i;
            EXPECT_GE(box.minY(), -0.5f) << "hole " << i;
            EXPECT_LE(box.maxY(), win.height + 0.5f) << "hole " << i;
            if (c.width == 960 && c.height == 640) {
                // The field as it was made for: the holes where the field picture puts them.
                EXPECT_NEAR(box.midX(), game->holePosition(i).x, 0.5f);
                EXPECT_NEAR(box.midY(), game->holePosition(i).y, 0.5f);
            }
        }
        close();
    }
    h.resize(960, 640);
}

TEST_F(Holes, TheFieldHasRowsOfFourShiftedByHalfAStepAndOneMoreHoleOnTheLeftOfRowOne) {
    // Offsets from hole 0 of some holes, and the extra hole last.
    struct Offset {
        int hole;
        float dx, dy;
    };
    struct Case {
        int difficulty, holes, rows;
        std::vector<Offset> offsets;
    };
    const Case cases[] = {
        {1, 9, 2, {{3, 600, 0}, {4, 100, 150}, {7, 700, 150}, {8, -100, 150}}},
        {2, 13, 3, {{3, 600, 0}, {4, 100, 150}, {8, 0, 300}, {11, 600, 300}, {12, -100, 150}}},
        {3, 13, 3, {{5, 300, 150}, {9, 200, 300}, {12, -100, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        start(c.difficulty);
        Sprite* field = game->getBackground()->getMainPicture();
        ASSERT_EQ(game->getGameMenu()->getParent(), field);
        ASSERT_EQ(game->getHoleCount(), c.holes);
        ASSERT_EQ(game->getGameMenu()->getChildrenCount(), static_cast<size_t>(c.holes));
        const Size size = field->getContentSize();
        const Vec2 first = game->getHole(0)->getPosition();
        EXPECT_FLOAT_EQ(first.x, (size.width - 600) / 2);
        EXPECT_FLOAT_EQ(first.y, (size.height - c.rows * 150) / 2);
        for (const Offset& o : c.offsets) {
            EXPECT_EQ(game->getHole(o.hole)->getPosition(), first + Vec2(o.dx, o.dy)) << o.hole;
        }
        for (int i = 0; i < c.holes; ++i) {
            GameHole* hole = game->getHole(i);
            EXPECT_EQ(hole->getTag(), i);
            EXPECT_EQ(hole->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_EQ(hole->kind, 0);
            EXPECT_FALSE(hole->isEnabled());
        }
        close();
    }
}

TEST_F(Holes, TheWantedCharactersShowUnderHitBelowTheDescription) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        start(difficulty);
        EXPECT_EQ(game->getTitleLabel()->getString(), "HIT:");
        EXPECT_EQ(game->getTitleLabel()->getPosition(), Vec2(win.width / 2, win.height - 60));
        EXPECT_EQ(game->getDescriptionLabel()->getPosition(), Vec2(win.width / 2, win.height - 10));
        const auto& wanted = game->getWantedSprites();
        ASSERT_EQ(static_cast<int>(wanted.size()), difficulty);
        EXPECT_EQ(game->getWanted(), difficulty);
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_FLOAT_EQ(wanted[i]->getScale(), 0.4f);
            EXPECT_EQ(wanted[i]->getPosition(),
                      Vec2(static_cast<float>(i) * 50 + (win.width - (difficulty - 1) * 50.0f) / 2,
                           win.height - 160));
            EXPECT_TRUE(shows(wanted[i], kq::art::kHolesPictures[i]));
        }
        // Ten common pictures, then the difficulty's own pair.
        const auto& pictures = game->getPictures();
        ASSERT_EQ(pictures.size(), difficulty == 1 ? 10u : 12u);
        if (difficulty > 1) {
            EXPECT_EQ(pictures[10], kq::art::kHolesPictures[static_cast<size_t>(10 + 2 * (difficulty - 2))]);
        }
        close();
    }
}

TEST_F(Holes, OfTheDrawsOneInThreeWithOneWantedAndThreeInSevenWithThreeShowAWantedCharacter) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        const int entries = 2 * difficulty + 1;
        std::vector<Draw> draws;
        for (int c = 0; c < entries; ++c) {
            draws.push_back({c, c});
        }
        scriptAppearances(draws);
        start(difficulty);
        for (int c = 0; c < entries; ++c) {
            untilAppearance(c);
            GameHole* hole = game->getHole(c);
            const bool wanted = c < difficulty;
            EXPECT_EQ(hole->kind, wanted ? WhacamoleScene::kWanted : WhacamoleScene::kOther) << c;
            EXPECT_TRUE(hole->isEnabled());
            EXPECT_TRUE(showsEntry(c, c)) << c;
            EXPECT_EQ(game->getMissed(), std::min(c + 1, difficulty)) << c;
        }
        close();
    }
}

TEST_F(Holes, ADrawOnABusyHoleProducesNothingAndStillCounts) {
    openBoard();
    // The second draw lands on hole 3 while the first character is still up there (2.4 s).
    scriptAppearances({{1, 3}, {0, 3}, {2, 0}, {1, 1}, {2, 2}, {1, 4}, {2, 5}});
    start(1);
    untilAppearance(0);
    EXPECT_NEAR(untilAppearance(1), 1.0, 1.5 * kFrame) << "the shortest pause at difficulty 1";
    GameHole* hole = game->getHole(3);
    EXPECT_EQ(hole->kind, WhacamoleScene::kOther);
    EXPECT_TRUE(showsEntry(3, 1));
    EXPECT_EQ(game->getMissed(), 0);
    EXPECT_EQ(game->getAppearanceCounter(), 1);
    // The wanted character never came up, so letting everything go wins.
    untilEnded();
    expectReported<WhacamoleScene>(+1);
}

TEST_F(Holes, NoHitAtAllLosesWhenAWantedCharacterCameUpAndWinsWhenNoneDid) {
    struct Case {
        int wantedAt; // the appearance showing the wanted character, -1 for none
        int reported;
    };
    openBoard();
    int reports = 0;
    for (const Case c : {Case{-1, +1}, Case{3, -1}, Case{0, -1}}) {
        SCOPED_TRACE(c.wantedAt);
        std::vector<Draw> draws;
        for (int i = 0; i < 7; ++i) {
            draws.push_back({i == c.wantedAt ? 0 : 1 + i % 2, i});
        }
        scriptAppearances(draws);
        start(1);
        untilEnded();
        EXPECT_EQ(resultDialogs(), ++reports);
        EXPECT_EQ(reportedModifier(), c.reported);
        EXPECT_EQ(timesPlayed("sfx_yes.mp3") + timesPlayed("sfx_no.mp3"), 0);
    }
}

TEST_F(Holes, AWantedCharacterStillUpWhenTheResultIsFixedCountsAsMissed) {
    struct Case {
        bool hitAfterFixing;
        int reported;
    };
    openBoard();
    int reports = 0;
    for (const Case c : {Case{false, +1}, Case{true, -1}}) {
        SCOPED_TRACE(c.hitAfterFixing);
        // The wanted character comes up last, in hole 6; the result is fixed 1 s later, while it is up.
        scriptAppearances({{1, 0}, {2, 1}, {1, 2}, {2, 3}, {1, 4}, {2, 5}, {0, 6}});
        start(1);
        untilAppearance(6);
        if (c.hitAfterFixing) {
            EXPECT_NEAR(runUntil([&] { return game->isResultFixed(); }), 1.0, 2 * kFrame);
            EXPECT_FALSE(game->isWon());
            EXPECT_TRUE(game->getHole(6)->isEnabled()); // still up
        } else {
            fastForward(0.5);
        }
        hit(6);
        EXPECT_EQ(markOf(6), "yes"); // marked all the same
        EXPECT_EQ(game->getMissed(), 0);
        untilEnded();
        EXPECT_EQ(resultDialogs(), ++reports);
        EXPECT_EQ(reportedModifier(), c.reported);
    }
}

TEST_F(Holes, AWrongHitIsAnErrorAndEveryAppearanceTakesOneHit) {
    openBoard();
    scriptAppearances({{0, 2}, {1, 5}, {0, 7}});
    start(1);
    untilAppearance(1);
    fastForward(0.3);
    hit(2); // wanted
    EXPECT_EQ(markOf(2), "yes");
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 1);
    EXPECT_EQ(game->getMissed(), 0);
    hit(5); // another character
    EXPECT_EQ(markOf(5), "no");
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 1);
    EXPECT_EQ(game->getErrors(), 1);
    hit(2);
    hit(5);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3") + timesPlayed("sfx_no.mp3"), 2);
    EXPECT_EQ(game->getErrors(), 1);
    EXPECT_EQ(game->getMissed(), 0);
    // A hit the click delayer refuses leaves the hole open.
    untilAppearance(2);
    fastForward(0.3);
    utils->lastPressTime = Utils::hiresTime();
    h.tap(game->getHole(7));
    EXPECT_EQ(markOf(7), "");
    EXPECT_TRUE(game->getHole(7)->isEnabled());
    EXPECT_EQ(game->getMissed(), 1);
    // The marks go down with their characters.
    fastForward(2.5);
    EXPECT_EQ(markOf(2), "");
    EXPECT_EQ(game->getHole(2)->kind, 0);
    untilEnded();
    expectReported<WhacamoleScene>(-1);
}

TEST_F(Holes, PlayedByTapsToAWin) {
    openBoard();
    h.scriptRandom({}); // the fixed seed
    start(3);
    int hits = 0;
    Director::instance().stopAnimation();
    for (int frame = 0; frame < 60 * 60 && stillShown<WhacamoleScene>(); ++frame) {
        for (int i = 0; stillShown<WhacamoleScene>() && i < game->getHoleCount(); ++i) {
            GameHole* hole = game->getHole(i);
            if (hole->kind == WhacamoleScene::kWanted && hole->isEnabled()) {
                hit(i);
                ++hits;
            }
        }
        h.step();
    }
    Director::instance().startAnimation();
    EXPECT_GT(hits, 0);
    expectReported<WhacamoleScene>(+3);
}

TEST_F(Holes, PlayedByTapsToALoss) {
    openBoard();
    h.scriptRandom({});
    start(2);
    bool hit = false;
    Director::instance().stopAnimation();
    for (int frame = 0; frame < 60 * 60 && !hit; ++frame) {
        for (int i = 0; i < game->getHoleCount() && !hit; ++i) {
            if (game->getHole(i)->kind == WhacamoleScene::kOther) {
                this->hit(i);
                hit = true;
            }
        }
        h.step();
    }
    Director::instance().startAnimation();
    ASSERT_TRUE(hit);
    untilEnded();
    expectReported<WhacamoleScene>(-2);
}

TEST_F(Holes, Pictures) {
    struct Tour {
        int language;
        const char* suffix;
    };
    for (const Tour t :
         {Tour{kLanguageEnglish, "en"}, Tour{kLanguageArabic, "ar"}, Tour{kLanguageHindi, "hi"}}) {
        ForceLanguage(t.language);
        scriptAppearances({{3, 12}, {1, 9}, {0, 4}});
        start(2);
        untilAppearance(2);
        fastForward(0.1);
        hit(9);
        hit(12);
        fastForward(0.1);
        shoot(std::string("holes_") + t.suffix);
        close();
    }
}

// On a keyboard the field lies on the letter rows as it lies on the screen, and a key hits its hole.
TEST_F(Holes, TheLetterKeysLieLikeTheFieldAndHitTheirHole) {
    struct Case {
        int difficulty;
        const char* keys; // the key of hole 0, 1, ... (the extra hole last)
    };
    const Case cases[] = {{1, "asdfwertq"}, {3, "zxcvsdfgqwera"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        start(c.difficulty);
        std::string keys;
        for (int i = 0; i < game->getHoleCount(); ++i) {
            keys += static_cast<char>(game->holeKey(i));
        }
        EXPECT_EQ(keys, c.keys);
        close();
    }
    scriptAppearances({{0, 5}, {1, 2}});
    start(3);
    untilAppearance(1);
    freshPress();
    h.pressKey(game->holeKey(5)); // the wanted character
    EXPECT_EQ(markOf(5), "yes");
    freshPress();
    h.pressKey(game->holeKey(9)); // an empty hole: nothing
    EXPECT_EQ(markOf(9), "");
    EXPECT_EQ(game->getErrors(), 0);
}
