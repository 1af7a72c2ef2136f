// Throughput and memory of a whole match: four new players on MARS played to the podium by the
// player bot, through the real interface of the headless game on virtual time. Each match runs in
// a child process of its own, so its peak resident memory is the match's and nothing else's. The
// baseline is the same engine, set up the same way, idling on an empty scene for as many frames.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"

#include "core/MenuPlaceholderScene.hpp"
#include "core/Utils.hpp"
#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "menus/ToastAlert.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/e2e/Bot.hpp"
#include "tests/support/Harness.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kqbench {
namespace {

constexpr int kPlayers = 4;
constexpr int kBoard = 1;
constexpr int kRounds = 3;
constexpr double kTargetCpuSeconds = 2.0;
constexpr double kTargetPeakMiB = 200.0;
// Virtual seconds a minigame the bot cannot play yet is given to end on its own clock.
constexpr double kUnplayedTimeout = 180.0;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Peak resident memory of this process so far (VmHWM), in KiB; 0 when it cannot be read.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// What one child measured.
struct Figures {
    bool ok = false;
    bool finished = false;
    int turns = 0, minigames = 0, unplayed = 0;
    double cpu = 0.0;
    long peakKiB = 0;
    unsigned long long frames = 0;
};

// The engine as the bot's runs set it up: a fresh Utils, the menu atlases and the splash's next
// screen running.
struct Session {
    kqtest::Harness h;
    Session() {
        engine::setLogToStderr(false); // the board's debug lines would drown the figures
        Utils::purgeSharedUtils();
        Utils::sharedUtils()->updateTextures(1);
        engine::Director::instance().runWithScene(MenuPlaceholderScene::scene());
        h.step();
    }
    ~Session() {
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
    }
};

// Plays the match to the podium. Where the bot has no way to play a minigame yet, the game is left
// to run out on its own clock (a loss) and the bot takes the match up again from there.
Figures playMatch(Session& session) {
    Figures f;
    kqbot::Bot bot(session.h, 1);
    bot.seatNewPlayers(kPlayers, kBoard);
    for (int resumes = 0; resumes < 100 && !f.finished; ++resumes) {
        const kqbot::MatchReport report = bot.playMatch();
        f.finished = report.finished;
        f.turns += report.turns;
        f.minigames += report.minigames;
        MinigameScene* stuck = session.h.find<MinigameScene>();
        if (f.finished || !stuck) {
            break;
        }
        ++f.unplayed;
        engine::RefPtr<MinigameScene> keep(stuck);
        if (!bot.waitUntil(
                [&] { return engine::Director::instance().getRunningScene() != stuck->getScene(); },
                kUnplayedTimeout, "an unplayed minigame to end")) {
            break;
        }
    }
    if (!f.finished) {
        for (const std::string& problem : bot.problems()) {
            std::fprintf(stderr, "  bot: %s\n", problem.c_str());
        }
    }
    return f;
}

bool writeFigures(const char* path, const Figures& f) {
    FILE* out = std::fopen(path, "w");
    if (!out) {
        return false;
    }
    std::fprintf(out, "%d %d %d %d %.6f %ld %llu\n", f.finished ? 1 : 0, f.turns, f.minigames, f.unplayed,
                 f.cpu, f.peakKiB, f.frames);
    return std::fclose(out) == 0;
}

Figures readFigures(const std::string& path) {
    Figures f;
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        return f;
    }
    int finished = 0;
    f.ok = std::fscanf(in, "%d %d %d %d %lf %ld %llu", &finished, &f.turns, &f.minigames, &f.unplayed, &f.cpu,
                       &f.peakKiB, &f.frames) == 7;
    f.finished = finished == 1;
    std::fclose(in);
    return f;
}

// Runs this program as a match child and reads back what it measured.
Figures spawnChild(const char* self, const std::string& mode, unsigned long long frames,
                   const std::string& out) {
    const std::string count = std::to_string(frames);
    std::vector<char*> argv = {const_cast<char*>(self),         const_cast<char*>("--match-child"),
                               const_cast<char*>(mode.c_str()), const_cast<char*>(count.c_str()),
                               const_cast<char*>(out.c_str()),  nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0) {
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    return readFigures(out);
}

} // namespace

int runMatchChild(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    // The harness finds the assets through these, as in the test programs.
    setenv("KQ_GENERATED_RESOURCES", KQ_GENERATED_RESOURCES, 0);
    setenv("KQ_SOURCE_RESOURCES", KQ_SOURCE_RESOURCES, 0);
    Figures f;
    {
        Session session;
        const uint64_t frame0 = engine::Director::instance().getFrameCount();
        const double cpu0 = cpuSeconds();
        if (std::strcmp(argv[0], "match") == 0) {
            f = playMatch(session);
        } else {
            // Idle: the frames of a match with nothing to do in them, drawing stopped as the bot's
            // waits stop it.
            engine::Director::instance().runWithScene(engine::Scene::create());
            engine::Director::instance().stopAnimation();
            session.h.step(static_cast<int>(std::strtoull(argv[1], nullptr, 10)));
            engine::Director::instance().startAnimation();
        }
        f.cpu = cpuSeconds() - cpu0;
        f.frames = engine::Director::instance().getFrameCount() - frame0;
        f.peakKiB = peakResidentKiB();
    }
    return writeFigures(argv[2], f) ? 0 : 1;
}

bool runMatchBench(const char* self) {
    std::printf("\n== throughput and memory: a %d-player bot match on virtual time ==\n", kPlayers);
    char pattern[] = "/tmp/kqbench-match-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return false;
    }
    const std::string out = std::string(dir) + "/figures";
    Pair cpu;
    long peak = 0, idlePeak = 0;
    bool ok = true, finished = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        const Figures match = spawnChild(self, "match", 0, out);
        const Figures idle = spawnChild(self, "idle", match.frames, out);
        ok = match.ok && idle.ok;
        finished = finished && match.finished;
        cpu.ours.push_back(match.cpu);
        cpu.baseline.push_back(idle.cpu);
        peak = std::max(peak, match.peakKiB);
        idlePeak = std::max(idlePeak, idle.peakKiB);
        std::printf("match %d: %s after %d turns, %d minigames (%d left to run out: no bot strategy yet), "
                    "%llu frames, %.3f s CPU\n",
                    round + 1, match.finished ? "podium" : "NO PODIUM", match.turns, match.minigames,
                    match.unplayed, match.frames, match.cpu);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!ok) {
        std::printf("a match child failed\n");
        return false;
    }
    printRatio("match CPU (idle engine, same frames)", cpu, 0.0);
    printTarget("whole match under 2 s of CPU", finished && median(cpu.ours) < kTargetCpuSeconds);
    const double peakMiB = static_cast<double>(peak) / 1024.0,
                 idleMiB = static_cast<double>(idlePeak) / 1024.0;
    std::printf("%-40s engine %9.1f MiB          baseline %9.1f MiB          ratio %6.3f\n",
                "peak resident memory (VmHWM)", peakMiB, idleMiB, idleMiB > 0 ? peakMiB / idleMiB : 0.0);
    printTarget("peak resident memory of a full match under 200 MiB", finished && peakMiB < kTargetPeakMiB);
    return finished;
}

} // namespace kqbench
