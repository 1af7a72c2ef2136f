#pragma once
// A match made straight from the model, without a scene: players on a board, buildings and tiles set
// by hand, and the dice made to show a chosen face.
#include "board/model/Match.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace kqtest {

struct MatchTest : ::testing::Test {
    // A match of n players (items 10, 11, ... on seats 1, 2, ...) on a board whose finish is lastTile,
    // in seat order, every tile below the finish without a building.
    static Match makeMatch(int players, int board = 1, int lastTile = 42) {
        std::vector<Match::Seat> seats;
        for (int i = 0; i < players; ++i) {
            seats.push_back({10 + i, i + 1});
        }
        return Match(board, seats, lastTile, 7);
    }

    // Changes the state by hand; the result must still be a state a match can be in.
    template <typename Edit> static void edit(Match& match, Edit change) {
        MatchState s = match.state();
        change(s);
        ASSERT_EQ(checkMatchState(s), "");
        ASSERT_TRUE(match.restore(s));
    }

    // Makes it player p's turn, waiting for the throw.
    static void turnOf(Match& match, int p) {
        edit(match, [p](MatchState& s) {
            s.currentPlayer = p;
            s.phase = TurnPhase::AwaitingThrow;
        });
    }

    // A state of the match's random stream whose next throw shows face.
    static MatchRandom::State throwing(int face) {
        for (uint64_t seed = 1;; ++seed) {
            MatchRandom random(seed);
            const MatchRandom::State state = random.state();
            if (random.between(1, 6) == face) {
                return state;
            }
        }
    }
    // The next throw of the match shows face.
    static void nextFace(Match& match, int face) {
        edit(match, [face](MatchState& s) { s.random = throwing(face); });
    }

    // A draw that answers from a list, low + value each time.
    struct ScriptedDraw {
        std::deque<int> values;
        int operator()(int low, int) {
            const int v = values.empty() ? 0 : values.front();
            if (!values.empty()) {
                values.pop_front();
            }
            return low + v;
        }
    };
};

} // namespace kqtest
