// The turn engine as the board shows it: the walk of a token and its timing, the lit path, stacked
// tokens, shortcut barriers, the dialogs of tiles and results, the turn button, the final game and
// the podium. The rules themselves are the match model's (tests/board/model).
#include "board/BonusAlert.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/model/BoardShortcuts.hpp"
#include "engine/scene/TileMapNode.hpp"
#include "engine/text/Label.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/board/BoardFixture.hpp"
#include "ui/GenericAlert.hpp"

using namespace engine;

namespace {

using Movement = kqtest::BoardTest;

// How many "Base" tiles show their lit picture.
int litTiles(GameScene* board) {
    TileLayerNode* base = board->getMap()->getLayer("Base");
    int lit = 0;
    for (int x = 0; x < base->getLayerWidth(); ++x) {
        for (int y = 0; y < base->getLayerHeight(); ++y) {
            const uint32_t gid = base->getTileGIDAt(x, y);
            lit += gid >= 32 && gid < 64;
        }
    }
    return lit;
}

} // namespace

TEST_F(Movement, TheThrowPlusTheModifierMovesTheTokenAndNeverBelowTileOne) {
    struct Case {
        int start, modifier, bonus, face, end;
    };
    const Case cases[] = {
        {5, -3, 0, 1, 3},  // -2: two tiles back
        {2, -3, 0, 1, 1},  // -2 from tile 2: one step, then the start tile is out of reach
        {1, -3, 0, 1, 1},  // no step at all
        {1, 2, 21, 4, 11}, // LOLLIPOP doubles the throw before the modifier: 2 + 8
        {1, -2, 21, 1, 1}, // LOLLIPOP with -2 and a 1: no movement
        {3, 1, 0, 6, 10},  // plain throw with a bonus
    };
    startMatch(2, 2);
    setAllBuildings(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " modifier " << c.modifier << " bonus "
                                        << c.bonus << " throw " << c.face);
        TokenItem* token = board->tokens[0];
        editMatch([&](MatchState& s) {
            s.players[0].tile = c.start;
            s.players[0].modifier = c.modifier;
            s.players[0].bonus = c.bonus;
            s.players[1].tile = 0;
        });
        token->setPosition(standPoint(c.start, 0));
        beginTurn(0);
        throwDice(c.face);
        h.advance(1.0 + 2.0 + 0.5 * 10 + 0.5);
        EXPECT_EQ(player(0).tile, c.end);
        EXPECT_EQ(token->getPosition(), standPoint(c.end, 0));
        // Stopping on a tile uses up the modifier and the lollipop.
        EXPECT_EQ(player(0).modifier, 0);
        EXPECT_EQ(player(0).bonus, 0);
    }
}

TEST_F(Movement, AThrowThatGivesNoStepsReopensTheCurrentBuildingAtOnce) {
    startMatch(1, 2);
    match().setBuilding(4, 3);
    editMatch([](MatchState& s) {
        s.players[0].tile = 4;
        s.players[0].modifier = -1;
    });
    beginTurn(0);
    throwDice(1);
    h.advance(0.95);
    EXPECT_EQ(board->levelAlert, nullptr);
    h.advance(0.1); // the dice dialog hands over after 1 s, and the building opens in that frame or the next
    ASSERT_NE(board->levelAlert, nullptr);
    EXPECT_EQ(board->levelAlert->getMinigameIndex(), 3);
    EXPECT_EQ(player(0).tile, 4);
    EXPECT_EQ(player(0).modifier, 0);
}

TEST_F(Movement, AThrowPastTheFinishStopsOnItAndTheBuildingOpensOneSecondAfterLanding) {
    startMatch(3, 2);
    TokenItem* token = board->tokens[0];
    const int lastTile = match().lastTile();
    setTile(0, lastTile - 2);
    token->setPosition(standPoint(lastTile - 2, 0));
    beginTurn(0);
    board->movePlayer(0, 5);
    EXPECT_EQ(player(0).tile, lastTile); // set when the movement is planned
    EXPECT_EQ(board->turnAlert, nullptr);
    h.advance(2.45);
    EXPECT_EQ(token->getPosition(), standPoint(lastTile, 0));
    h.advance(2.95 - 2.45);
    EXPECT_FALSE(turnEnded());
    EXPECT_EQ(h.find<GenericAlert>(), nullptr); // the dice dialog has gone
    h.advance(0.1);
    // Not the last player of the round: the congratulations, and the turn ends.
    auto alerts = h.findAll<GenericAlert>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getTitleLabel()->getString(), "CONGRATULATIONS!");
    EXPECT_EQ(alerts[0]->getLocalZOrder(), 7);
    EXPECT_TRUE(turnEnded());
}

