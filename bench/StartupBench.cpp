// Start-up: the time from spawning the program to the exit after its first drawn splash frame,
// beside a minimal SDL program (this benchmark re-run as a child) that only decodes the splash's
// pictures and draws one frame with them. Spawns are interleaved; medians and spreads.
// Then the creation of the main menu (its atlases loaded, its board preview read) beside decoding
// the same picture files alone.
#include "bench/Measure.hpp"
#include "bench/Sections.hpp"
#include "bench/Session.hpp"

#include "core/Utils.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/drawing/AtlasFrameList.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/TmxMap.hpp"
#include "menus/MenuScene.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// The picture files a new main menu decodes: the five menu atlases and the tilesets of its board
// preview (board1.tmx).
std::vector<std::string> menuPictures() {
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        const std::string plist = "menu-" + std::to_string(i) + ".plist";
        if (const auto text = engine::FileSystem::readFile(plist)) {
            if (const auto list = engine::parseAtlasFrameList(*text)) {
                files.push_back(engine::FileSystem::fullPath(list->textureFileName));
            }
        }
    }
    if (const auto map = engine::loadTmx("board1.tmx")) {
        for (const auto& tileset : map->tilesets) {
            files.push_back(engine::FileSystem::fullPath(tileset.image));
        }
    }
    return files;
}

double secondsOf(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool menuCreation() {
    const std::vector<std::string> files = menuPictures();
    engine::Director::instance().runWithScene(engine::Scene::create());
    engine::Host::step();
    Pair pair;
    bool decoded = true;
    for (int round = 0; round < 10; ++round) {
        // Nothing loaded: the atlases dropped, the file textures (the preview's tilesets) forgotten.
        Utils::sharedUtils()->updateTextures(2);
        engine::TextureCache::clear();
        pair.ours.push_back(secondsOf([] { engine::Director::instance().pushScene(MenuScene::scene()); }));
        engine::Host::step(); // the menu shows once, then goes, so the next round builds anew
        engine::Director::instance().popScene();
        engine::Host::step();
        pair.baseline.push_back(secondsOf([&] {
            for (const std::string& file : files) {
                SDL_Surface* s = IMG_Load(file.c_str());
                decoded = decoded && s;
                SDL_FreeSurface(s);
            }
        }));
    }
    std::printf("main menu creation decodes %zu picture files\n", files.size());
    printRatio("main menu creation (atlases loaded)", pair, 0.0);
    return decoded && !files.empty();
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
    return inSession(menuCreation, false);
}

} // namespace kqbench
