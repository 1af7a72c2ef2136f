// The game bar (tabs, token row, marker, badges, pause) and the standings box (podium, bars, order).
#include "board/ChartBox.hpp"
#include "board/PauseAlert.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ClipNode.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "tests/board/DialogsFixture.hpp"

using namespace engine;

namespace {

using Bar = kqtest::DialogsTest;
using Standings = kqtest::DialogsTest;

// The names on a standings box, first place first.
std::vector<std::string> namesOf(const ChartBox* chart) {
    std::vector<std::string> names;
    for (const ChartBox::Place& place : chart->getPlaces()) {
        // A place without a name label yields an empty string instead of being skipped, so an
        // index in the result is always the rank.
        names.push_back(place.name ? place.name->getString() : "");
    }
    return names;
}

} // namespace

TEST_F(Bar, HangsFromTheTopWithTabsSpanningTheWindowAndACentredTokenRow) {
    struct Case {
        int players;
        float rowWidth;
    };
    // The row is 84 units per token less 25: 2 * 84 - 25 = 143, 3 * 84 - 25 = 227 and 5 * 84 - 25
    // = 395. The 84 is the same step that separates the tokens in the loop below.
    for (const Case& c : {Case{2, 143}, Case{3, 227}, Case{5, 395}}) {
        SCOPED_TRACE(c.players);
        restartMatch(1, c.players);
        // The bar is fetched after the restart in each round, because restartMatch resets the
        // director and a pointer from the round before belongs to the old match.
        const GameBar* bar = board->gameBar;
        const Size win = Director::instance().getWinSize();
        EXPECT_EQ(bar->getParent(), board->getClipNode());
        EXPECT_EQ(bar->getPosition(), (Vec2{0, win.height - 101}));
        EXPECT_EQ(bar->getTokenRow()->getContentSize().width, c.rowWidth);
        EXPECT_FLOAT_EQ(bar->getTokenRow()->getPositionX(), (win.width - c.rowWidth) / 2);
        for (int i = 0; i < c.players; ++i) {
            const TokenItem* token = bar->getBarToken(i);
            ASSERT_NE(token, nullptr);
            EXPECT_EQ(token->mode, TokenItem::kBarMode);
            EXPECT_EQ(token->itemId, board->tokens[i]->itemId) << "play order";
            EXPECT_EQ(token->getPosition(), (Vec2{84.0f * i, 15}));
        }
        // Left tab + central tab + right tab cover the window (and 2 units more).
        const float left = bar->getLeftTab()->getBoundingBox().size.width;
        const float right = bar->getRightTab()->getBoundingBox().size.width;
        // The outer edges are checked below to lie at 0 and at the window's width, so the 2 extra
        // units do not hang out of the window: the central tab is that much wider than the gap
        // between the side tabs.
        EXPECT_NEAR(left + bar->getCentralTab()->getContentSize().width + right, win.width + 2, 0.01);
        EXPECT_EQ(bar->getLeftTab()->getBoundingBox().minX(), 0);
        EXPECT_NEAR(bar->getRightTab()->getBoundingBox().maxX(), win.width, 0.01);
    }
}

TEST_F(Bar, BeforeTheFirstTurnTheNameIsEmptyAndNoMarkerShows) {
    startMatch(1, 3);
    // An index of -1 stands for nobody's turn. It is set before the bar is created, so this checks
    // what a bar shows from its own creation, not what an update leaves behind.
    setCurrent(-1);
    GameBar* bar = GameBar::createGameBar(board);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getNameLabel()->getString(), "");
    EXPECT_FALSE(bar->getMarkerFrame()->isVisible());
    EXPECT_FALSE(bar->getMarkerGlow()->isVisible());
    EXPECT_FALSE(bar->getCentralTabItem()->isEnabled());
}