TEST_F(Movement, AnOpenShortcutTakesTheTokenStraightToItsEnd) {
    startMatch(1, 2);
    setAllBuildings(-1);
    ASSERT_EQ(match().shortcuts()[0].from, 2);
    ASSERT_EQ(match().shortcuts()[0].to, 11);
    TokenItem* token = board->tokens[0];
    setTile(0, 2);
    token->setPosition(standPoint(2, 0));
    beginTurn(0);
    board->openShortcut(0);
    throwDice(3);
    // The dice dialog moves the token 1 s after the throw, the first hop starts 1 s later.
    h.advance(1.0 + 1.0 + 0.5);
    // The first hop crosses the opened barrier: its whole route lights up.
    EXPECT_GT(litTiles(board), 2);
    h.advance(1.0);
    EXPECT_EQ(player(0).tile, 13);
    EXPECT_EQ(token->getPosition(), standPoint(13, 0));
    h.advance(1.2);
    EXPECT_EQ(litTiles(board), 0); // the building unlit the path
}

TEST_F(Movement, EachHopLightsTheWalkedPathPlaysAStepAndTheCameraLooksAhead) {
    startMatch(2, 2);
    setAllBuildings(-1);
    TokenItem* token = board->tokens[0];
    beginTurn(0);
    board->movePlayer(0, 3);
    // The camera aims at the last landing point as soon as the movement is planned.
    EXPECT_EQ(board->cameraTarget, standPoint(3, 0));
    h.advance(0.95);
    EXPECT_EQ(litTiles(board), 0);
    h.advance(0.1);
    const int afterFirst = litTiles(board);
    EXPECT_GT(afterFirst, 0);
    h.advance(1.0);
    EXPECT_GT(litTiles(board), afterFirst); // the lit route grows step by step
    h.advance(0.5);
    int steps = 0;
    for (int i = 1; i <= 5; ++i) {
        steps += timesPlayed("sfx_step" + std::to_string(i) + ".mp3");
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(token->getPosition(), standPoint(3, 0));
    h.advance(1.0);
    EXPECT_EQ(litTiles(board), 0);
    EXPECT_TRUE(turnEnded()); // a tile without a building ends the turn like a closed bonus dialog
}

// ---- tokens sharing a tile ----

using Stacking = kqtest::BoardTest;

TEST_F(Stacking, TokensOnOneTileStandFourUnitsApartAndCloseUpWhenOneLeaves) {
    startMatch(2, 3);
    setAllBuildings(-1);
    for (int p = 0; p < 3; ++p) {
        beginTurn(p);
        board->movePlayer(p, 4);
        h.advance(4.5);
    }
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(player(p).tile, 4);
        EXPECT_EQ(board->tokens[p]->getLocalZOrder(), 3 + p);
        EXPECT_EQ(board->tokens[p]->getPosition(), standPoint(4, p));
    }
    EXPECT_EQ(board->numPlayersOnTile(4), 3);
    // The bottom token leaves: the two above it move down one place.
    beginTurn(0);
    board->movePlayer(0, 1);
    h.advance(1.2);
    EXPECT_EQ(board->tokens[1]->getLocalZOrder(), 3);
    EXPECT_EQ(board->tokens[1]->getPosition(), standPoint(4, 0));
    EXPECT_EQ(board->tokens[2]->getLocalZOrder(), 4);
    EXPECT_EQ(board->tokens[2]->getPosition(), standPoint(4, 1));
    EXPECT_EQ(board->numPlayersOnTile(4), 2);
    EXPECT_EQ(board->numPlayersOnTile(5), 1);
}

TEST_F(Stacking, ATokenThatCannotStepKeepsTheStackAsItIs) {
    startMatch(2, 2);
    setAllBuildings(-1);
    for (int p = 0; p < 2; ++p) {
        beginTurn(p);
        board->movePlayer(p, 1);
        h.advance(2.6);
    }
    ASSERT_EQ(board->numPlayersOnTile(1), 2);
    beginTurn(0);
    board->movePlayer(0, -2); // tile 1 is as far back as a token goes
    h.advance(1.5);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(player(p).tile, 1);
        EXPECT_EQ(board->tokens[p]->getLocalZOrder(), 3 + p);
        EXPECT_EQ(board->tokens[p]->getPosition(), standPoint(1, p));
    }
}

