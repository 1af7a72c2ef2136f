/*
 * Runs a match by changing one MatchState: the turn operations edit the players, record the phase
 * and return what happened. startTurn picks the player, throwDice turns face, bonus and modifier
 * into steps, planMove moves the token, land reads the tile under it, and applyMinigameResult
 * stores the modifier that the player's next throwDice adds. Steps read what earlier ones left in
 * the state, so a call out of order is not refused but works on stale values.
 */
#include "board/model/Match.hpp"

#include "board/model/BoardShortcuts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

Match::Match(int board, const std::vector<Seat>& seats, int lastTile, uint64_t seed) {
    state_.board = board;
    state_.lastTile = std::max(lastTile, 0);
    // Start and finish are both tiles, so the list needs lastTile + 1 entries: a finish at 41
    // gives 42.
    state_.buildings.assign(static_cast<size_t>(state_.lastTile) + 1, building::kNone);
    // With lastTile 0 the only tile is the start, which must not become a finish.
    if (state_.lastTile > 0) {
        state_.buildings.back() = building::kFinish;
    }
    for (const BoardShortcut& s : shortcutsOfBoard(board)) {
        state_.shortcuts.push_back({s.from, s.to, false});
    }
    for (const Seat& seat : seats) {
        MatchPlayer player;
        player.itemId = seat.itemId;
        player.seat = seat.seat;
        state_.players.push_back(player);
    }
    state_.hintsLeft = 2 * numPlayers();
    state_.random = MatchRandom(seed).state();
    if (isTraining()) {
        // Training has no turns: it starts at the minigame choice of its only player.
        state_.currentPlayer = 0;
        state_.phase = TurnPhase::ChoosingMinigame;
    }
}

bool Match::restore(const MatchState& state) {
    if (!checkMatchState(state).empty()) {
        return false;
    }
    state_ = state;
    return true;
}

// ---- set-up ----

void Match::shufflePlayOrder(const Draw& draw) {
    const int n = numPlayers();
    if (n < 1) {
        return;
    }
    // Whole player records trade places, so item and seat stay together. currentPlayer is an index
    // into this list, so a shuffle after the first turn would hand the turn to somebody else.
    for (int j = 0; j < 10; ++j) {
        const int h = draw(0, n - 1);
        const int c = j % n;
        // The range test keeps a caller's draw outside 0..n - 1 from indexing beyond the players.
        if (c != h && h >= 0 && h < n) {
            std::swap(state_.players[static_cast<size_t>(c)], state_.players[static_cast<size_t>(h)]);
        }
    }
}

int Match::drawBuildingKind(const Draw& draw) {
    // Takes two draws, the first deciding the group: 30 and then 2 gives 18 + 2 = 20 (TV), while
    // 31 and then 4 gives minigame 4.
    return draw(1, 100) <= kBonusPercent ? building::kJolly + draw(0, 3) : draw(0, building::kMinigames - 1);
}

void Match::setBuilding(int pathIndex, int kind) {
    // The strict upper bound protects the finish tile. The kind itself is not checked here, but
    // checkMatchState refuses a state that holds an unknown one.
    if (pathIndex >= 0 && pathIndex < state_.lastTile) {
        state_.buildings[static_cast<size_t>(pathIndex)] = kind;
    }
}

// ---- the state ----

int Match::buildingAt(int pathIndex) const {
    if (pathIndex < 0 || pathIndex >= static_cast<int>(state_.buildings.size())) {
        return building::kNone;
    }
    return state_.buildings[static_cast<size_t>(pathIndex)];
}

int Match::playersOnTile(int pathIndex) const {
    return static_cast<int>(std::count_if(state_.players.begin(), state_.players.end(),
                                          [pathIndex](const MatchPlayer& p) { return p.tile == pathIndex; }));
}

// Null before the first turn, when currentPlayer is -1; callers test for that and return an empty
// result.
MatchPlayer* Match::current() {
    return isPlayer(state_.currentPlayer) ? &state_.players[static_cast<size_t>(state_.currentPlayer)]
                                          : nullptr;
}

// ---- a turn ----

