// Saving and resuming a match. Saving one step: the match document of a five-player match written
// and committed to the settings store (what the board does after every step of a turn), beside a
// flush of one settings key in the same run (what every other change of the game costs).
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"
#include "bench/Session.hpp"

#include "board/MatchDocument.hpp"
#include "board/SavedMatchCheck.hpp"
#include "board/model/Match.hpp"
#include "core/SavedMatch.hpp"
#include "engine/services/Settings.hpp"

#include <cstdio>

namespace kqbench {
namespace {

constexpr int kBoard = 3; // the longest path
constexpr double kTargetSaveSeconds = 0.002;

// A match well under way: five players spread over the path, buildings on most tiles, a shortcut
// open, bonuses held.
MatchState matchUnderWay() {
    std::vector<Match::Seat> seats;
    for (int i = 1; i <= Match::kMaxPlayers; ++i) {
        seats.push_back({i, i});
    }
    Match match(kBoard, seats, finishOfMap(boardMapFile(kBoard)), 99);
    int draw = 0;
    const Match::Draw steady = [&draw](int low, int high) { return low + (draw++ % (high - low + 1)); };
    for (int tile = 1; tile < match.lastTile(); ++tile) {
        match.setBuilding(tile, Match::drawBuildingKind(steady));
    }
    MatchState state = match.state();
    for (size_t i = 0; i < state.players.size(); ++i) {
        state.players[i].tile = 4 + 6 * static_cast<int>(i);
        state.players[i].modifier = static_cast<int>(i % 3) - 1;
    }
    state.players[1].bonus = 19;
    if (!state.shortcuts.empty()) {
        state.shortcuts[0].open = true;
    }
    return state;
}

bool saveSection() {
    MatchState state = matchUnderWay();
    engine::Settings& settings = engine::Settings::instance();
    int turn = 0;
    int key = 0;
    const Pair pair = interleave(
        "saving one step of a match",
        [&] {
            state.hintsLeft = turn++ % 2; // a document that changed, as after a step
            SavedMatch::store(writeMatchDocument(state));
        },
        [&] {
            settings.setInt("saved_bench_key", key++);
            settings.flush();
        },
        30, 10);
    std::printf("match document: %zu bytes\n", writeMatchDocument(state).size());
    printRatio("saving one step (flush of one key baseline)", pair, 0.0);
    return printTarget("saving a step adds at most 2 ms", median(pair.ours) <= kTargetSaveSeconds);
}

} // namespace

bool runSavedMatchBench() {
    return inSession(saveSection);
}

} // namespace kqbench
