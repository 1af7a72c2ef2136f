// Throughput and memory of a whole match: four new players on MARS played to the podium by the
// player bot, through the real interface of the headless game on virtual time. Each match runs in
// a child process of its own, so its peak resident memory is the match's and nothing else's. It is
// played twice: headless as the game runs headless (a frame is drawn only when its pixels are
// read), and drawn (every frame's scene walked as a window would, one frame a second of game time
// drawn through the software rasterizer, so labels, pictures and transformed copies are all made).
// The baseline is the same engine, set up the same way, idling on an empty scene for as many frames.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"

#include "core/GameLauncher.hpp"
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "tests/e2e/Bot.hpp"
#include "tests/support/Harness.hpp"
#include "ui/ToastAlert.hpp"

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
constexpr double kTargetPeakMiB = 90.0; // a whole headless match
// The drawn match hands one frame a second of game time to SDL.
constexpr unsigned kFramesPerDrawnFrame = 60;

// Counts the frames the match walks and hands one in `every` to SDL; the others' drawing calls are
// dropped before they reach SDL, everything else (traversal, culling, label pictures) still happens.
class CountingRenderer : public engine::Renderer {
public:
    CountingRenderer(engine::Renderer* inner, unsigned every) : inner_(inner), every_(every) {}
    unsigned long long frames() const { return frames_; }
    unsigned long long drawn() const { return drawn_; }

    void beginFrame(engine::Color4 clear) override {
        discard_ = frames_++ % every_ != 0;
        if (!discard_) {
            ++drawn_;
            inner_->beginFrame(clear);
        }
    }
    bool endFrame(bool onlyWhenChanged) override { return !discard_ && inner_->endFrame(onlyWhenChanged); }
    void drawTexture(const engine::TextureQuad& quad) override {
        if (!discard_) {
            inner_->drawTexture(quad);
        }
    }
    void fillRect(const engine::Affine& world, engine::Size size, engine::Color4 color) override {
        if (!discard_) {
            inner_->fillRect(world, size, color);
        }
    }
    void pushClip(const engine::Rect& world) override {
        if (!discard_) {
            inner_->pushClip(world);
        }
    }
    void popClip() override {
        if (!discard_) {
            inner_->popClip();
        }
    }
    engine::Rect visibleWorldRect() const override { return inner_->visibleWorldRect(); }
    float pixelsPerUnit() const override { return inner_->pixelsPerUnit(); }
    float viewHeight() const override { return inner_->viewHeight(); }
    SDL_Renderer* sdlRenderer() const override { return inner_->sdlRenderer(); }
    SDL_Surface* readPixels() override { return inner_->readPixels(); }

private:
    engine::Renderer* inner_;
    unsigned every_;
    bool discard_ = false;
    unsigned long long frames_ = 0, drawn_ = 0;
};

// What one child measured.
struct Figures {
    bool ok = false;
    bool finished = false;
    int turns = 0, minigames = 0;
    double cpu = 0.0;
    long peakKiB = 0;
    unsigned long long frames = 0, walked = 0, drawn = 0;
};

// The engine as the bot's runs set it up: a fresh Utils, an English device; the game is started
// through its launcher by the bot.
struct Session {
    kqtest::Harness h;
    Session() {
        engine::setLogToStderr(false); // the board's debug lines would drown the figures
        Utils::purgeSharedUtils();
        engine::setDeviceLanguageOverride("en");
    }
    ~Session() {
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        endGameLauncher();
        engine::setDeviceLanguageOverride("");
    }
};

// From the main menu: four of the ready-made family seated by taps, the match played to the podium.
Figures playMatch(kqbot::Bot& bot) {
    Figures f;
    bot.seatFromMenu(kPlayers, kBoard);
    const kqbot::MatchReport report = bot.playMatch();
    f.finished = report.finished;
    f.turns = report.turns;
    f.minigames = report.minigames;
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
    std::fprintf(out, "%d %d %d %.6f %ld %llu %llu %llu\n", f.finished ? 1 : 0, f.turns, f.minigames, f.cpu,
                 f.peakKiB, f.frames, f.walked, f.drawn);
    return std::fclose(out) == 0;
}

