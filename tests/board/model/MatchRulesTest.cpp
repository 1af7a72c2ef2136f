// The rules of a match on the model alone: throws and modifiers, LOLLIPOP, shortcuts, movement,
// tile effects, minigame results and SHIELD, TV, the order of turns, the finish, the final round,
// the ranking, the random stream and the set-up draws.
#include "tests/board/model/MatchFixture.hpp"

#include <functional>

namespace {

using kqtest::MatchTest;
using MatchThrows = MatchTest;
using MatchMoves = MatchTest;
using MatchShortcuts = MatchTest;
using MatchLandings = MatchTest;
using MatchResults = MatchTest;
using MatchTurnOrder = MatchTest;
using MatchFinalRound = MatchTest;
using MatchRanking = MatchTest;
using MatchSetUp = MatchTest;

} // namespace

// The steps are the face, doubled under LOLLIPOP, plus the modifier. throwDice works them out and
// stores them, planMove turns them into tiles and moves the token, and land clears what the throw
// used up, so the calls have to come in that order.
TEST_F(MatchThrows, TheFacePlusTheModifierMovesTheTokenLollipopDoublesAndTileOneIsAsFarBackAsItGoes) {
    struct Case {
        int start, modifier, bonus, face, steps, end;
    };
    // For the fourth case, 4 * 2 + 2 gives 10 steps, from 1 to 11; adding the modifier before
    // doubling would give 12. Steps are not trimmed to the path: from 40 a 5 still reports 5
    // steps, and only the planned end stops at 42.
    const Case cases[] = {
        {5, -3, 0, 1, -2, 3},  // two tiles back
        {2, -3, 0, 1, -2, 1},  // one step back, then the start tile is out of reach
        {1, -3, 0, 1, -2, 1},  // no step at all
        {1, 2, 21, 4, 10, 11}, // LOLLIPOP doubles the face before the modifier
        {1, -2, 21, 1, 0, 1},  // LOLLIPOP with -2 and a 1: no movement
        {3, 1, 0, 6, 7, 10},   // a plain throw with a bonus
        {4, -3, 0, 3, 0, 4},   // -3 and a 3: zero steps
        {12, -1, 0, 1, 0, 12}, // -1 and a 1: zero steps
        {40, 0, 0, 5, 5, 42},  // past the finish: it stops on it
        {12, 0, 19, 5, 5, 17}, // a held SHIELD does not change the throw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " modifier " << c.modifier << " bonus "
                                        << c.bonus << " face " << c.face);
        // Player 1 waits on tile 0, behind the shortcuts of board 1. Player 0 is therefore never
        // the only one behind a shortcut, no offer is made, and the even faces in the table can't
        // open one and change the end tile.
        Match match = makeMatch(2);
        edit(match, [&](MatchState& s) {
            s.players[0].tile = c.start;
            s.players[0].modifier = c.modifier;
            s.players[0].bonus = c.bonus;
        });
        turnOf(match, 0);
        // The random stream is set last before the throw, because any draw in between would use up
        // the chosen face.
        nextFace(match, c.face);
        const Match::Throw thrown = match.throwDice();
        EXPECT_EQ(thrown.face, c.face);
        EXPECT_EQ(thrown.steps, c.steps);
        EXPECT_EQ(match.phase(), TurnPhase::Thrown);
        EXPECT_EQ(match.state().face, c.face);
        EXPECT_EQ(match.state().moveSteps, c.steps);
        EXPECT_EQ(match.player(0).tile, c.start) << "the token has not set off yet";
        const Match::MovePlan plan = match.planMove(0, thrown.steps);
        EXPECT_EQ(match.phase(), TurnPhase::Moving);
        EXPECT_EQ(plan.from, c.start);
        EXPECT_EQ(plan.to, c.end);
        EXPECT_EQ(match.player(0).tile, c.end) << "the token stands on its end as soon as it is planned";
        match.land();
        // Stopping on a tile uses up the modifier and the lollipop; a shield stays.
        EXPECT_EQ(match.player(0).modifier, 0);
        EXPECT_EQ(match.player(0).bonus, c.bonus == 19 ? 19 : 0);
    }
}

