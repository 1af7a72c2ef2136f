// Start-up: the time from spawning the program to the exit after its first drawn splash frame,
// beside a minimal SDL program (this benchmark re-run as a child) that only decodes the splash's
// pictures and draws one frame with them. Spawns are interleaved; medians and spreads.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace kqbench {
namespace {

// The pictures the splash shows.
const char* const kSplashFiles[] = {"zblogo.png", "ovlogo.webp", "Loading.webp"};

std::string findResource(const char* name) {
    for (const char* dir : {KQ_GENERATED_RESOURCES, KQ_SOURCE_RESOURCES}) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (std::filesystem::exists(p)) {
            return p.string();
        }
    }
    return name;
}

// Seconds from spawn to exit of a command; negative when it could not run or failed.
double timeSpawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1.0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1.0;
}

} // namespace

int runStartupBaselineChild() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    int code = 0;
    for (const char* name : kSplashFiles) {
        SDL_Surface* s = IMG_Load(findResource(name).c_str());
        if (!s) {
            code = 1;
            continue;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        const SDL_Rect dst{(960 - s->w) / 2, (640 - s->h) / 2, s->w, s->h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    IMG_Quit();
    SDL_Quit();
    return code;
}

bool runStartupBench(const char* self) {
    std::printf("\n== start-up: spawn to the first drawn splash frame ==\n");
    if (!std::filesystem::exists(KQ_APP_PATH)) {
        std::printf("the program is not built (%s): build the kinquest target first\n", KQ_APP_PATH);
        return false;
    }
    char pattern[] = "/tmp/kqbench-start-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        return false;
    }
    const std::vector<std::string> game = {KQ_APP_PATH, "--headless", "--frames", "1", "--data-dir", dir};
    const std::vector<std::string> baseline = {self, "--startup-baseline"};
    Pair pair;
    bool ran = true;
    for (int i = 0; i < 15; ++i) {
        const double a = timeSpawn(game), b = timeSpawn(baseline);
        ran = ran && a >= 0 && b >= 0;
        pair.ours.push_back(a);
        pair.baseline.push_back(b);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!ran) {
        std::printf("a spawned program failed\n");
        return false;
    }
    printRatio("first splash frame (process)", pair, 0.0);
    printTarget("first frame within 250 ms", median(pair.ours) < 0.25);
    return true;
}

} // namespace kqbench