Figures readFigures(const std::string& path) {
    Figures f;
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        return f;
    }
    int finished = 0;
    f.ok = std::fscanf(in, "%d %d %d %lf %ld %llu %llu %llu", &finished, &f.turns, &f.minigames, &f.cpu,
                       &f.peakKiB, &f.frames, &f.walked, &f.drawn) == 8;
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
        kqbot::Bot bot(session.h, 1);
        if (!bot.launch()) {
            return 1;
        }
        engine::Director& director = engine::Director::instance();
        engine::Renderer* real = director.getRenderer();
        const bool drawnMatch = std::strcmp(argv[0], "match-drawn") == 0;
        CountingRenderer counter(real, drawnMatch ? kFramesPerDrawnFrame : 1);
        director.setRenderer(&counter);
        const uint64_t frame0 = director.getFrameCount();
        const double cpu0 = processCpuSeconds();
        if (drawnMatch || std::strcmp(argv[0], "match") == 0) {
            director.setDrawOnDemand(!drawnMatch);
            f = playMatch(bot);
        } else {
            // Idle: the frames of a match with nothing to do in them, drawing stopped as the bot's
            // waits stop it.
            director.runWithScene(engine::Scene::create());
            director.stopAnimation();
            session.h.step(static_cast<int>(std::strtoull(argv[1], nullptr, 10)));
            director.startAnimation();
        }
        f.cpu = processCpuSeconds() - cpu0;
        f.frames = director.getFrameCount() - frame0;
        f.walked = counter.frames();
        f.drawn = counter.drawn();
        f.peakKiB = peakResidentKiB();
        director.setRenderer(real);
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
    Pair headless, drawn;
    long peak = 0, idlePeak = 0, headlessPeak = 0;
    bool ok = true, finished = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        const Figures match = spawnChild(self, "match", 0, out);
        const Figures shown = spawnChild(self, "match-drawn", 0, out);
        const Figures idle = spawnChild(self, "idle", match.frames, out);
        ok = match.ok && shown.ok && idle.ok;
        finished = finished && match.finished && shown.finished;
        headless.ours.push_back(match.cpu);
        drawn.ours.push_back(shown.cpu);
        headless.baseline.push_back(idle.cpu);
        drawn.baseline.push_back(idle.cpu);
        peak = std::max({peak, match.peakKiB, shown.peakKiB});
        headlessPeak = std::max(headlessPeak, match.peakKiB);
        idlePeak = std::max(idlePeak, idle.peakKiB);
        std::printf(
            "match %d: %s after %d turns, %d minigames, %llu frames; headless %.3f s CPU (%llu frames "
            "drawn), drawn %.3f s CPU (%llu frames walked, %llu drawn), peak %.1f / %.1f MiB\n",
            round + 1, match.finished ? "podium" : "NO PODIUM", match.turns, match.minigames, match.frames,
            match.cpu, match.drawn, shown.cpu, shown.walked, shown.drawn,
            static_cast<double>(match.peakKiB) / 1024.0, static_cast<double>(shown.peakKiB) / 1024.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!ok) {
        std::printf("a match child failed\n");
        return false;
    }
    printRatio("match CPU, headless (idle engine baseline)", headless, 0.0);
    printTarget("whole match in headless mode under 2 s of CPU",
                finished && median(headless.ours) < kTargetCpuSeconds);
    printRatio("match CPU, drawn (idle engine baseline)", drawn, 0.0);
    const double peakMiB = static_cast<double>(peak) / 1024.0,
                 idleMiB = static_cast<double>(idlePeak) / 1024.0;
    std::printf("%-40s engine %9.1f MiB          baseline %9.1f MiB          ratio %6.3f\n",
                "peak resident memory, either match", peakMiB, idleMiB,
                idleMiB > 0 ? peakMiB / idleMiB : 0.0);
    const double headlessMiB = static_cast<double>(headlessPeak) / 1024.0;
    std::printf("%-40s engine %9.1f MiB          baseline %9.1f MiB          ratio %6.3f\n",
                "peak resident memory, headless match", headlessMiB, idleMiB,
                idleMiB > 0 ? headlessMiB / idleMiB : 0.0);
    printTarget("peak resident memory of a whole headless match at most 90 MiB",
                finished && headlessMiB <= kTargetPeakMiB);
    return finished;
}

} // namespace kqbench
