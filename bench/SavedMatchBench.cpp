// Saving and resuming a match. Saving one step: the match document of a five-player match written
// and committed to the settings store (what the board does after every step of a turn), beside a
// flush of one settings key in the same run (what every other change of the game costs). Resuming:
// from the main menu, the saved match checked (document read, profiles and map compared) and its
// board built, up to its first drawn frame, beside a new board of the same map and players up to
// its first drawn frame (which saves its first step too).
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"
#include "bench/Session.hpp"

#include "board/GameScene.hpp"
#include "board/MatchDocument.hpp"
#include "board/SavedMatchCheck.hpp"
#include "board/model/Match.hpp"
#include "core/SavedMatch.hpp"
#include "core/Utils.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Settings.hpp"
#include "menus/MenuScene.hpp"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kqbench {
namespace {

constexpr int kBoard = 3; // the longest path
constexpr double kTargetSaveSeconds = 0.002;
constexpr double kTargetResumeRatio = 1.2;
constexpr int kResumeRounds = 15;

// A match well under way: five players spread over the path, buildings on most tiles, a shortcut
// open, bonuses held.
MatchState matchUnderWay(const std::vector<int>& players) {
    std::vector<Match::Seat> seats;
    for (size_t i = 0; i < players.size(); ++i) {
        seats.push_back({players[i], static_cast<int>(i) + 1});
    }
    Match match(kBoard, seats, finishOfMap(boardMapFile(kBoard)), 99);
    int draw = 0;
    const Match::Draw steady = [&draw](int low, int high) { return low + (draw++ % (high - low + 1)); };
    for (int tile = 1; tile < match.lastTile(); ++tile) {
        match.setBuilding(tile, Match::drawBuildingKind(steady));
    }
    MatchState state = match.state();
    state.currentPlayer = 2;
    state.round = 7;
    state.phase = TurnPhase::AwaitingThrow;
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
    std::printf("\n== saving a match, resuming it ==\n");
    MatchState state = matchUnderWay({1, 2, 3, 4, 5});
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
    printTarget("saving a step adds at most 2 ms", median(pair.ours) <= kTargetSaveSeconds);
    return SavedMatch::document() == writeMatchDocument(state);
}

double secondsOf(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool resumeSection() {
    Utils* utils = Utils::sharedUtils();
    std::vector<int> players;
    for (int i = 0; i < Match::kMaxPlayers; ++i) {
        User user{-1, "P" + std::to_string(i + 1), 101 + i, 0, 0};
        utils->editUser(-1, &user);
        players.push_back(user.id);
    }
    const std::string document = writeMatchDocument(matchUnderWay(players));
    engine::Director& director = engine::Director::instance();
    const auto firstFrame = [&director](engine::Scene* scene) {
        director.replaceScene(scene);
        engine::Host::step();
    };
    Pair pair;
    for (int round = 0; round < kResumeRounds; ++round) {
        // Both start from the main menu with the match saved (a new board saves over it).
        SavedMatch::store(document);
        firstFrame(MenuScene::scene());
        engine::Scene* resumed = nullptr;
        pair.ours.push_back(secondsOf([&] {
            resumed = GameScene::resumeScene(checkSavedMatch().state);
            if (resumed) {
                firstFrame(resumed);
            }
        }));
        if (!resumed) {
            std::printf("the saved match could not be resumed\n");
            return false;
        }
        firstFrame(MenuScene::scene());
        pair.baseline.push_back(secondsOf([&] {
            utils->roster = {players[0], players[1], players[2], players[3], players[4]};
            utils->chosenBoard = kBoard;
            firstFrame(GameScene::scene());
        }));
    }
    printRatio("resuming a match to its first frame (new board of the same map baseline)", pair,
               kTargetResumeRatio);
    return true;
}

} // namespace

bool runSavedMatchBench() {
    const bool saved = inSession(saveSection);
    return inSession(resumeSection) && saved;
}

} // namespace kqbench