Match::TurnStart Match::startTurn() {
    TurnStart start;
    const int n = numPlayers();
    // Examines each player at most once, so the loop ends even if everybody holds TV.
    for (int examined = 0; examined < n; ++examined) {
        ++state_.currentPlayer;
        // Running past the last player starts a new round, the only moment at which the end of the
        // match is decided. Everyone thus gets the same number of chances to reach the finish.
        if (state_.currentPlayer >= n) {
            ++state_.round;
            state_.currentPlayer = 0;
            if (n > 1) {
                // finalRound holds the round in which the tie-break began, so the next wrap-around
                // finds it set and ends the match.
                if (state_.finalRound >= 0 && state_.round >= state_.finalRound) {
                    ++state_.round;
                    state_.phase = TurnPhase::Over;
                    start.matchOver = true;
                    return start;
                }
                int finished = 0;
                for (int i = 0; i < n; ++i) {
                    finished += hasFinished(i) ? 1 : 0;
                }
                if (finished == 1) {
                    state_.phase = TurnPhase::Over;
                    start.matchOver = true;
                    return start;
                }
                if (finished > 1) {
                    // From here on isFinalRound() is true, so the candidate test below already
                    // looks for finishers in this same call.
                    state_.finalRound = state_.round;
                    start.finalRoundBegan = true;
                }
            }
        }
        MatchPlayer& candidate = state_.players[static_cast<size_t>(state_.currentPlayer)];
        if (isFinalRound()) {
            // Only the finishers play the final game; TV does not count any more.
            if (hasFinished(state_.currentPlayer)) {
                break;
            }
        } else if (candidate.bonus == building::kTv) {
            // TV is used up by sitting out. If two players both hold it, both lose it and are
            // listed as skipped, and the second one examined still plays.
            candidate.bonus = 0;
            start.skipped.push_back(state_.currentPlayer);
        } else {
            break;
        }
    }
    // When every candidate sat out, the last one examined plays.
    start.player = state_.currentPlayer;
    // The fields below describe a single turn and are reset, so that a saved state does not carry
    // the previous throw or minigame into this one.
    state_.phase = isFinalRound() ? TurnPhase::AwaitingFinalGame : TurnPhase::AwaitingThrow;
    state_.face = 0;
    state_.moveFrom = isPlayer(start.player) ? player(start.player).tile : 0;
    state_.moveSteps = 0;
    state_.minigame = -1;
    state_.difficulty = 0;
    return start;
}

