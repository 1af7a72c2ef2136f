// The podium: the ranking, the profiles counted at the start, the celebration's timing, the
// fireworks and the ways out.
#include "board/GameoverScene.hpp"
#include "board/ChartBox.hpp"
#include "core/SettingsKeys.hpp"
#include "engine/services/Settings.hpp"
#include "tests/board/DialogsFixture.hpp"

#include <cstdio>

using namespace engine;

namespace {

// Brings a match to its end without playing turns: the tests start a match, write tiles and scores
// straight into its state, and then call finish(). The state has to be complete before finish(),
// because the podium takes its ranking and counts the profiles from it when it starts.
struct Gameover : kqtest::DialogsTest {
    // Null until finish() has found the scene. It is a plain pointer that does not keep the podium
    // alive, so tests that leave the podium ask h.find afterwards instead of using it.
    GameoverScene* podium = nullptr;

    // A match of some players on board 1.
    void startOnBoardOne(int players) { restartMatch(1, players); }
    // Puts player p on the finish with a final-game score.
    void finishWith(int p, int score) {
        // The tile and the score are written in one edit. The score matters once several players
        // stand on the finish; a lone finisher wins with 0 as well.
        editMatch([&](MatchState& s) {
            s.players[static_cast<size_t>(p)].tile = s.lastTile;
            s.players[static_cast<size_t>(p)].finalScore = score;
        });
    }
    // Ends the match as the turn engine does: the podium pushed over the board.
    void finish() {
        Director::instance().pushScene(GameoverScene::createScene(board, 0),
                                       Transition::slideFromRight(0.5f));
        // One step is enough for h.find to see the podium. The half-second slide is still running
        // when this helper returns, so the times in the tests count from about the moment of the
        // push.
        h.step();
        podium = h.find<GameoverScene>();
        ASSERT_NE(podium, nullptr);
    }
    // The games and wins of the player at a play-order index, in memory and as stored.
    std::pair<int, int> countsOf(int playerIndex) { return countsOfUser(board->tokens[playerIndex]->itemId); }
    // Takes the item id instead of a play-order index, so it also works after the board and its
    // tokens are gone.
    std::pair<int, int> countsOfUser(int id) {
        const User* user = utils->getUser(id);
        EXPECT_NE(user, nullptr);
        char key[32];
        // The id is padded to three digits, so user 7 is stored under "saved_user_007".
        std::snprintf(key, sizeof key, "saved_user_%03d", id);
        // Each look at the counts also compares the stored line with the user in memory, so a
        // count that was raised but not saved fails here.
        EXPECT_EQ(Settings::instance().getString(key), formatUserLine(*user)) << "saved as well";
        return {user->games, user->wins};
    }
};

} // namespace

TEST_F(Gameover, TwoPlayersWithOneFinisherEachCountAGameAndTheFinisherAWin) {
    startOnBoardOne(2);
    finishWith(1, 0);
    // Three tiles short of the finish: this player counts a game but no win.
    setTile(0, match().lastTile() - 3);
    finish();
    EXPECT_EQ(podium->getWinnerId(), board->tokens[1]->itemId);
    EXPECT_EQ(countsOf(0), (std::pair{1, 0}));
    EXPECT_EQ(countsOf(1), (std::pair{1, 1}));
    EXPECT_EQ(podium->getTextLabel()->getString(), "and the winner is ...");
    EXPECT_EQ(podium->getNameLabel()->getString(), utils->getUser(board->tokens[1]->itemId)->name);
}

