// Real game screens: each frame is drawn by the engine and, as the baseline, by a replay of that
// very frame's pictures captured through a recording renderer (plain SDL calls, prepared once).
// Also the label cache on an unchanged screen and the logic-only frame of the board.
#include "bench/AllocationCounter.hpp"
#include "bench/Measure.hpp"
#include "bench/RecordingRenderer.hpp"
#include "bench/SdlReplay.hpp"
#include "bench/Sections.hpp"
#include "bench/Session.hpp"

#include "board/GameScene.hpp"
#include "board/GameoverScene.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TileMapCache.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "menus/MenuScene.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/MinigameScene.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace kqbench {
namespace {

// Targets of a frame whose tile layers are cached, against the same frame drawn tile by tile.
constexpr double kBoardTarget = 0.35;
constexpr double kMenuTarget = 0.5;

void advance(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
    for (int i = 0; i < frames; ++i) {
        Host::step();
    }
}

// Advances game time without drawing the frames in between.
void fastForward(double seconds) {
    Director::instance().stopAnimation();
    advance(seconds);
    Director::instance().startAnimation();
}

// Spreads the tokens over the path as if some turns had been played.
void midMatch(GameScene* board) {
    MatchState state = board->getMatch().state();
    for (size_t p = 0; p < state.players.size(); ++p) {
        state.players[p].tile = 4 + 7 * static_cast<int>(p);
        board->tokens[p]->setPosition(board->tilePositions[static_cast<size_t>(state.players[p].tile)] +
                                      Vec2{32, 45});
    }
    board->getMatch().restore(state);
    advance(1.0);
}

// Wall-clock seconds of each of n full frames (update and drawing, 1/60 s of game time each).
std::vector<double> fullFrames(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        Host::step();
        SDL_RenderFlush(Director::instance().getRenderer()->sdlRenderer());
        out.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return out;
}

// Measures the running screen as it stands: drawing against its replay, the label cache, and
// full frames going on from there.
bool measureScreen(const char* name) {
    const std::vector<RecordedOp> ops = captureFrame();
    const SdlReplay replay(ops);
    auto ours = [] { Director::instance().drawFrame(); };
    auto baseline = [&] { replay.replay(); };
    const long diff = differingPixels(ours, baseline);

    const uint64_t before = Label::rasterizationCount();
    char title[96];
    std::snprintf(title, sizeof title, "screen/%s", name);
    const Pair pair = interleave(title, ours, baseline, 30, 5);
    const uint64_t rasterized = Label::rasterizationCount() - before;

    std::printf("%s: %zu SDL calls per frame; pixels differing from the replay: %ld\n", name, replay.calls(),
                diff);
    std::snprintf(title, sizeof title, "%s (drawing)", name);
    printRatio(title, pair, 1.25);
    std::printf("  labels rasterized over %zu redraws of the unchanged screen: %llu\n", pair.ours.size() * 5,
                static_cast<unsigned long long>(rasterized));
    // Heap allocations: redraws of the unchanged screen, then full frames going on from there. The
    // replay is the baseline: plain SDL calls allocate nothing of their own.
    constexpr int kCounted = 100;
    const uint64_t a0 = allocationCount();
    for (int i = 0; i < kCounted; ++i) {
        ours();
    }
    const uint64_t a1 = allocationCount();
    for (int i = 0; i < kCounted; ++i) {
        baseline();
    }
    const uint64_t a2 = allocationCount();
    const double redraw = static_cast<double>(a1 - a0) / kCounted;
    std::printf("  heap allocations per redraw of the unchanged screen: %.2f, replay %.2f\n", redraw,
                static_cast<double>(a2 - a1) / kCounted);
    const uint64_t f0 = allocationCount();
    const std::vector<double> frames = fullFrames(60);
    const double perFrame = static_cast<double>(allocationCount() - f0) / 60.0;
    std::printf("  full frame (update and drawing) %.3f ms (±%.0f%%) beside the replay %.3f ms; "
                "%.2f heap allocations per frame\n",
                median(frames) * 1e3, spread(frames) * 100, median(pair.baseline) * 1e3, perFrame);
    printTarget("every frame under 16.7 ms on one core", median(frames) < 1.0 / 60.0);
    printTarget("redrawing the unchanged screen allocates nothing", a1 == a0);
    return diff == 0 && rasterized == 0;
}

// The running screen drawn with its tile layers from their cached pictures, against a replay of the
// calls the same screen made before the layers were cached (every tile drawn, as the engine drew it
// until now).
bool measureAgainstTileByTile(const char* name, double target) {
    TileMapCache::setEnabled(false);
    const std::vector<RecordedOp> ops = captureFrame();
    TileMapCache::setEnabled(true);
    const SdlReplay tileByTile(ops);
    auto ours = [] { Director::instance().drawFrame(); };
    auto baseline = [&] { tileByTile.replay(); };
    ours(); // the layers are drawn into their pictures once
    const Renderer::Stats& stats = Director::instance().getRenderer()->stats();
    const size_t ourCalls = static_cast<size_t>(stats.copies + stats.rotatedCopies + stats.geometry +
                                                stats.transformedCopies + stats.rects);
    const long diff = differingPixels(ours, baseline);
    char title[128];
    std::snprintf(title, sizeof title, "cached/%s", name);
    const Pair pair = interleave(title, ours, baseline, 30, 5);
    std::printf("%s: %zu SDL calls per frame, %zu before the layers were cached; pixels differing from "
                "tile-by-tile drawing (8-bit rounding at soft tile edges): %ld\n",
                name, ourCalls, tileByTile.calls(), diff);
    std::snprintf(title, sizeof title, "%s against tile by tile", name);
    return printRatio(title, pair, target);
}

// The board with its dice dialog over it, and between dialogs (a token walking, the camera
// following): the frame whose cost is the map's own, and the one the target is for.
void measureBoardAgainstTileByTile(GameScene* board, const char* size) {
    char name[96];
    std::snprintf(name, sizeof name, "board, MARS, %s, dice dialog", size);
    measureAgainstTileByTile(name, 0.0);
    if (board->turnAlert) {
        board->turnAlert->removeFromParent();
        board->turnAlert = nullptr;
    }
    Host::step();
    std::snprintf(name, sizeof name, "board, MARS, %s, between dialogs", size);
    measureAgainstTileByTile(name, kBoardTarget);
}

bool menuScreen() {
    // A returning family: the welcome bubbles have been seen, so the menu stands alone.
    Settings& settings = Settings::instance();
    for (const char* key : {SettingsKeys::kTutorialGotoUsers, SettingsKeys::kTutorialGotoSingle}) {
        settings.setInt(key, 1);
    }
    Director::instance().runWithScene(MenuScene::scene());
    Host::step();
    // The opening: logo, title and buttons are in place after half a second.
    fastForward(1.0);
    const bool same = measureScreen("main menu, space and board preview");
    measureAgainstTileByTile("main menu", kMenuTarget);
    return same;
}

bool memoryScreen() {
    Director::instance().runWithScene(Scene::create());
    Settings::instance().setInt(SettingsKeys::minigameHelpCountKey(MinigameScene::kMemory),
                                LoadingAnim::kBoxedOpenings);
    Director::instance().pushScene(MemoryScene::createScene(MinigameScene::kMemory, 3, nullptr));
    Host::step();
    fastForward(LoadingAnim::kCountdownTime + MinigameScene::kFadeInTime + 1.0);
    return measureScreen("Memory, difficulty 3");
}

bool podiumScreen() {
    GameScene* board = startBoard();
    Director::instance().pushScene(GameoverScene::createScene(board, 0), Transition::slideFromRight(0.5f));
    // The first firework bursts four seconds in.
    fastForward(0.5 + 4.5);
    return measureScreen("podium with fireworks");
}

bool boardScreen() {
    GameScene* board = startBoard();
    midMatch(board);
    const bool same = measureScreen("board, five players, MARS");
    measureBoardAgainstTileByTile(board, "960 x 640");
    // Logic only: the same frames with drawing stopped.
    Director::instance().stopAnimation();
    std::vector<double> logic;
    for (int i = 0; i < 600; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        Host::step();
        logic.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    Director::instance().startAnimation();
    std::printf("board logic-only frame: %.1f µs (±%.0f%%)\n", median(logic) * 1e6, spread(logic) * 100);
    printTarget("logic-only frame under 100 µs", median(logic) < 100e-6);
    return same;
}

} // namespace

bool runScreenBench() {
    std::printf("\n== game screens: engine against a replay of the same frame ==\n");
    bool ok = true;
    ok = inSession(menuScreen) && ok;
    ok = inSession(memoryScreen) && ok;
    ok = inSession(podiumScreen) && ok;
    ok = inSession(boardScreen) && ok;
    inSession(
        [] {
            GameScene* board = startBoard();
            midMatch(board);
            measureBoardAgainstTileByTile(board, "2400 x 1080");
            return true;
        },
        true, 2400, 1080);
    return ok;
}

} // namespace kqbench