int Match::shortcutOfferFor(int playerIndex) const {
    if (!isPlayer(playerIndex)) {
        return -1;
    }
    const int tile = player(playerIndex).tile;
    for (size_t i = 0; i < state_.shortcuts.size(); ++i) {
        const MatchShortcut& s = state_.shortcuts[i];
        // A player standing exactly on the start tile has not passed it yet. With a shortcut from
        // tile 2, a player on 2 gets the offer when the others are on 3 and 7, but not when one of
        // them is also on 2.
        if (s.open || tile > s.from) {
            continue;
        }
        // Stays true when there are no other players, so a lone player can get an offer too.
        bool othersPassed = true;
        for (int p = 0; p < numPlayers(); ++p) {
            if (p != playerIndex && player(p).tile <= s.from) {
                othersPassed = false;
            }
        }
        if (othersPassed) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Match::openShortcut(int shortcut) {
    if (shortcut < 0 || shortcut >= static_cast<int>(state_.shortcuts.size())) {
        return false;
    }
    state_.shortcuts[static_cast<size_t>(shortcut)].open = true;
    return true;
}

Match::Throw Match::throwDice() {
    Throw thrown;
    MatchPlayer* p = current();
    if (!p) {
        return thrown;
    }
    // The stream lives in the state as plain words: load it, draw once, and write it back. Without
    // the write-back each throw would show the same face.
    MatchRandom random;
    random.setState(state_.random);
    thrown.face = random.between(1, 6);
    state_.random = random.state();

    // The offer is judged from the tile before the move. An even face opens the shortcut now, so
    // the planMove that follows can already use it.
    thrown.offeredShortcut = shortcutOfferFor(state_.currentPlayer);
    if (thrown.offeredShortcut >= 0 && thrown.face % 2 == 0) {
        thrown.shortcutOpened = openShortcut(thrown.offeredShortcut);
    }
    // Only the face is doubled, not the modifier: a 4 with LOLLIPOP and modifier 2 gives 2 + 8 =
    // 10 steps. A 1 with modifier -3 gives -2, a move backwards.
    thrown.steps = p->modifier + (p->bonus == building::kLollipop ? thrown.face * 2 : thrown.face);
    state_.phase = TurnPhase::Thrown;
    state_.face = thrown.face;
    state_.moveFrom = p->tile;
    state_.moveSteps = thrown.steps;
    return thrown;
}

Match::MovePlan Match::planMove(int playerIndex, int steps) {
    MovePlan plan;
    if (!isPlayer(playerIndex)) {
        return plan;
    }
    MatchPlayer& p = state_.players[static_cast<size_t>(playerIndex)];
    plan.from = p.tile;
    int at = p.tile;
    // A shortcut costs one step like any other hop. With 2 to 11 open, three steps from tile 1 go
    // 2, 11, 12. Zero steps leave the token in place with no hops.
    for (int s = 0; s < std::abs(steps); ++s) {
        int next = at + 1;
        if (steps < 0) {
            next = at - 1;
        } else {
            const auto shortcut =
                std::find_if(state_.shortcuts.begin(), state_.shortcuts.end(),
                             [at](const MatchShortcut& sc) { return sc.open && sc.from == at; });
            if (shortcut != state_.shortcuts.end()) {
                next = shortcut->to;
            }
        }
        // Never back onto the start tile, never past the finish.
        if (next < 1 || next > state_.lastTile) {
            break;
        }
        plan.hops.push_back(next);
        at = next;
    }
    plan.to = std::min(at, state_.lastTile);
    p.tile = plan.to;
    state_.phase = TurnPhase::Moving;
    state_.moveFrom = plan.from;
    state_.moveSteps = steps;
    return plan;
}

Match::Landing Match::land() {
    Landing landing;
    MatchPlayer* p = current();
    if (!p) {
        return landing;
    }
    landing.kind = buildingAt(p->tile);
    // The throw has already used the modifier and LOLLIPOP. They must be cleared before the switch
    // below, which may store a new bonus that clearing afterwards would wipe out.
    p->modifier = 0;
    if (p->bonus != building::kShield) {
        p->bonus = 0;
    }
    // Comes before the tile is looked at, because finishers stand on the finish and would
    // otherwise just finish again.
    if (isFinalRound()) {
        landing.what = LandingKind::FinalGame;
        state_.phase = TurnPhase::InFinalGame;
        state_.minigame = kFinalGameIndex;
        state_.difficulty = kFinalDifficulty;
        return landing;
    }
    switch (landing.kind) {
    case building::kJolly:
        landing.what = LandingKind::ChooseMinigame;
        state_.phase = TurnPhase::ChoosingMinigame;
        break;
    case building::kShield:
    case building::kTv:
    case building::kLollipop:
        // Replaces a SHIELD still held: a player has room for one bonus.
        p->bonus = landing.kind;
        landing.what = LandingKind::Bonus;
        state_.phase = TurnPhase::ShowingBonus;
        break;
    case building::kFinish:
        // Players move in list order, so the last index closes the round.
        if (state_.currentPlayer >= numPlayers() - 1) {
            // The round ends now, without a turn end of its own.
            landing.what = LandingKind::FinishedLastOfRound;
            state_.phase = TurnPhase::TurnEnded;
        } else {
            // The phase is left alone here, as for an empty tile; endTurn sets it.
            landing.what = LandingKind::Finished;
        }
        break;
    default:
        if (building::isMinigame(landing.kind)) {
            landing.what = LandingKind::ChooseDifficulty;
            state_.phase = TurnPhase::ChoosingDifficulty;
            state_.minigame = landing.kind;
        } else {
            landing.what = LandingKind::Nothing;
        }
        break;
    }
    return landing;
}

void Match::chooseMinigame(int index) {
    state_.phase = TurnPhase::ChoosingDifficulty;
    state_.minigame = index;
}

void Match::startMinigame(int index, int difficulty) {
    state_.phase = isFinalRound() ? TurnPhase::InFinalGame : TurnPhase::InMinigame;
    state_.minigame = index;
    state_.difficulty = difficulty;
}

Match::Outcome Match::outcomeOf(int playerIndex, int result) const {
    Outcome outcome;
    // SHIELD matters only for a loss: -3 becomes 0, while a win of 2 stays 2.
    outcome.shielded = isPlayer(playerIndex) && player(playerIndex).bonus == building::kShield && result < 0;
    outcome.modifier = outcome.shielded ? 0 : result;
    return outcome;
}

Match::Result Match::applyMinigameResult(int result) {
    Result applied;
    MatchPlayer* p = current();
    if (!p) {
        return applied;
    }
    state_.lastResult = result;
    if (isFinalRound()) {
        // Adds to the score that progress() counts on top of the tile, which separates finishers
        // standing on the same tile.
        p->finalScore += result;
        applied.finalGame = true;
        state_.phase = TurnPhase::TurnEnded;
        return applied;
    }
    // Has to run before the bonus is cleared below, since it looks for the SHIELD there. A SHIELD
    // is spent by a win as well.
    applied.outcome = outcomeOf(state_.currentPlayer, result);
    // Training keeps no modifier: there is no next throw.
    if (numPlayers() >= 2) {
        p->modifier = applied.outcome.modifier;
        p->bonus = 0;
    }
    state_.phase = TurnPhase::ShowingResult;
    return applied;
}

Match::TurnEnd Match::endTurn() {
    TurnEnd end;
    // Compares first and then counts down: two players start with 4, so 4, 3 and 2 show the hint
    // and 1 does not. The counter goes on below zero, which checkMatchState accepts.
    end.showHint = state_.hintsLeft-- >= 2;
    state_.phase = TurnPhase::TurnEnded;
    return end;
}

// ---- the end ----

std::vector<int> Match::ranking() const {
    std::vector<int> order(state_.players.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // A plain sort could swap players with equal progress; the stable one keeps them in play
    // order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return progress(a) > progress(b); });
    return order;
}

int Match::finalGameScore(int pairsFound, double secondsLeft) {
    // The small allowance keeps a time such as 23.4 s, which a float holds as 23.39999..., from
    // losing its last tenth.
    return pairsFound + static_cast<int>(std::floor(secondsLeft * 10.0 + 1e-4));
}