TEST_F(Gameover, AfterAFinalRoundTheHigherScoreWinsAndEqualScoresKeepPlayOrder) {
    struct Case {
        int first, second; // final-game scores of the two finished players, in play order
        int winner;        // play-order index
    };
    // A case's winner of 0 or 1 means the first or the second finisher. The finishers are players
    // 0 and 2, so 1 is turned into player 2 below; with 3 against 8, player 2 wins.
    for (const Case& c : {Case{3, 8, 1}, Case{8, 3, 0}, Case{5, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
        // Every case starts with new players, which is why the games and wins expected below are 1
        // or 0 and do not add up from case to case.
        startOnBoardOne(3);
        finishWith(0, c.first);
        setTile(1, match().lastTile() - 1); // did not finish
        finishWith(2, c.second);
        const int winner = c.winner == 0 ? 0 : 2;
        finish();
        EXPECT_EQ(podium->getWinnerId(), board->tokens[winner]->itemId);
        EXPECT_EQ(countsOf(winner).second, 1);
        // 2 - winner is the other finisher: 2 for winner 0, and 0 for winner 2.
        EXPECT_EQ(countsOf(2 - winner).second, 0);
        EXPECT_EQ(countsOf(1), (std::pair{1, 0}));
        EXPECT_EQ(podium->getRankedTokens().front()->itemId, board->tokens[winner]->itemId);
        EXPECT_EQ(podium->getRankedTokens().back()->itemId, board->tokens[1]->itemId);
    }
}

TEST_F(Gameover, FiveRankedTokensShrinkByRankAndTakeTheirPlacesBetweenFourAndFiveSeconds) {
    startMatch(1, 5);
    for (int i = 0; i < 5; ++i) {
        // The tiles run from 10 to 14 in play order, so the ranking is the play order reversed:
        // rank j is player 4 - j.
        setTile(i, 10 + i);
    }
    finish();
    const auto& ranked = podium->getRankedTokens();
    ASSERT_EQ(ranked.size(), 5u);
    const float b = Director::instance().getWinSize().width / 2;
    // Both tables are indexed by rank and given in the bottom layer's coordinates. That layer ends
    // at y -200, so the first token's final 235 is 35 on the screen.
    const Vec2 start[] = {{b - 120, 300}, {b + 80, 350}, {b - 50, 400}, {b + 35, 420}, {b - 10, 440}};
    const Vec2 end[] = {{b - 150, 235}, {b + 110, 300}, {b - 90, 340}, {b + 45, 370}, {b - 10, 400}};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(ranked[j]->itemId, board->tokens[4 - j]->itemId) << "most progress first";
        EXPECT_EQ(ranked[j]->getTag(), j);
        // From the first to the fifth rank the scales are 0.6, 0.55, 0.5, 0.45 and 0.4.
        EXPECT_FLOAT_EQ(ranked[j]->getScale(), 0.6f - 0.05f * j);
        EXPECT_EQ(ranked[j]->getParent(), podium->getBottomLayer());
    }
    // Just short of 4 s, no token may have moved yet, so the positions are compared exactly. The
    // checks after the move allow a small tolerance.
    h.advance(3.99);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(ranked[j]->getPosition(), start[j]) << "rank " << j << " still waits";
    }
    h.advance(4.91 - 3.99);
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(ranked[j]->getPositionX(), end[j].x, 0.01) << "rank " << j;
        EXPECT_NEAR(ranked[j]->getPositionY(), end[j].y, 0.01) << "rank " << j;
    }
    EXPECT_EQ(podium->getBottomLayer()->getPosition(), (Vec2{0, -200}));
    EXPECT_EQ(podium->getStageLayer()->getPosition(), (Vec2{0, 0}));
}

