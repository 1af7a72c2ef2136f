// The rules of a match: movement after the throw, shortcuts, tile effects, minigame results, the
// order of turns, the final round and the end of the match.
#include "board/BonusAlert.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/ResultAlert.hpp"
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
    freezeBuildings();
    setAllBuildings(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " modifier " << c.modifier << " bonus "
                                        << c.bonus << " throw " << c.face);
        TokenItem* token = board->tokens[0];
        token->tile = c.start;
        token->setPosition(standPoint(c.start, 0));
        token->modifier = c.modifier;
        token->bonus = c.bonus;
        board->tokens[1]->tile = 0;
        beginTurn(0);
        throwDice(c.face);
        h.advance(1.0 + 2.0 + 0.5 * 10 + 0.5);
        EXPECT_EQ(token->tile, c.end);
        EXPECT_EQ(token->getPosition(), standPoint(c.end, 0));
        // Stopping on a tile uses up the modifier and the lollipop.
        EXPECT_EQ(token->modifier, 0);
        EXPECT_EQ(token->bonus, 0);
    }
}

TEST_F(Movement, AThrowThatGivesNoStepsReopensTheCurrentBuildingAtOnce) {
    startMatch(1, 2);
    freezeBuildings();
    TokenItem* token = board->tokens[0];
    token->tile = 4;
    board->buildings[4].kind = 3;
    token->modifier = -1;
    beginTurn(0);
    throwDice(1);
    h.advance(0.95);
    EXPECT_EQ(board->levelAlert, nullptr);
    h.advance(0.1); // the dice dialog hands over after 1 s, and the building opens in that frame or the next
    ASSERT_NE(board->levelAlert, nullptr);
    EXPECT_EQ(board->levelAlert->getMinigameIndex(), 3);
    EXPECT_EQ(token->tile, 4);
    EXPECT_EQ(token->modifier, 0);
}

TEST_F(Movement, AThrowPastTheFinishStopsOnItAndTheBuildingOpensOneSecondAfterLanding) {
    startMatch(3, 2);
    freezeBuildings();
    TokenItem* token = board->tokens[0];
    token->tile = board->lastTile - 2;
    token->setPosition(standPoint(token->tile, 0));
    beginTurn(0);
    board->movePlayer(0, 5);
    EXPECT_EQ(token->tile, board->lastTile); // set when the movement is planned
    EXPECT_EQ(board->turnAlert, nullptr);
    h.advance(2.45);
    EXPECT_EQ(token->getPosition(), standPoint(board->lastTile, 0));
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
    freezeBuildings();
    setAllBuildings(-1);
    ASSERT_EQ(board->shortcuts[0].from, 2);
    ASSERT_EQ(board->shortcuts[0].to, 11);
    TokenItem* token = board->tokens[0];
    token->tile = 2;
    token->setPosition(standPoint(2, 0));
    beginTurn(0);
    board->openShortcut(0);
    throwDice(3);
    // The dice dialog moves the token 1 s after the throw, the first hop starts 1 s later.
    h.advance(1.0 + 1.0 + 0.5);
    // The first hop crosses the opened barrier: its whole route lights up.
    EXPECT_GT(litTiles(board), 2);
    h.advance(1.0);
    EXPECT_EQ(token->tile, 13);
    EXPECT_EQ(token->getPosition(), standPoint(13, 0));
    h.advance(1.2);
    EXPECT_EQ(litTiles(board), 0); // the building unlit the path
}

TEST_F(Movement, EachHopLightsTheWalkedPathPlaysAStepAndTheCameraLooksAhead) {
    startMatch(2, 2);
    freezeBuildings();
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
    freezeBuildings();
    setAllBuildings(-1);
    for (int p = 0; p < 3; ++p) {
        beginTurn(p);
        board->movePlayer(p, 4);
        h.advance(4.5);
    }
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(board->tokens[p]->tile, 4);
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
    freezeBuildings();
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
        EXPECT_EQ(board->tokens[p]->tile, 1);
        EXPECT_EQ(board->tokens[p]->getLocalZOrder(), 3 + p);
        EXPECT_EQ(board->tokens[p]->getPosition(), standPoint(1, p));
    }
}

