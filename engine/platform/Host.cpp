#include "engine/platform/Host.hpp"

#include "engine/base/Clock.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/Ref.hpp"
#include "engine/drawing/SdlRenderer.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/drawing/Texture.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DesktopWindow.hpp"
#include "engine/platform/WindowRenderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/FocusRing.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/HttpClient.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace engine {
namespace {

constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 640.0f;
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kLongestStall = 0.1;           // seconds of game time one frame may cover after a stall
constexpr double kLongestSleep = 0.5;           // seconds the loop sleeps at most while nothing is going on
constexpr double kBackgroundWait = 0.1;         // seconds between frames while in the background
constexpr int kOwnMappingBytes = 256 << 10;     // buffers from this size up get a mapping of their own
constexpr int kPictureReleaseLooks = 3;         // frames that look for unused pictures after a screen goes
constexpr int kFramesBetweenPictureLooks = 120; // frames between those looks otherwise

struct State {
    LaunchOptions options;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr; // headless target, the largest the view can be
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool vsync = false;
    bool started = false;
    double lastFrame = 0.0;
    double plannedWait = 0.0; // seconds the loop chose to sleep after the last frame
};

State& state() {
    static State s;
    return s;
}

// The drawing follows the view's size in pixels (HiDPI: the window's pixels, not its units); the
// Director lays the scenes out again when the design width changes.
void applyViewSize(int w, int h) {
    auto& s = state();
    s.renderer->setOutputSize(w, h, kDesignHeight);
    Director::instance().setFrameSize(w, h);
}

void onResize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(state().sdlRenderer, &w, &h);
    applyViewSize(w, h);
}

bool verboseFromEnvironment() {
    const char* v = std::getenv(kVerboseVariable);
    return v && *v && std::strcmp(v, "0") != 0;
}

} // namespace