TEST_F(Bar, TheMarkerAndTheNameFollowTheTurnAndEveryTokenShowsItsBadges) {
    startMatch(1, 3);
    GameBar* bar = board->gameBar;
    // Player 0 stays untouched as the counterexample, and player 2 gets a modifier without a
    // bonus, which shows that the two badges appear independently of each other.
    editMatch([](MatchState& s) {
        s.players[1].modifier = 2;
        s.players[1].bonus = 21;
        s.players[2].modifier = -1;
    });
    setCurrent(1);
    // A single update after both edits has to bring the name, the marker and all the badges up to
    // date.
    bar->updateBar();
    EXPECT_EQ(bar->getNameLabel()->getString(), nameOf(1));
    const Vec2 at = bar->getBarToken(1)->getPosition();
    EXPECT_TRUE(bar->getMarkerFrame()->isVisible());
    // The marker is placed relative to its token. With token 1 at (84, 15), the frame belongs at
    // (74, 3) and the glow at (111, 40).
    EXPECT_EQ(bar->getMarkerFrame()->getPosition(), (Vec2{at.x - 10, at.y - 12}));
    EXPECT_EQ(bar->getMarkerGlow()->getPosition(), (Vec2{at.x + 27, at.y + 25}));
    // Half of a 3 s turn is 180 degrees. At 120 degrees a second, the tolerance of 3 degrees
    // allows for 0.025 s of frame timing.
    h.advance(1.5);
    EXPECT_NEAR(bar->getMarkerGlow()->getRotation(), 180, 3) << "the glow turns once in 3 s";

    const TokenItem* second = bar->getBarToken(1);
    EXPECT_TRUE(second->getModifierBadge()->isVisible());
    EXPECT_EQ(second->getModifierLabel()->getString(), "+2");
    EXPECT_TRUE(second->getBonusBadge()->isVisible());
    EXPECT_EQ(second->getBonusBadge()->getSpriteFrame(), SpriteFrameCache::get("dice_lollipop.png"));
    const TokenItem* third = bar->getBarToken(2);
    EXPECT_EQ(third->getModifierLabel()->getString(), "-1");
    EXPECT_FALSE(third->getBonusBadge()->isVisible());
    EXPECT_FALSE(bar->getBarToken(0)->getModifierBadge()->isVisible());
}

TEST_F(Bar, OnlyTheBarTagOfThePauseButtonOpensThePauseDialog) {
    startMatch(1, 2);
    dropTurnAlert();
    // Without this, a press swallowed by the debounce could also leave no dialog open, and the
    // check on tag 90 would pass for the wrong reason.
    freshPress();
    board->gameBar->barPressed(90);
    EXPECT_EQ(h.find<PauseAlert>(), nullptr);
    freshPress();
    h.tap(board->gameBar->getPauseButton());
    h.step();
    ASSERT_NE(h.find<PauseAlert>(), nullptr);
    EXPECT_EQ(h.find<PauseAlert>()->getBoard(), board);
}

TEST_F(Standings, FivePlayersGetThreePodiumTokensAndTwoNumberedBars) {
    startMatch(1, 5);
    // Indexed by play order. Sorted by progress, the tiles 12, 9, 7, 3 and 1 belong to players 3,
    // 1, 4, 0 and 2, which is the order expected below.
    const int tiles[] = {3, 9, 1, 12, 7};
    for (int i = 0; i < 5; ++i) {
        setTile(i, tiles[i]);
    }
    ChartBox* chart = ChartBox::createChartBox(board);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(namesOf(chart),
              (std::vector<std::string>{nameOf(3), nameOf(1), nameOf(4), nameOf(0), nameOf(2)}));
    const auto& places = chart->getPlaces();
    const float mid = chart->getBox()->getContentSize().width / 2;
    // Indexed by rank: the first place stands highest in the middle, the second 10 units lower on
    // the left, the third 20 units lower on the right.
    const Vec2 podium[] = {{mid, 190}, {mid - 65, 180}, {mid + 65, 170}};
    for (int p = 0; p < 3; ++p) {
        ASSERT_NE(places[p].token, nullptr);
        EXPECT_EQ(places[p].bar, nullptr);
        EXPECT_EQ(places[p].token->getTag(), p);
        EXPECT_EQ(places[p].token->getPosition(), podium[p]);
        EXPECT_EQ(places[p].token->mode, TokenItem::kBarMode);
    }
    // Ranks count from 0 here, so index 3 is the fourth place, with bar_4.png at height 70, and
    // index 4 the fifth, 36 units below it.
    for (int p = 3; p < 5; ++p) {
        EXPECT_EQ(places[p].token, nullptr);
        ASSERT_NE(places[p].bar, nullptr);
        EXPECT_EQ(places[p].bar->getPositionY(), p == 3 ? 70 : 34);
        // The number has to be the bar's first child: the cast gives null if another kind of node
        // is put before it.
        const auto* number = dynamic_cast<Sprite*>(places[p].bar->getChildren().front());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getSpriteFrame(), SpriteFrameCache::get(p == 3 ? "bar_4.png" : "bar_5.png"));
    }
    // Tile 40 would lift player 2 from last to first place, yet the existing box must not change.
    // A newer ranking needs a new box.
    setTile(2, 40);
    EXPECT_EQ(namesOf(chart)[0], nameOf(3)) << "a box shows the ranking of its moment";
}

