// A cool computer at rest: the game in a real window (an X server of its own, Xvfb) left alone on
// the main menu, on the board's dice dialog and on a minigame's intro box, with SDL's software
// renderer and with OpenGL (Mesa, drawn by the processor under Xvfb) side by side. Each screen runs
// in a child process of its own for ten seconds after a warm-up: its processor time over wall time,
// the frames it drew, and its peak resident memory (the dice dialog's child starts on the menu, so
// its peak is that of a windowed run to the board), beside an idle engine on an empty scene. The
// software renderer runs twice: drawing only what shows, and, as the baseline, every drawn frame
// whole, call by call, with SDL's own rotation (as the engine drew before).
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"
#include "bench/Session.hpp"

#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/SdlRenderer.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Settings.hpp"
#include "menus/MenuScene.hpp"
#include "minigames/MemoryScene.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/support/XServer.hpp"
#include "ui/ToastAlert.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kqbench {
namespace {

constexpr double kWarmUpSeconds = 3.0;
constexpr double kMeasuredSeconds = 10.0;
constexpr double kMenuTarget = 0.15;      // of one core, where the borders swing
constexpr double kStillTarget = 0.03;     // of one core, where nothing else moves
constexpr double kWindowedPeakMB = 140.0; // a windowed run to the board

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the real loop for this long.
void runFor(double seconds) {
    const double end = wallSeconds() + seconds;
    while (wallSeconds() < end) {
        engine::Host::step();
    }
}

struct Rest {
    bool ok = false;
    double share = 0.0; // processor time over wall time
    double framesPerSecond = 0.0;
    double partlyPerSecond = 0.0; // frames drawn only where they changed
    long peakKiB = 0;
};

Rest spawnRestChild(const char* self, const std::string& screen, const std::string& renderer,
                    const std::string& out, const std::vector<char*>& env) {
    std::vector<char*> argv = {const_cast<char*>(self),           const_cast<char*>("--rest-child"),
                               const_cast<char*>(screen.c_str()), const_cast<char*>(renderer.c_str()),
                               const_cast<char*>(out.c_str()),    nullptr};
    pid_t pid = 0;
    Rest r;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), env.data()) != 0) {
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return r;
    }
    FILE* in = std::fopen(out.c_str(), "r");
    if (!in) {
        return r;
    }
    r.ok =
        std::fscanf(in, "%lf %lf %lf %ld", &r.share, &r.framesPerSecond, &r.partlyPerSecond, &r.peakKiB) == 4;
    std::fclose(in);
    return r;
}

} // namespace

int runRestChild(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    const std::string screen = argv[0];
    char pattern[] = "/tmp/kqbench-rest-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return 1;
    }
    // "software-whole": the software renderer drawing every frame whole, call by call, pictures
    // turned by SDL.
    const std::string renderer = argv[1];
    const bool whole = renderer == "software-whole";
    engine::LaunchOptions options;
    options.renderer = whole ? "software" : renderer;
    options.dataDir = dir;
    options.resourcePaths = {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES};
    if (!engine::Host::start(options)) {
        return 1;
    }
    engine::setLogToStderr(false);
    Utils::purgeSharedUtils();
    Utils::sharedUtils()->updateTextures(1);
    engine::Settings& settings = engine::Settings::instance();
    for (const char* key : {SettingsKeys::kTutorialGotoUsers, SettingsKeys::kTutorialGotoSingle}) {
        settings.setInt(key, 1); // a returning family: the menu stands alone
    }
    engine::Director& director = engine::Director::instance();
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(director.getRenderer())) {
        sdl->setDrawOnlyWhatShows(!whole);
    }
    if (screen == "menu" || screen == "dice") {
        director.runWithScene(MenuScene::scene());
    } else {
        director.runWithScene(engine::Scene::create());
    }
    if (screen == "dice") {
        runFor(2.0); // the menu, as a family sees it before the match
        startBoard();
    } else if (screen == "intro") {
        director.pushScene(MemoryScene::createScene(MinigameScene::kMemory, 1, nullptr));
    }
    runFor(kWarmUpSeconds);
    const uint64_t drawn0 = director.getRenderer()->stats().framesDrawn;
    const uint64_t partly0 = director.getRenderer()->stats().framesPartlyDrawn;
    const double cpu0 = processCpuSeconds(), wall0 = wallSeconds();
    runFor(kMeasuredSeconds);
    const double cpu = processCpuSeconds() - cpu0, wall = wallSeconds() - wall0;
    const uint64_t drawn = director.getRenderer()->stats().framesDrawn - drawn0;
    const uint64_t partly = director.getRenderer()->stats().framesPartlyDrawn - partly0;
    const long peak = peakResidentKiB();
    director.reset();
    ToastAlert::finalize();
    Utils::purgeSharedUtils();
    engine::Host::shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        return 1;
    }
    std::fprintf(out, "%.6f %.3f %.3f %ld\n", cpu / wall, static_cast<double>(drawn) / wall,
                 static_cast<double>(partly) / wall, peak);
    return std::fclose(out) == 0 ? 0 : 1;
}