TEST_F(Stacking, TwoPlayersStartOnTheStartTileTheSecondFourUnitsHigher) {
    startMatch(1, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(player(k).tile, 0);
        EXPECT_EQ(board->tokens[k]->getPosition(), standPoint(0, k));
        EXPECT_EQ(board->tokens[k]->getLocalZOrder(), 3);
        EXPECT_EQ(board->tokens[k]->getParent(), board->getMap());
    }
}

// ---- shortcuts ----

using Shortcuts = kqtest::BoardTest;

TEST_F(Shortcuts, OpeningOneRemovesItsBarriersAndMakesTheirCellsWalkable) {
    startMatch(1, 2);
    const BoardShortcut s = shortcutsOfBoard(1)[0];
    const Vec2 barriers[] = {{float(s.barrierX1), float(s.barrierY1)},
                             {float(s.barrierX2), float(s.barrierY2)}};
    TileLayerNode* numbers = board->getMap()->getLayer("Numbers");
    for (Vec2 blocked : barriers) {
        const PathFinder::Cell cell = GameScene::tileToCell(blocked);
        EXPECT_EQ(board->getPathMap()[int(cell.first)][int(cell.second)], 0);
        EXPECT_NE(numbers->getTileGIDAt(int(blocked.x), int(blocked.y)), 0u) << "barrier picture";
    }
    board->openShortcut(0);
    board->openShortcut(-1); // ignored
    board->openShortcut(int(match().shortcuts().size()));
    EXPECT_TRUE(match().shortcuts()[0].open);
    for (Vec2 blocked : barriers) {
        const PathFinder::Cell cell = GameScene::tileToCell(blocked);
        EXPECT_NE(board->getPathMap()[int(cell.first)][int(cell.second)], 0);
        EXPECT_EQ(numbers->getTileGIDAt(int(blocked.x), int(blocked.y)), 0u);
    }
    // The path finder walks through it now.
    EXPECT_FALSE(board->findPath(board->tileCoords[2], board->tileCoords[11]).empty());
}

// ---- minigame results ----

using Results = kqtest::BoardTest;

TEST_F(Results, AResultBecomesTheNextModifierAndAShieldCancelsALoss) {
    struct Case {
        int bonus, result, modifier;
    };
    const Case cases[] = {
        {19, -2, 0}, // shielded loss
        {19, 3, 3},  // a win with the shield: the shield is gone all the same
        {0, -2, -2},
        {0, 1, 1},
    };
    startMatch(4, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " result " << c.result);
        beginTurn(1);
        editMatch([&](MatchState& s) { s.players[1].bonus = c.bonus; });
        board->closeMinigame(5, c.result);
        ASSERT_NE(board->resultAlert, nullptr);
        EXPECT_EQ(board->resultAlert->getParent(), board);
        EXPECT_EQ(board->resultAlert->isShielded(), c.bonus == 19 && c.result < 0);
        EXPECT_EQ(player(1).modifier, c.modifier);
        EXPECT_EQ(player(1).bonus, 0);
        // The bar shows the new modifier.
        TokenItem* barToken = board->gameBar->getBarToken(1);
        EXPECT_EQ(barToken->modifier, c.modifier);
        board->resultAlert->removeFromParent();
        board->resultAlert = nullptr;
    }
}

TEST_F(Results, BonusTilesAreHeldUntilTheirUseAndTheShieldSurvivesStopping) {
    struct Case {
        int kind, held;
    };
    const Case cases[] = {{19, 19}, {20, 20}, {21, 21}};
    startMatch(5, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        editMatch([](MatchState& s) { s.players[0].bonus = 0; });
        beginTurn(0);
        match().setBuilding(3, c.kind);
        editMatch([](MatchState& s) {
            s.players[0].tile = 3;
            s.players[0].bonus = 19; // a shield from before: it stays until a minigame result
        });
        board->movePlayer(0, 0);
        h.step(2);
        EXPECT_EQ(player(0).bonus, c.held);
        EXPECT_EQ(board->gameBar->getBarToken(0)->bonus, c.held) << "the bar shows it";
        ASSERT_NE(board->bonusAlert, nullptr);
        board->bonusAlert->continuePressed();
        h.advance(0.6);
        EXPECT_TRUE(turnEnded());
    }
}