bool Host::start(const LaunchOptions& options) {
    auto& s = state();
    s.options = options;
    // Pictures come and go in buffers of megabytes. A fixed threshold keeps each such buffer in a
    // mapping of its own, returned to the system when freed; glibc's moving one would otherwise
    // rise to the size of the first one freed and keep later ones in the heap, resident after use.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Asked before SDL starts, from a process of its own, so that OpenGL's libraries are loaded here
    // only when the game draws with them.
    RendererProbe probe;
    if (!options.headless && options.renderer.empty() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        probe.start();
    }
    const Uint32 systems = options.headless ? (SDL_INIT_EVENTS | SDL_INIT_TIMER)
                                            : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (SDL_Init(systems) != 0) {
        logError("SDL could not start: %s", SDL_GetError());
        return false;
    }
    // Pads are welcome, not required: without the subsystem the game plays by keys and pointer.
    if (!options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logDebug("no game controller support: %s", SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        logError("the font library could not start: %s", TTF_GetError());
        return false;
    }
    // Files and settings first: the window's icon is a resource and its size a setting.
    FileSystem::setSearchPaths(options.resourcePaths);
    FileSystem::setWritableDir(options.dataDir.empty() ? FileSystem::defaultDataDir() : options.dataDir);
    Settings::instance().open(FileSystem::writableDir());
    if ((options.verbose || verboseFromEnvironment()) && !FileSystem::writableDir().empty()) {
        openDebugLog(FileSystem::writableDir() + kDebugLogName);
    }
    if (options.headless) {
        Clock::useVirtual();
        s.surface =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        s.sdlRenderer = s.surface ? SDL_CreateSoftwareRenderer(s.surface) : nullptr;
    } else {
        DesktopWindow::Geometry geometry{options.width, options.height, options.fullscreen};
        if (!options.windowGiven) {
            geometry = DesktopWindow::remembered(geometry);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (geometry.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        s.window = SDL_CreateWindow("Kinquest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    geometry.width, geometry.height, flags);
        if (!s.window) {
            logError("no window: %s", SDL_GetError());
            return false;
        }
        if (options.virtualClock) {
            Clock::useVirtual();
        }
        s.sdlRenderer = createWindowRenderer(s.window, options.renderer, probe);
        SDL_RendererInfo info{};
        if (s.sdlRenderer && SDL_GetRendererInfo(s.sdlRenderer, &info) == 0) {
            // SDL's software renderer may claim vertical sync without waiting for anything: the loop
            // paces itself there.
            s.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
        }
        // After the renderer: making it may create the system window anew.
        DesktopWindow::attach(s.window);
    }
    if (!s.sdlRenderer) {
        logError("no renderer: %s", SDL_GetError());
        return false;
    }
    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(s.sdlRenderer, &w, &h);
    s.renderer = std::make_unique<SdlRenderer>(s.sdlRenderer, w, h, kDesignHeight);
    s.renderer->setOffscreenOutput(s.surface);

    Audio::init(options.headless ? AudioDevice::Silent : AudioDevice::Auto);
    if (options.seed) {
        Random::useSeed(*options.seed);
    }
    Director& director = Director::instance();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    director.setFrameSize(w, h);
    director.setRenderer(s.renderer.get());
    director.setDrawOnDemand(options.headless);
    if (!s.started) {
        director.addFrameService(&HttpClient::dispatchCompletions);
        // The pictures only a freed screen drew are let go once it is gone; the renderer may hold a
        // picture drawn in the last frames a little longer, so the next few frames look again. A
        // closed dialog frees no screen: every few seconds the pictures are looked over anyway.
        director.addFrameService([] {
            static uint64_t scenesFreed = 0;
            static int looksLeft = 0;
            static int framesToLook = 0;
            if (Scene::freedCount() != scenesFreed) {
                scenesFreed = Scene::freedCount();
                looksLeft = kPictureReleaseLooks;
            }
            if (--framesToLook <= 0) {
                looksLeft = std::max(looksLeft, 1);
            }
            if (looksLeft > 0) {
                --looksLeft;
                framesToLook = kFramesBetweenPictureLooks;
                SpriteFrameCache::releaseUnused();
            }
        });
        director.addEventObserver([](const void* e) {
            const auto* event = static_cast<const SDL_Event*>(e);
            if (state().window) {
                DesktopWindow::handleEvent(*event);
            }
            if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                state().renderer && state().window) {
                onResize();
            }
        });
    }
    director.setLifecycleHandlers(
        [] {
            if (Application* app = Application::instance()) {
                app->applicationDidEnterBackground();
            }
        },
        [] {
            if (Application* app = Application::instance()) {
                app->applicationWillEnterForeground();
            }
        });
    s.started = true;
    s.lastFrame = Clock::monotonicSeconds();
    return true;
}

void Host::step() {
    auto& s = state();
    Director& director = Director::instance();
    if (s.options.headless || s.options.virtualClock) {
        Clock::advance(kHeadlessFrame);
        director.runFrame(kHeadlessFrame);
        return;
    }
    const double now = Clock::monotonicSeconds();
    // A long stall (a dragged window, a breakpoint) must not make the game jump ahead; a sleep the
    // loop chose itself is time that really passed.
    const double dt = std::min(now - s.lastFrame, kLongestStall + s.plannedWait);
    s.lastFrame = now;
    director.runFrame(dt);
    s.plannedWait = 0.0;
    double wait = 0.0;
    if (!director.isAnimating()) {
        // In the background: wait for events instead of spinning.
        wait = kBackgroundWait;
    } else if (!director.wasFrameDrawn()) {
        // Nothing was drawn: sleep until the next frame is due, or longer while nothing is going on,
        // woken at once by input.
        wait = std::max(director.getAnimationInterval(),
                        std::min(director.secondsUntilNextWork(), kLongestSleep)) -
               (Clock::monotonicSeconds() - now);
    } else if (!s.vsync) {
        wait = director.getAnimationInterval() - (Clock::monotonicSeconds() - now);
    }
    if (wait > 0.001) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
        s.plannedWait = wait;
    }
}

int Host::run(Application& app) {
    auto& s = state();
    if (!app.applicationDidFinishLaunching()) {
        return 1;
    }
    Director& director = Director::instance();
    int frames = 0;
    while (!director.hasEnded() && (s.options.frames < 0 || frames < s.options.frames)) {
        step();
        ++frames;
    }
    if (!s.options.screenshot.empty() && !writeScreenshot(s.options.screenshot)) {
        return 1;
    }
    return 0;
}

bool Host::writeScreenshot(const std::string& path) {
    auto& s = state();
    if (!s.renderer) {
        return false;
    }
    Director::instance().drawFrame();
    SDL_Surface* pixels = s.renderer->readPixels();
    if (!pixels) {
        logError("cannot read the frame: %s", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    if (!ok) {
        logError("cannot write %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(pixels);
    return ok;
}

bool Host::resizeView(int width, int height) {
    auto& s = state();
    if (!s.renderer || width <= 0 || height <= 0) {
        return false;
    }
    if (s.window) {
        SDL_SetWindowSize(s.window, width, height);
        return true; // laid out again when the window manager reports the new size
    }
    if (!s.surface || width > s.surface->w || height > s.surface->h) {
        return false;
    }
    applyViewSize(width, height);
    return true;
}

void Host::shutdown() {
    auto& s = state();
    DesktopWindow::remember();
    DesktopWindow::detach();
    Director::instance().reset();
    HttpClient::shutdown();
    Audio::end();
    Settings::instance().close();
    SpriteFrameCache::clear();
    TextureCache::clear();
    Label::clearTextureCache();
    FocusRing::clear();
    AutoreleasePool::drain();
    Director::instance().setRenderer(nullptr);
    s.renderer.reset();
    if (s.sdlRenderer) {
        SDL_DestroyRenderer(s.sdlRenderer);
        s.sdlRenderer = nullptr;
    }
    if (s.surface) {
        SDL_FreeSurface(s.surface);
        s.surface = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    Clock::useReal();
    openDebugLog({});
}

bool Host::isHeadless() {
    return state().options.headless;
}

const LaunchOptions& Host::options() {
    return state().options;
}

} // namespace engine