TEST_F(MatchThrows, TheSameRandomStateThrowsTheSameFaces) {
    Match a = makeMatch(2);
    turnOf(a, 0);
    // This is a copy taken before the first throw. The throws below advance the stream inside the
    // match, and the second match has to start from the point before them.
    const MatchRandom::State saved = a.state().random;
    std::vector<int> faces;
    for (int i = 0; i < 20; ++i) {
        faces.push_back(a.throwDice().face);
        // throwDice leaves the match in Thrown, so the turn is set back to waiting before the next
        // throw. The edit copies the state as it is, which leaves the random stream where the
        // throw left it.
        turnOf(a, 0);
        EXPECT_GE(faces.back(), 1);
        EXPECT_LE(faces.back(), 6);
    }
    Match b = makeMatch(2);
    edit(b, [&](MatchState& s) { s.random = saved; });
    turnOf(b, 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(b.throwDice().face, faces[static_cast<size_t>(i)]) << i;
        turnOf(b, 0);
    }
    // Not one face all the time.
    EXPECT_NE(std::count(faces.begin(), faces.end(), faces[0]), 20);
}

TEST_F(MatchMoves, EachStepIsOnePathIndexAndAnOpenShortcutIsOneStep) {
    struct Case {
        int start, steps;
        bool openFirst; // board 1's first shortcut, 2 → 11
        // The tile reached after each step, without the starting tile. It is empty when the token
        // doesn't move.
        std::vector<int> hops;
    };
    // From 1 with 3 steps and the shortcut open, the hops are 2, then 11 over the shortcut, then
    // 12: the jump costs one step like any other. From 3 with -5, the token reaches 2 and 1 and
    // the other three steps are dropped.
    const Case cases[] = {
        {2, 3, true, {11, 12, 13}},                          // from the shortcut's start: straight to its end
        {1, 3, true, {2, 11, 12}},                           // taken mid-move
        {2, 3, false, {3, 4, 5}},   {11, -2, true, {10, 9}}, // backwards never takes a shortcut
        {3, -5, false, {2, 1}},                              // never onto the start tile
        {0, 2, false, {1, 2}},                               // from the start
        {41, 4, false, {42}},                                // never past the finish
        {42, 3, false, {}},                                  // on the finish: nowhere to go
        {7, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.steps);
        Match match = makeMatch(2);
        edit(match, [&](MatchState& s) {
            s.players[1].tile = c.start;
            s.shortcuts[0].open = c.openFirst;
        });
        // planMove is given its player and needs no turn: the match is still before its first turn
        // here, and the player moved is not a current one.
        const Match::MovePlan plan = match.planMove(1, c.steps);
        EXPECT_EQ(plan.hops, c.hops);
        EXPECT_EQ(plan.to, c.hops.empty() ? c.start : c.hops.back());
        EXPECT_EQ(match.player(1).tile, plan.to);
        EXPECT_EQ(match.player(0).tile, 0) << "the other token stays";
    }
    Match match = makeMatch(2);
    EXPECT_TRUE(match.planMove(5, 3).hops.empty()) << "no such player";
}

// The offer goes to a player only if nobody else stands on or before the start of that shortcut.
// Shortcuts are looked at in board order, and an open one is passed over.
TEST_F(MatchShortcuts, AreOfferedOnlyToTheOnePlayerStillBehindTheirStart) {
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
    Match match = makeMatch(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles[0] << "," << c.tiles[1] << "," << c.tiles[2]);
        // The match is shared by the cases, so all three tiles are set each time; one left out
        // would keep its value from the case before.
        edit(match, [&](MatchState& s) {
            for (int p = 0; p < 3; ++p) {
                s.players[static_cast<size_t>(p)].tile = c.tiles[static_cast<size_t>(p)];
            }
        });
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(match.shortcutOfferFor(p), c.offered[static_cast<size_t>(p)]) << "player " << p;
        }
    }
    // An open shortcut is offered no more; the next closed one is.
    edit(match, [](MatchState& s) {
        // Player 0 is alone behind both shortcuts. With the first one open, the search goes on to
        // shortcut 1, whose start at 20 the other two have passed.
        s.players[0].tile = 1;
        s.players[1].tile = 22;
        s.players[2].tile = 30;
        s.shortcuts[0].open = true;
    });
    EXPECT_EQ(match.shortcutOfferFor(0), 1);
    EXPECT_EQ(match.shortcutOfferFor(1), -1);
    EXPECT_EQ(match.shortcutOfferFor(7), -1);
}