TEST_F(Stacking, TwoPlayersStartOnTheStartTileTheSecondFourUnitsHigher) {
    startMatch(1, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(board->tokens[k]->tile, 0);
        EXPECT_EQ(board->tokens[k]->getPosition(), standPoint(0, k));
        EXPECT_EQ(board->tokens[k]->getLocalZOrder(), 3);
        EXPECT_EQ(board->tokens[k]->getParent(), board->getMap());
    }
}

// ---- shortcuts ----

using Shortcuts = kqtest::BoardTest;

TEST_F(Shortcuts, AreOfferedOnlyToTheOnePlayerStillBehindTheirStart) {
    struct Case {
        std::vector<int> tiles;
        std::vector<int> offered; // per player
    };
    // Board 1: shortcut 0 is 2 → 11, shortcut 1 is 20 → 25.
    const Case cases[] = {
        {{1, 5, 6}, {0, -1, -1}},    {{3, 2, 7}, {-1, 0, -1}},
        {{1, 2, 6}, {-1, -1, -1}},   // two players behind
        {{21, 22, 2}, {-1, -1, 0}},  // the one behind shortcut 0 is offered it first
        {{21, 15, 30}, {-1, 1, -1}}, // everyone passed shortcut 0; player 1 alone behind shortcut 1
    };
    startMatch(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles[0] << "," << c.tiles[1] << "," << c.tiles[2]);
        for (int p = 0; p < 3; ++p) {
            board->tokens[p]->tile = c.tiles[p];
        }
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(board->checkShortcut(p), c.offered[p]) << "player " << p;
        }
    }
    // An open shortcut is offered no more; the next closed one is.
    board->tokens[0]->tile = 1;
    board->tokens[1]->tile = 22;
    board->tokens[2]->tile = 30;
    EXPECT_EQ(board->checkShortcut(0), 0);
    board->openShortcut(0);
    EXPECT_EQ(board->checkShortcut(0), 1);
    EXPECT_EQ(board->checkShortcut(1), -1);
}

TEST_F(Shortcuts, OpeningOneRemovesItsBarriersAndMakesTheirCellsWalkable) {
    startMatch(1, 2);
    const Shortcut s = board->shortcuts[0];
    TileLayerNode* numbers = board->getMap()->getLayer("Numbers");
    for (Vec2 blocked : {s.firstBlocked, s.secondBlocked}) {
        const PathFinder::Cell cell = GameScene::tileToCell(blocked);
        EXPECT_EQ(board->getPathMap()[int(cell.first)][int(cell.second)], 0);
        EXPECT_NE(numbers->getTileGIDAt(int(blocked.x), int(blocked.y)), 0u) << "barrier picture";
    }
    board->openShortcut(0);
    board->openShortcut(-1); // ignored
    board->openShortcut(int(board->shortcuts.size()));
    EXPECT_EQ(board->shortcuts[0].open, 1);
    for (Vec2 blocked : {s.firstBlocked, s.secondBlocked}) {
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
    freezeBuildings();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " result " << c.result);
        beginTurn(1);
        TokenItem* token = board->tokens[1];
        token->bonus = c.bonus;
        board->closeMinigame(5, c.result);
        ASSERT_NE(board->resultAlert, nullptr);
        EXPECT_EQ(board->resultAlert->getParent(), board);
        EXPECT_EQ(token->modifier, c.modifier);
        EXPECT_EQ(token->bonus, 0);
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
    freezeBuildings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TokenItem* token = board->tokens[0];
        token->bonus = 0;
        beginTurn(0);
        token->tile = 3;
        board->buildings[3].kind = c.kind;
        token->bonus = 19; // a shield from before: it stays until a minigame result
        board->movePlayer(0, 0);
        h.step(2);
        EXPECT_EQ(token->bonus, c.held);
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

TEST_F(TurnOrder, ATvSkipsItsHolderOnceAndThenThePlayerPlaysAgain) {
    startMatch(1, 2);
    ASSERT_EQ(board->currentPlayer, 0);
    ASSERT_EQ(board->round, 1);
    board->tokens[1]->bonus = 20;
    passTurn();
    EXPECT_EQ(board->currentPlayer, 0);
    EXPECT_EQ(board->round, 2);
    EXPECT_EQ(board->tokens[1]->bonus, 0);
    passTurn();
    EXPECT_EQ(board->currentPlayer, 1);
    EXPECT_EQ(board->round, 2);
    passTurn();
    EXPECT_EQ(board->currentPlayer, 0);
    EXPECT_EQ(board->round, 3);
}

TEST_F(TurnOrder, EachTurnStartsWithTheDiceDialogAndTheTurnButtonHidden) {
    startMatch(1, 3);
    ASSERT_NE(board->turnAlert, nullptr);
    EXPECT_EQ(board->turnAlert->getParent(), board);
    EXPECT_EQ(board->turnAlert->getPlayerIndex(), 0);
    EXPECT_FALSE(turnEnded());
    EXPECT_FALSE(board->gameBar->getCentralTabItem()->isEnabled());
    EXPECT_EQ(board->cameraTarget, board->tokens[0]->getPosition());
    board->tokens[1]->modifier = -2;
    board->tokens[1]->bonus = 21;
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
    // It blinks four times (0.2 s out, 0.2 s in) and then stays lit.
    MenuItemSprite* turnButton = board->gameBar->getTurnButton();
    h.advance(0.2);
    EXPECT_LT(turnButton->getOpacity(), 30);
    h.advance(1.5);
    EXPECT_EQ(turnButton->getOpacity(), 255);
    EXPECT_EQ(turnButton->getNumberOfRunningActions(), 0u);
    utils->lastPressTime = 0;
    h.tap(board->gameBar->getTurnButton());
    EXPECT_EQ(board->currentPlayer, 2);
    EXPECT_FALSE(turnEnded());
}

TEST_F(TurnOrder, OneFinisherInARoundEndsTheMatch) {
    startMatch(2, 3);
    freezeBuildings();
    setAllBuildings(-1);
    // The second player crosses the line: congratulations, the round goes on.
    passTurn();
    ASSERT_EQ(board->currentPlayer, 1);
    board->tokens[1]->tile = board->lastTile;
    board->openBuilding();
    auto alerts = h.findAll<GenericAlert>();
    EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(), [](GenericAlert* a) {
        return a->getTitleLabel()->getString() == "CONGRATULATIONS!";
    }));
    passTurn();
    ASSERT_EQ(board->currentPlayer, 2);
    EXPECT_EQ(h.find<GameoverScene>(), nullptr);
    passTurn();
    h.step();
    EXPECT_NE(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(board->finalRound, -1);
    EXPECT_EQ(board->round, 2);
}