TEST_F(Standings, TwoPlayersGetTwoPodiumPlacesAndNoBarsAndTiesKeepPlayOrder) {
    startMatch(1, 2);
    ChartBox* chart = ChartBox::createChartBox(board);
    ASSERT_EQ(chart->getPlaces().size(), 2u);
    EXPECT_EQ(namesOf(chart), (std::vector<std::string>{nameOf(0), nameOf(1)}))
        << "equal progress: play order";
    for (const ChartBox::Place& place : chart->getPlaces()) {
        EXPECT_NE(place.token, nullptr);
        EXPECT_EQ(place.bar, nullptr);
    }

    restartMatch(1, 4);
    for (int i = 0; i < 4; ++i) {
        // The tiles become 5, 5, 8, 5: player 2 leads, and the three players tied on 5 follow as
        // 0, 1, 3.
        setTile(i, i == 2 ? 8 : 5);
    }
    chart = ChartBox::createChartBox(board);
    EXPECT_EQ(namesOf(chart), (std::vector<std::string>{nameOf(2), nameOf(0), nameOf(1), nameOf(3)}));
}

TEST_F(Bar, TheNameAndTheBadgesOfTheBarTokensNeverCoverEachOtherInAnyLanguage) {
    for (const int language : kLanguageCycle) {
        SCOPED_TRACE(language);
        // The language is set before the match starts, so the board and its bar are built in it.
        ForceLanguage(language);
        restartMatch(1, 5);
        // The crowded case: five tokens make the widest row, and every one of them carries both
        // badges.
        editMatch([](MatchState& s) {
            for (MatchPlayer& player : s.players) {
                player.modifier = -2;
                player.bonus = 21;
            }
        });
        GameBar* bar = board->gameBar;
        // Each player takes a turn because the names differ in width and so reach different
        // badges.
        for (int current = 0; current < 5; ++current) {
            setCurrent(current);
            bar->updateBar();
            h.step();
            Label* name = bar->getNameLabel();
            // The drawn text is measured, not the label's node, and it is brought into world
            // coordinates because the badges' boxes are in them too.
            const Rect text = name->nodeToWorldTransform().applyToRect(name->getTextBounds());
            EXPECT_LE(text.maxY(), Director::instance().getWinSize().height) << "under the window's top";
            for (int i = 0; i < 5; ++i) {
                const TokenItem* token = bar->getBarToken(i);
                for (const Sprite* badge : {token->getModifierBadge(), token->getBonusBadge()}) {
                    // A hidden badge would make the overlap check below meaningless, so the test
                    // stops here if one is missing.
                    ASSERT_TRUE(badge->isVisible());
                    EXPECT_FALSE(text.intersects(badge->getWorldBoundingBox()))
                        << "player " << current << "'s name and a badge of token " << i;
                }
            }
        }
    }
    // Puts English back, since other suites, the podium's among them, compare labels with English
    // texts.
    ForceLanguage(kLanguageEnglish);
}