TEST_F(MatchShortcuts, AnEvenFaceOpensTheOfferedShortcutBeforeTheMoveSoTheMoveTakesIt) {
    struct Case {
        int face;
        bool opened;
        int end;
    };
    // From tile 1 a 4 opens the shortcut and goes 2, 11, 12, 13. A 3 leaves it closed and goes 2,
    // 3, 4. If the shortcut opened only after the move was planned, the 4 would end on 5.
    const Case cases[] = {{4, true, 13}, {3, false, 4}, {6, true, 15}, {1, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Match match = makeMatch(3);
        // Tiles 4 and 6 are past the start at 2, which leaves player 0 as the only one behind it.
        edit(match, [](MatchState& s) {
            s.players[0].tile = 1;
            s.players[1].tile = 4;
            s.players[2].tile = 6;
        });
        turnOf(match, 0);
        nextFace(match, c.face);
        const Match::Throw thrown = match.throwDice();
        // The offer is reported for odd faces too; only shortcutOpened tells whether the throw
        // succeeded.
        EXPECT_EQ(thrown.offeredShortcut, 0);
        EXPECT_EQ(thrown.shortcutOpened, c.opened);
        EXPECT_EQ(match.shortcuts()[0].open, c.opened);
        EXPECT_EQ(match.planMove(0, thrown.steps).to, c.end);
    }
    // No offer: an even face opens nothing.
    Match match = makeMatch(2);
    // Tiles 0 and 1 put both players behind the first shortcut, so neither is alone and the even
    // face has nothing to open.
    edit(match, [](MatchState& s) { s.players[1].tile = 1; });
    turnOf(match, 0);
    nextFace(match, 2);
    const Match::Throw thrown = match.throwDice();
    EXPECT_EQ(thrown.offeredShortcut, -1);
    EXPECT_FALSE(thrown.shortcutOpened);
    for (const MatchShortcut& s : match.shortcuts()) {
        EXPECT_FALSE(s.open);
    }
}

TEST_F(MatchLandings, EachTileKindHasItsEffectAndOnlyTheShieldSurvivesStopping) {
    struct Case {
        int kind, heldBefore;
        Match::LandingKind what;
        int heldAfter;
        TurnPhase phase;
    };
    using L = Match::LandingKind;
    // Kinds 0 to 8 are minigames, 18 lets the player choose one, 19 to 21 are handed over as a
    // bonus, and -1 is an empty tile. A held bonus is dealt with first: 21 is dropped on any tile,
    // 19 stays unless the tile gives another.
    const Case cases[] = {
        {3, 0, L::ChooseDifficulty, 0, TurnPhase::ChoosingDifficulty},
        {0, 21, L::ChooseDifficulty, 0, TurnPhase::ChoosingDifficulty},
        {8, 19, L::ChooseDifficulty, 19, TurnPhase::ChoosingDifficulty},
        {18, 21, L::ChooseMinigame, 0, TurnPhase::ChoosingMinigame},
        {19, 0, L::Bonus, 19, TurnPhase::ShowingBonus},
        {20, 19, L::Bonus, 20, TurnPhase::ShowingBonus}, // a new bonus replaces the shield
        {21, 0, L::Bonus, 21, TurnPhase::ShowingBonus},
        {19, 19, L::Bonus, 19, TurnPhase::ShowingBonus},
        {-1, 21, L::Nothing, 0, TurnPhase::AwaitingThrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " holding " << c.heldBefore);
        Match match = makeMatch(2);
        match.setBuilding(6, c.kind);
        edit(match, [&](MatchState& s) {
            s.players[0].tile = 6;
            s.players[0].modifier = 2;
            s.players[0].bonus = c.heldBefore;
        });
        // land works on the tile the current player stands on, so no throw or move is needed here.
        // An empty tile leaves the phase alone, which is why the last case still expects
        // AwaitingThrow.
        turnOf(match, 0);
        const Match::Landing landing = match.land();
        EXPECT_EQ(landing.what, c.what);
        EXPECT_EQ(landing.kind, c.kind);
        EXPECT_EQ(match.player(0).bonus, c.heldAfter);
        EXPECT_EQ(match.player(0).modifier, 0);
        EXPECT_EQ(match.phase(), c.phase);
        // Only a minigame tile fixes the game at once, and its kind is the number of the game. On
        // kind 18 the game is not known until the player has chosen.
        if (c.what == L::ChooseDifficulty) {
            EXPECT_EQ(match.state().minigame, c.kind);
        }
    }
}

TEST_F(MatchLandings, TheFinishCongratulatesUnlessTheLastPlayerOfTheRoundCrossed) {
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        Match match = makeMatch(3);
        EXPECT_EQ(match.buildingAt(match.lastTile()), building::kFinish);
        edit(match, [p](MatchState& s) { s.players[static_cast<size_t>(p)].tile = s.lastTile; });
        turnOf(match, p);
        // The last player is the last in play order, index 2 of three. It makes no difference
        // whether others have finished: here each player reaches the finish alone.
        EXPECT_EQ(match.land().what,
                  p == 2 ? Match::LandingKind::FinishedLastOfRound : Match::LandingKind::Finished);
        EXPECT_TRUE(match.hasFinished(p));
    }
    Match match = makeMatch(2);
    EXPECT_EQ(match.land().what, Match::LandingKind::None) << "before the first turn nobody lands";
    EXPECT_EQ(match.buildingAt(-1), building::kNone);
    EXPECT_EQ(match.buildingAt(match.lastTile() + 1), building::kNone);
}