// ---- order of turns and the end of the match ----

using TurnOrder = kqtest::BoardTest;

struct FinalRound : kqtest::BoardTest {
    void startFinalGame();
};

TEST_F(TurnOrder, EachTurnStartsWithTheDiceDialogAndTheTurnButtonHidden) {
    startMatch(1, 3);
    ASSERT_NE(board->turnAlert, nullptr);
    EXPECT_EQ(board->turnAlert->getParent(), board);
    EXPECT_EQ(board->turnAlert->getPlayerIndex(), 0);
    EXPECT_FALSE(turnEnded());
    EXPECT_FALSE(board->gameBar->getCentralTabItem()->isEnabled());
    EXPECT_EQ(board->cameraTarget, board->tokens[0]->getPosition());
    editMatch([](MatchState& s) {
        s.players[1].modifier = -2;
        s.players[1].bonus = 21;
    });
    passTurn();
    EXPECT_EQ(board->turnAlert->getPlayerIndex(), 1);
    EXPECT_EQ(board->turnAlert->getModifier(), -2);
    EXPECT_EQ(board->turnAlert->getBonus(), 21);
    // The turn button ends a turn only after the turn has ended.
    board->turnAlert->removeFromParent();
    board->turnAlert = nullptr;
    board->closeBonus();
    EXPECT_TRUE(turnEnded());
    EXPECT_TRUE(board->gameBar->getCentralTabItem()->isEnabled());
    // Its picture blinks four times (0.2 s out, 0.2 s in) and then stays lit; the button itself
    // stays opaque, within the keys' reach.
    MenuItemSprite* turnButton = board->gameBar->getTurnButton();
    Node* picture = turnButton->getNormalImage();
    h.advance(0.2);
    EXPECT_LT(picture->getDisplayedOpacity(), 30);
    EXPECT_EQ(turnButton->getOpacity(), 255);
    h.advance(1.5);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
    utils->lastPressTime = 0;
    h.tap(board->gameBar->getTurnButton());
    EXPECT_EQ(match().currentPlayer(), 2);
    EXPECT_FALSE(turnEnded());
}

TEST_F(TurnOrder, OneFinisherInARoundEndsTheMatch) {
    startMatch(2, 3);
    setAllBuildings(-1);
    // The second player crosses the line: congratulations, the round goes on.
    passTurn();
    ASSERT_EQ(match().currentPlayer(), 1);
    setTile(1, match().lastTile());
    board->openBuilding();
    auto alerts = h.findAll<GenericAlert>();
    EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(), [](GenericAlert* a) {
        return a->getTitleLabel()->getString() == "CONGRATULATIONS!";
    }));
    passTurn();
    ASSERT_EQ(match().currentPlayer(), 2);
    EXPECT_EQ(h.find<GameoverScene>(), nullptr);
    passTurn();
    h.step();
    EXPECT_NE(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(match().finalRound(), -1);
    EXPECT_EQ(match().round(), 2);
    EXPECT_TRUE(board->isMatchOver());
}

TEST_F(TurnOrder, TheLastPlayerOfTheRoundCrossingEndsTheRoundAtOnce) {
    startMatch(2, 2);
    passTurn();
    ASSERT_EQ(match().currentPlayer(), 1);
    setTile(1, match().lastTile());
    h.advance(0.05); // a press just before must not hold the round up
    utils->clickDelayer();
    board->openBuilding();
    h.step();
    EXPECT_NE(h.find<GameoverScene>(), nullptr);
}

// The final round's dice dialog: "GO!", and 1 s later Memory's final game slides in.
void FinalRound::startFinalGame() {
    ASSERT_NE(board->turnAlert, nullptr);
    ASSERT_EQ(Director::instance().getRunningScene(), board->getScene());
    h.advance(0.6);
    h.tap(board->turnAlert->getMainButton());
    h.advance(1.1);
    EXPECT_EQ(board->turnAlert, nullptr);
    h.advance(0.6);
    MemoryScene* memory = h.find<MemoryScene>();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->getDifficulty(), 4);
}