TEST_F(TurnOrder, TheLastPlayerOfTheRoundCrossingEndsTheRoundAtOnce) {
    startMatch(2, 2);
    passTurn();
    ASSERT_EQ(board->currentPlayer, 1);
    board->tokens[1]->tile = board->lastTile;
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
    freezeBuildings();
    setAllBuildings(-1);
    // Round 1: the first and the third cross the line.
    board->tokens[0]->tile = board->lastTile;
    board->openBuilding();
    passTurn();
    board->tokens[1]->tile = 7;
    board->openBuilding();
    passTurn();
    ASSERT_EQ(board->currentPlayer, 2);
    board->tokens[2]->tile = board->lastTile;
    board->openBuilding();        // the last of the round: the final round starts at once
    board->tokens[2]->bonus = 20; // a TV is not considered in the final round
    EXPECT_EQ(board->round, 2);
    EXPECT_EQ(board->finalRound, 2);
    EXPECT_EQ(board->currentPlayer, 0);
    ASSERT_NE(board->turnAlert, nullptr);
    // "GO!" leads to the final Memory game one second later; its score adds to the progress.
    startFinalGame();
    board->closeMinigame(2, 7);
    Director::instance().popScene(); // Memory leaves after its report
    h.step(2);
    EXPECT_EQ(board->tokens[0]->tile, board->lastTile + 7);
    EXPECT_EQ(board->currentPlayer, 2); // the second player is skipped
    EXPECT_EQ(board->tokens[2]->bonus, 20);
    startFinalGame();
    board->closeMinigame(2, 9); // the match ends: Memory stays under the podium
    h.step();
    EXPECT_EQ(board->round, board->finalRound + 2);
    EXPECT_NE(h.find<GameoverScene>(), nullptr);
    EXPECT_EQ(board->tokens[1]->tile, 7);
}

TEST_F(TurnOrder, TheTurnEndHintShowsOnTheFirstThreeTurnEndsOfATwoPlayerMatch) {
    startMatch(1, 2);
    EXPECT_EQ(board->hintsLeft, 4);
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