TEST_F(MatchResults, AResultBecomesTheNextModifierAndAShieldCancelsALoss) {
    struct Case {
        int bonus, result, modifier;
        bool shielded;
    };
    // With the shield, -2 becomes a modifier of 0 and counts as shielded, while 3 stays 3 and does
    // not. Without it, -2 is kept for the next throw. Holding 21 protects from nothing.
    const Case cases[] = {
        {19, -2, 0, true}, // shielded loss
        {19, 3, 3, false}, // a win with the shield: the shield is gone all the same
        {19, -3, 0, true}, {0, -2, -2, false},
        {0, 1, 1, false},  {21, -1, -1, false}, // only the shield protects
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " result " << c.result);
        Match match = makeMatch(2);
        turnOf(match, 1);
        edit(match, [&](MatchState& s) { s.players[1].bonus = c.bonus; });
        // outcomeOf works out the result without changing the match. It has to be asked before
        // applyMinigameResult, which takes the bonus away; asked afterwards, it would no longer
        // find the shield.
        const Match::Outcome before = match.outcomeOf(1, c.result);
        EXPECT_EQ(before.shielded, c.shielded);
        EXPECT_EQ(before.modifier, c.modifier);
        const Match::Result applied = match.applyMinigameResult(c.result);
        EXPECT_FALSE(applied.finalGame);
        EXPECT_EQ(applied.outcome.shielded, c.shielded);
        EXPECT_EQ(match.player(1).modifier, c.modifier);
        EXPECT_EQ(match.player(1).bonus, 0);
        EXPECT_EQ(match.phase(), TurnPhase::ShowingResult);
        EXPECT_EQ(match.player(0).modifier, 0) << "only the current player's";
    }
}

TEST_F(MatchResults, TrainingKeepsNoModifierAndStartsAtTheMinigameChoice) {
    // A training match has one player, who is current from the start, so startTurn is not called
    // before the minigame is chosen.
    Match training(0, {{150, 1}}, 0, 3);
    EXPECT_TRUE(training.isTraining());
    EXPECT_EQ(training.currentPlayer(), 0);
    EXPECT_EQ(training.phase(), TurnPhase::ChoosingMinigame);
    training.chooseMinigame(4);
    training.startMinigame(4, 2);
    EXPECT_EQ(training.phase(), TurnPhase::InMinigame);
    EXPECT_EQ(training.state().difficulty, 2);
    training.applyMinigameResult(2);
    // The same result that would give a modifier of 2 in a match is only kept as lastResult here.
    EXPECT_EQ(training.player(0).modifier, 0);
    EXPECT_EQ(training.state().lastResult, 2);
}