TEST_F(FinalRound, SeveralFinishersPlayAFinalRoundThatSkipsTheOthers) {
    startMatch(3, 3);
    setAllBuildings(-1);
    // Round 1: the first and the third cross the line.
    setTile(0, match().lastTile());
    board->openBuilding();
    passTurn();
    setTile(1, 7);
    board->openBuilding();
    passTurn();
    ASSERT_EQ(match().currentPlayer(), 2);
    setTile(2, match().lastTile());
    board->openBuilding(); // the last of the round: the final round starts at once
    // A TV is not considered in the final round.
    editMatch([](MatchState& s) { s.players[2].bonus = 20; });
    EXPECT_EQ(match().round(), 2);
    EXPECT_EQ(match().finalRound(), 2);
    EXPECT_EQ(match().currentPlayer(), 0);
    EXPECT_TRUE(board->isFinalGame());
    ASSERT_NE(board->turnAlert, nullptr);
    // "GO!" leads to the final Memory game one second later; its score adds to the progress.
    startFinalGame();
    board->closeMinigame(2, 7);
    Director::instance().popScene(); // Memory leaves after its report
    h.step(2);
    EXPECT_EQ(match().progress(0), match().lastTile() + 7);
    EXPECT_EQ(match().currentPlayer(), 2); // the second player is skipped
    EXPECT_EQ(player(2).bonus, 20);
    startFinalGame();
    board->closeMinigame(2, 9); // the match ends: Memory stays under the podium
    h.step();
    EXPECT_EQ(match().round(), match().finalRound() + 2);
    EXPECT_NE(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(player(1).tile, 7);
}

TEST_F(TurnOrder, TheTurnEndHintShowsOnTheFirstThreeTurnEndsOfATwoPlayerMatch) {
    startMatch(1, 2);
    EXPECT_EQ(match().state().hintsLeft, 4);
    std::vector<bool> shown;
    for (int turn = 0; turn < 6; ++turn) {
        board->closeBonus();
        ToastAlert* toast = ToastAlert::getInstance();
        shown.push_back(toast && toast->isShowing() && toast->getParent() == board);
        h.advance(4.0); // the toast has gone by itself
        passTurn();
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
}

// ---- the board's last dialog of each kind ----

using DialogSlots = kqtest::BoardTest;

TEST_F(DialogSlots, EachIsClearedWhenItsDialogGoesAndOnlyThen) {
    startMatch(1, 2);
    beginTurn(0);
    ASSERT_NE(board->turnAlert, nullptr);
    board->movePlayer(0, 0); // the board closes the dice dialog itself
    EXPECT_EQ(board->turnAlert, nullptr);

    // A bonus tile: the dialog stays in its slot while open and leaves it when it has slid away.
    match().setBuilding(player(0).tile, GameScene::kShield);
    board->openBuilding();
    ASSERT_NE(board->bonusAlert, nullptr);
    h.advance(0.6);
    EXPECT_NE(board->bonusAlert, nullptr);
    board->bonusAlert->continuePressed();
    h.advance(0.6);
    EXPECT_EQ(board->bonusAlert, nullptr);

    // JOLLY, then the difficulty: the choice goes when the difficulty dialog comes.
    beginTurn(0);
    match().setBuilding(player(0).tile, GameScene::kJolly);
    board->openBuilding();
    ASSERT_NE(board->minigameAlert, nullptr);
    h.advance(0.6);
    board->minigameAlert->minigamePressed(3);
    ASSERT_NE(board->levelAlert, nullptr);
    h.advance(0.6);
    EXPECT_EQ(board->minigameAlert, nullptr);
    EXPECT_EQ(board->levelAlert->getMinigameIndex(), 3);

    // A dialog taken off by hand leaves its slot as well.
    board->levelAlert->removeFromParent();
    EXPECT_EQ(board->levelAlert, nullptr);

    // The result dialog goes with "Continue".
    board->closeMinigame(3, 3);
    ASSERT_NE(board->resultAlert, nullptr);
    h.advance(0.6);
    utils->lastPressTime = 0;
    board->resultAlert->continuePressed(2);
    h.advance(0.6);
    EXPECT_EQ(board->resultAlert, nullptr);

    // An older dialog of a kind going does not empty the slot of the newer one.
    board->closeMinigame(3, -1);
    ResultAlert* older = board->resultAlert;
    board->closeMinigame(3, 2);
    ResultAlert* newer = board->resultAlert;
    ASSERT_NE(older, newer);
    older->removeFromParent();
    EXPECT_EQ(board->resultAlert, newer);
}