bool runRestBench(const char* self) {
    std::printf("\n== at rest in a window (Xvfb): processor time over wall time, %.0f s per screen ==\n",
                kMeasuredSeconds);
    std::fflush(stdout);
    const kqtest::XServer server;
    const int display = server.display();
    std::printf("X server on display :%d\n", display);
    if (display < 0) {
        std::printf("Xvfb could not start (tools/debian-packages.txt lists it): section skipped\n");
        return true;
    }
    char pattern[] = "/tmp/kqbench-rest-out-XXXXXX";
    const char* dir = mkdtemp(pattern);
    const std::string out = std::string(dir ? dir : "/tmp") + "/figures";
    // The children see our X server, a real video driver and no sound card.
    std::vector<std::string> vars = {"DISPLAY=:" + std::to_string(display), "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            v.rfind("SDL_AUDIODRIVER=", 0) != 0) {
            vars.push_back(v);
        }
    }
    std::vector<char*> env;
    for (std::string& v : vars) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);
    struct Screen {
        const char* name;
        const char* title;
        double target;
    };
    const Screen screens[] = {{"menu", "main menu (swinging borders)", kMenuTarget},
                              {"dice", "board, dice dialog", kStillTarget},
                              {"intro", "Memory's intro box", kStillTarget},
                              {"idle", "idle engine, empty scene", 0.0}};
    bool ok = true;
    long toBoard = 0, idle = 0;
    std::printf("%-28s %32s %24s %22s  %s\n", "screen", "software renderer (in part)",
                "baseline: frames whole", "OpenGL (Mesa)", "target");
    for (const Screen& s : screens) {
        const Rest soft = spawnRestChild(self, s.name, "software", out, env);
        const Rest whole = spawnRestChild(self, s.name, "software-whole", out, env);
        const Rest gl = spawnRestChild(self, s.name, "opengl", out, env);
        ok = ok && soft.ok && whole.ok && gl.ok;
        char target[64] = "";
        if (s.target > 0.0) {
            std::snprintf(target, sizeof target, "<= %.0f %% (software: %s)", s.target * 100,
                          soft.ok && soft.share <= s.target ? "met" : "MISSED");
        }
        char ratio[32] = "";
        if (whole.share > 0.0) {
            std::snprintf(ratio, sizeof ratio, "%.2f x", soft.share / whole.share);
        }
        std::printf(
            "%-28s %6.1f %% %5.1f frames/s (%5.1f) %6.1f %% %5.1f fr/s %7s %6.1f %% %5.1f frames/s  %s\n",
            s.title, soft.share * 100, soft.framesPerSecond, soft.partlyPerSecond, whole.share * 100,
            whole.framesPerSecond, ratio, gl.share * 100, gl.framesPerSecond, target);
        if (std::strcmp(s.name, "dice") == 0) {
            toBoard = soft.peakKiB;
        } else if (std::strcmp(s.name, "idle") == 0) {
            idle = soft.peakKiB;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir ? dir : "", ec);
    if (!ok) {
        std::printf("a window child failed\n");
        return false;
    }
    const double mb = static_cast<double>(toBoard) * 1024.0 / 1e6,
                 idleMb = static_cast<double>(idle) * 1024.0 / 1e6;
    std::printf("%-40s engine %9.1f MB           idle engine %6.1f MB  (target <= %.0f MB: %s)\n",
                "peak resident memory, window, to the board", mb, idleMb, kWindowedPeakMB,
                mb <= kWindowedPeakMB ? "met" : "MISSED");
    return true;
}

} // namespace kqbench