TEST_F(MatchTurnOrder, ATvSkipsItsHolderOnceAndThenThePlayerPlaysAgain) {
    Match match = makeMatch(2);
    EXPECT_EQ(match.startTurn().player, 0);
    EXPECT_EQ(match.round(), 1);
    edit(match, [](MatchState& s) { s.players[1].bonus = 20; });
    // The turn passes over player 1, takes the TV away and comes round to player 0 again. Going
    // past the last player raises the round to 2 even though that player was skipped, and player 1
    // then plays within round 2.
    Match::TurnStart start = match.startTurn();
    EXPECT_EQ(start.player, 0);
    EXPECT_EQ(start.skipped, std::vector<int>{1});
    EXPECT_EQ(match.round(), 2);
    EXPECT_EQ(match.player(1).bonus, 0);
    EXPECT_EQ(match.startTurn().player, 1);
    EXPECT_EQ(match.round(), 2);
    start = match.startTurn();
    EXPECT_EQ(start.player, 0);
    EXPECT_TRUE(start.skipped.empty());
    EXPECT_EQ(match.round(), 3);
    EXPECT_EQ(match.phase(), TurnPhase::AwaitingThrow);
}

TEST_F(MatchTurnOrder, WhenEveryoneHoldsATvTheLastOneExaminedPlays) {
    Match match = makeMatch(3);
    match.startTurn(); // player 0
    edit(match, [](MatchState& s) {
        for (MatchPlayer& p : s.players) {
            p.bonus = 20;
        }
    });
    const Match::TurnStart start = match.startTurn();
    // The search starts after player 0 and stops after one lap, since otherwise it could find
    // nobody to play. The player it ends on is both listed as skipped and given the turn, so code
    // that reads skipped can't assume the two exclude each other.
    EXPECT_EQ(start.skipped, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(start.player, 0);
    EXPECT_EQ(match.round(), 2);
}

TEST_F(MatchTurnOrder, TheTurnEndHintShowsOnTheFirstThreeTurnEndsOfATwoPlayerMatch) {
    Match match = makeMatch(2);
    EXPECT_EQ(match.state().hintsLeft, 4);
    std::vector<bool> shown;
    for (int turn = 0; turn < 6; ++turn) {
        match.startTurn();
        shown.push_back(match.endTurn().showHint);
        EXPECT_EQ(match.phase(), TurnPhase::TurnEnded);
    }
    // The counter starts at 4 for two players but gives three hints, so the hint goes with what is
    // left after the turn end has been counted.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(MatchFinalRound, OneFinisherInARoundEndsTheMatch) {
    Match match = makeMatch(3);
    match.startTurn();
    // Turns may be started without throwing; this one passes from player 0 to player 1, still in
    // round 1.
    match.startTurn();
    edit(match, [](MatchState& s) { s.players[1].tile = s.lastTile; });
    EXPECT_EQ(match.land().what, Match::LandingKind::Finished);
    match.endTurn();
    // A finisher doesn't end the match at once. Player 2 still gets the turn that completes the
    // round, and only the next startTurn counts the finishers and ends the match. With one
    // finisher, no final round is set.
    EXPECT_EQ(match.startTurn().player, 2);
    const Match::TurnStart end = match.startTurn();
    EXPECT_TRUE(end.matchOver);
    EXPECT_TRUE(match.isOver());
    EXPECT_EQ(match.finalRound(), -1);
    EXPECT_EQ(match.round(), 2);
    EXPECT_EQ(match.ranking().front(), 1);
}

TEST_F(MatchFinalRound, TwoFinishersOfThreePlayTheFinalGameAndTheOtherIsSkipped) {
    Match match = makeMatch(3);
    match.startTurn();
    edit(match, [](MatchState& s) { s.players[0].tile = s.lastTile; });
    EXPECT_EQ(match.land().what, Match::LandingKind::Finished);
    match.startTurn();
    edit(match, [](MatchState& s) { s.players[1].tile = 7; });
    match.land();
    match.startTurn();
    edit(match, [](MatchState& s) { s.players[2].tile = s.lastTile; });
    EXPECT_EQ(match.land().what, Match::LandingKind::FinishedLastOfRound);

    // The round is complete with players 0 and 2 on the finish. Two finishers start the final
    // round instead of ending the match, and the phase waits for the final game, not for a throw.
    Match::TurnStart start = match.startTurn();
    EXPECT_TRUE(start.finalRoundBegan);
    EXPECT_EQ(start.player, 0);
    EXPECT_EQ(match.round(), 2);
    EXPECT_EQ(match.finalRound(), 2);
    EXPECT_TRUE(match.isFinalRound());
    EXPECT_EQ(match.phase(), TurnPhase::AwaitingFinalGame);
    edit(match, [](MatchState& s) { s.players[2].bonus = 20; }); // a TV does not count any more

    // "GO!" lands the player on the final game; its score counts after the path.
    const Match::Landing landing = match.land();
    EXPECT_EQ(landing.what, Match::LandingKind::FinalGame);
    EXPECT_EQ(match.state().minigame, Match::kFinalGameIndex);
    EXPECT_EQ(match.state().difficulty, Match::kFinalDifficulty);
    match.startMinigame(Match::kFinalGameIndex, Match::kFinalDifficulty);
    EXPECT_EQ(match.phase(), TurnPhase::InFinalGame);
    // In the final game the result becomes the final score and not a modifier. Progress adds it to
    // the tile, so player 0 stands at 42 + 7 = 49.
    EXPECT_TRUE(match.applyMinigameResult(7).finalGame);
    EXPECT_EQ(match.player(0).finalScore, 7);
    EXPECT_EQ(match.progress(0), match.lastTile() + 7);
    EXPECT_EQ(match.player(0).modifier, 0);

    start = match.startTurn();
    EXPECT_EQ(start.player, 2) << "the second player did not finish";
    // Player 1 is passed over for not having finished, which is not the same as being skipped by a
    // TV, so the list stays empty.
    EXPECT_TRUE(start.skipped.empty());
    EXPECT_EQ(match.player(2).bonus, 20);
    match.land();
    match.applyMinigameResult(9);
    start = match.startTurn();
    EXPECT_TRUE(start.matchOver);
    EXPECT_EQ(match.round(), match.finalRound() + 2);
    // Progress is 42 + 9 = 51 for player 2, 49 for player 0 and 7 for player 1, who keeps the tile
    // reached before the final round.
    EXPECT_EQ(match.ranking(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(match.player(1).tile, 7);
}

TEST_F(MatchFinalRound, TwoFinishersInOneRoundOfTwoPlayTheFinalRoundToo) {
    Match match = makeMatch(2);
    match.startTurn();
    // Player 1 is on the finish before having had a turn in this round. The turn is still given,
    // because finishers are counted only when the round wraps, and they are counted by their tiles
    // without a landing.
    edit(match, [](MatchState& s) {
        s.players[0].tile = s.lastTile;
        s.players[1].tile = s.lastTile;
    });
    EXPECT_EQ(match.startTurn().player, 1);
    const Match::TurnStart start = match.startTurn();
    EXPECT_FALSE(start.matchOver);
    EXPECT_TRUE(start.finalRoundBegan);
    EXPECT_EQ(start.player, 0);
}

TEST_F(MatchFinalRound, TheFinalScoreIsThePairsAndTheTenthsLeft) {
    // The tenths are cut, not rounded: 7.96 gives 79, where rounding would give 80. A float 23.4
    // lies just under its value, so a bare cut could give 233; the calculation has to allow for
    // that small error without lifting 79.6.
    EXPECT_EQ(Match::finalGameScore(12, 23.4f), 12 + 234) << "a float's 23.39999... keeps its tenth";
    EXPECT_EQ(Match::finalGameScore(5, 0.0), 5);
    EXPECT_EQ(Match::finalGameScore(0, 7.96), 79);
}

TEST_F(MatchRanking, MoreProgressFirstAndEqualProgressKeepsPlayOrder) {
    struct Case {
        std::vector<int> tiles, scores;
        std::vector<int> ranking;
    };
    // Players are ordered by tile plus final score. In the fourth case that makes 45, 40 and 50,
    // so the ranking is 2, 0, 1. In the second, both players on 9 come before both on 5, each pair
    // in play order, which an unstable sort would not guarantee.
    const Case cases[] = {
        {{10, 11, 12, 13, 14}, {0, 0, 0, 0, 0}, {4, 3, 2, 1, 0}},
        {{5, 9, 5, 9, 1}, {0, 0, 0, 0, 0}, {1, 3, 0, 2, 4}}, // ties keep play order
        {{42, 40, 42}, {3, 0, 3}, {0, 2, 1}},                // a tie in the final game: the earlier player
        {{42, 40, 42}, {3, 0, 8}, {2, 0, 1}},                // the better score wins whoever crossed first
        {{0, 0}, {0, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        Match match = makeMatch(static_cast<int>(c.tiles.size()));
        edit(match, [&](MatchState& s) {
            for (size_t i = 0; i < c.tiles.size(); ++i) {
                s.players[i].tile = c.tiles[i];
                s.players[i].finalScore = c.scores[i];
            }
        });
        EXPECT_EQ(match.ranking(), c.ranking);
    }
}

TEST_F(MatchSetUp, ANewMatchHasItsBoardsShortcutsClosedAndOnlyTheFinishBuilt) {
    Match match = makeMatch(4, 3, 42);
    EXPECT_EQ(match.numPlayers(), 4);
    EXPECT_EQ(match.currentPlayer(), -1);
    EXPECT_EQ(match.round(), 1);
    EXPECT_EQ(match.finalRound(), -1);
    EXPECT_EQ(match.state().hintsLeft, 8);
    EXPECT_EQ(match.phase(), TurnPhase::BeforeFirstTurn);
    // This has to stop the test on failure, because the next line reads the fifth shortcut.
    ASSERT_EQ(match.shortcuts().size(), 5u);
    EXPECT_EQ(match.shortcuts()[4], (MatchShortcut{36, 41, false}));
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(match.buildingAt(i), building::kNone);
    }
    EXPECT_EQ(match.buildingAt(42), building::kFinish);
    match.setBuilding(42, 3); // the finish stays the finish
    match.setBuilding(-1, 3);
    EXPECT_EQ(match.buildingAt(42), building::kFinish);
    EXPECT_EQ(makeMatch(2, 7).shortcuts().size(), 0u) << "no such board: no shortcuts";
}

TEST_F(MatchSetUp, ThePlayOrderComesFromTenRandomSwaps) {
    Match match = makeMatch(3);
    // c = j mod 3 against h: swaps (0, 2) and then (1, 2); the other draws equal c.
    ScriptedDraw draw{{2, 2, 2, 0, 1, 2, 0, 1, 2, 0}};
    // The draw is passed by reference so that its list empties in this object. With a copy, the
    // check for ten draws would look at an untouched list.
    match.shufflePlayOrder(std::ref(draw));
    EXPECT_TRUE(draw.values.empty()) << "ten draws";
    std::vector<int> seats;
    for (int k = 0; k < 3; ++k) {
        seats.push_back(match.player(k).seat);
    }
    EXPECT_EQ(seats, (std::vector<int>{3, 1, 2}));
}

TEST_F(MatchSetUp, ThirtyInAHundredBuildingsAreABonusOrMalusTheRestAMinigame) {
    struct Case {
        int first, second; // draw(1, 100) = 1 + first, then the kind's draw
        int kind;
    };
    // A first value of 29 draws 30, still inside the thirty, and the second value counts up from
    // kind 18: 18 + 2 = 20. A first value of 30 draws 31, the first one outside, and the second
    // value is the minigame itself.
    const Case cases[] = {{29, 2, 20}, {30, 4, 4}, {0, 0, 18}, {99, 8, 8}, {0, 3, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        ScriptedDraw draw{{c.first, c.second}};
        EXPECT_EQ(Match::drawBuildingKind(std::ref(draw)), c.kind);
    }
}