TEST_F(Gameover, TheWinnerAppearsAtFourAndAHalfSecondsAndTheStandingsAtSeven) {
    startOnBoardOne(3);
    finishWith(2, 0);
    finish();
    EXPECT_EQ(musicStarted("music_gameover.mp3"), 1);
    // The clock of this test reads 4.4, 5.1, 6.95 and 7.05 s at its four stops: one on either side
    // of the winner's appearance at 4.5 s, and one on either side of the standings' at 7 s.
    h.advance(4.4);
    EXPECT_EQ(podium->getNameLabel()->getOpacity(), 0);
    EXPECT_EQ(podium->getWinnerToken()->getOpacity(), 0);
    EXPECT_FALSE(podium->getChartBox()->isVisible());
    h.advance(0.7);
    EXPECT_EQ(podium->getNameLabel()->getOpacity(), 255);
    EXPECT_EQ(podium->getWinnerToken()->getOpacity(), 255);
    // The face is a node with an opacity of its own, so it is checked apart from the token that
    // holds it.
    EXPECT_EQ(podium->getWinnerToken()->getFace()->getOpacity(), 255);
    EXPECT_EQ(podium->getWinnerToken()->itemId, board->tokens[2]->itemId);
    h.advance(6.95 - 5.1);
    EXPECT_FALSE(podium->getChartBox()->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(podium->getChartBox()->isVisible());
    EXPECT_EQ(podium->getChartBox()->getPlaces().front().itemId, board->tokens[2]->itemId);
}

TEST_F(Gameover, TheStandingsReadAsOnePicture) {
    startMatch(1, 5);
    for (int i = 0; i < 5; ++i) {
        setTile(i, 10 + i);
    }
    finish();
    // Late enough for the standings, which appear at 7 s, to be shown and for the ranked tokens to
    // have formed their row.
    h.advance(7.6);
    const Size win = Director::instance().getWinSize();
    ChartBox* chart = podium->getChartBox();
    ASSERT_TRUE(chart->isVisible());
    const Rect box = chart->getBox()->getBoundingBox();
    const Vec2 origin = chart->getPosition();
    // The box's rectangle is relative to the chart, so the chart's position is added before it is
    // compared with the window, the winner and the text. The sign and the ranked tokens are
    // shifted by their layers' positions below for the same reason.
    const Rect onScreen{origin + box.origin, box.size};
    EXPECT_NEAR(onScreen.minX() + onScreen.size.width / 2, win.width / 2, 1.0f);
    const Rect winner = podium->getWinnerToken()->getBoundingBox();
    EXPECT_LE(onScreen.maxY(), winner.minY());
    // "and the winner is ..." stays on the sign, whole and at rest, clear of the box.
    Label* text = podium->getTextLabel();
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_FLOAT_EQ(text->getScale(), 1.0f);
    Rect sign = podium->getStageCentre()->getBoundingBox();
    sign.origin += podium->getStageLayer()->getPosition();
    EXPECT_TRUE(sign.contains(text->getPosition())) << "on the sign";
    EXPECT_LT(onScreen.maxY(), text->getBoundingBox().minY()) << "the box leaves the text free";
    // The ranked tokens stand in one row in rank order, in front of the box, none under it.
    const auto& ranked = podium->getRankedTokens();
    ASSERT_EQ(ranked.size(), 5u);
    const float layerY = podium->getBottomLayer()->getPositionY();
    for (size_t j = 0; j < ranked.size(); ++j) {
        SCOPED_TRACE(j);
        Rect token = ranked[j]->getBoundingBox();
        token.origin.y += layerY;
        // Tokens of different scales share a centre line at 55, not a bottom edge, so the middle
        // of each one is measured.
        EXPECT_NEAR(token.minY() + token.size.height / 2, 55.0f, 1.0f);
        EXPECT_LE(token.maxY(), onScreen.minY());
        EXPECT_GE(token.minX(), 0.0f);
        EXPECT_LE(token.maxX(), win.width);
        // Only horizontal positions are compared here, so the neighbour's rectangle can be used
        // without the layer's vertical shift.
        if (j > 0) {
            EXPECT_GT(ranked[j]->getPositionX(), ranked[j - 1]->getPositionX());
            EXPECT_GE(token.minX(), ranked[j - 1]->getBoundingBox().maxX()) << "tokens overlap";
        }
    }
}

TEST_F(Gameover, TheFirstFireworkGoesOffAfterFourSecondsThenEveryZeroToTwo) {
    startMatch(1, 2);
    finish();
    // The stops are at 3.95, 4.05 and 4.4 s. The launch falls between the first two, so its burst
    // 0.3 s later is due by 4.35 s, before the third.
    h.advance(3.95);
    EXPECT_EQ(timesPlayed("sfx_launch.mp3"), 0);
    h.advance(0.1);
    EXPECT_EQ(timesPlayed("sfx_launch.mp3"), 1);
    EXPECT_EQ(timesPlayed("sfx_explosion.mp3"), 0);
    h.advance(0.35);
    EXPECT_EQ(timesPlayed("sfx_explosion.mp3"), 1) << "the burst bangs 0.3 s after the launch";
    // The clock now reaches 14.4 s. Even with every gap at its longest, launches follow by 6.05,
    // 8.05, 10.05, 12.05 and 14.05 s, which makes five more.
    h.advance(10.0);
    const int launches = timesPlayed("sfx_launch.mp3");
    // Gaps are drawn from 0 to 2 s, so only the lower bound is certain.
    EXPECT_GE(launches, 1 + 5) << "at most 2 s apart";
}

TEST_F(Gameover, TheBackKeyLeavesAtOnceWithTheProfilesAlreadySaved) {
    startOnBoardOne(2);
    finishWith(0, 0);
    finish();
    h.advance(0.6); // slid in; the celebration has only begun
    // Going back frees the whole match, the board included: keep what is checked afterwards.
    const int winner = board->tokens[0]->itemId, other = board->tokens[1]->itemId;
    // Forgets the calls made so far, so that the counts below cover only what leaving the podium
    // starts.
    Audio::clearRecordedCalls();
    freshPress();
    h.pressBack();
    // Either of the two menu tracks may be chosen, so the sum is checked: exactly one was started,
    // and without waiting for a frame.
    EXPECT_EQ(musicStarted("music_menu1.mp3") + musicStarted("music_menu2.mp3"), 1);
    h.advance(0.6);
    EXPECT_EQ(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(countsOfUser(winner), (std::pair{1, 1}));
    EXPECT_EQ(countsOfUser(other), (std::pair{1, 0}));
    // Read back from the store, as the next start would.
    utils->loadUsers();
    EXPECT_EQ(utils->getUser(winner)->wins, 1);
    // About 6.2 s have passed since the podium was pushed, well beyond the 4 s at which its first
    // firework would have gone off.
    h.advance(5.0);
    EXPECT_EQ(timesPlayed("sfx_launch.mp3"), 0) << "the fireworks stopped with the scene";
}

TEST_F(Gameover, TheNextButtonLeavesOnce) {
    startMatch(1, 2);
    finish();
    h.advance(0.6);
    freshPress();
    h.tap(podium->getNextButton());
    // Clears the debounce again, so that the second way out is not stopped by it: the podium
    // itself has to ignore the back key once it is being left.
    freshPress();
    h.pressBack();
    h.advance(0.6);
    EXPECT_EQ(Director::instance().getSceneCount(), 1u) << "the menu replaced the podium and the match, once";
    EXPECT_EQ(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(h.find<GameScene>(), nullptr);
    EXPECT_EQ(musicStarted("music_menu1.mp3") + musicStarted("music_menu2.mp3"), 1);
}
