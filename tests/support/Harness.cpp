/*
 * Boots one engine for a test and plays its user. The input methods build SDL events, push them on
 * SDL's queue and then run frames so that the engine takes them in. The lookups walk the running
 * scene's tree, and the pixel reads draw a frame before they copy it. The current pixel height is
 * shared: resize() keeps it in line with the view and the mouse methods scale by it. Host, Random
 * and Director are reached through static calls, so two harnesses alive at once would share one
 * engine.
 */
#include "tests/support/Harness.hpp"

#include "engine/base/Random.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kqtest {
namespace {

// An unset variable and an empty one both give an empty string, so the constructor skips either.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

Harness::Harness(int width, int height, const std::string& windowRenderer) : width_(width), height_(height) {
    // mkdtemp writes the final name into this array, so it has to be writable; dataDir_ keeps a
    // copy because the array ends with the constructor.
    char pattern[] = "/tmp/kqtest-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    dataDir_ = dir;
    engine::LaunchOptions options;
    options.headless = windowRenderer.empty();
    options.renderer = windowRenderer;
    options.virtualClock = true;
    options.width = width;
    options.height = height;
    options.dataDir = dataDir_;
    for (const char* var : {"KQ_GENERATED_RESOURCES", "KQ_SOURCE_RESOURCES"}) {
        if (!env(var).empty()) {
            options.resourcePaths.push_back(env(var));
        }
    }
    if (!engine::Host::start(options)) {
        throw std::runtime_error("the engine did not start");
    }
    // The fixed seed makes unscripted draws repeat from run to run.
    engine::Random::useSeed(12345);
}

// The engine stops before its data directory is deleted. Leaving the scripted source matters too,
// as its callback holds this harness. The error code keeps a failed removal from throwing out of
// the destructor.
Harness::~Harness() {
    engine::Host::shutdown();
    engine::Random::useSystem();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

bool Harness::resize(int width, int height) {
    if (!engine::Host::resizeView(width, height)) {
        return false;
    }
    // Stored only once the view has accepted the size, since pushMouse() scales by height_; a
    // refused size leaves both fields as they were.
    width_ = width;
    height_ = height;
    step();
    return true;
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Host::step();
    }
}

// Part of a frame counts as a whole one: 0.01 s is 0.6 frames and runs one, while 0 s runs none.
void Harness::advance(double seconds) {
    // Whole frames of 1/60 s; a tiny tolerance keeps 3.7 s at exactly 222 frames.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
    step(frames);
}

void Harness::scriptRandom(std::vector<uint32_t> values) {
    // A second call replaces whatever is left of the first script. With {7, 9} the next two draws
    // give 7 and then 9.
    script_.assign(values.begin(), values.end());
    engine::Random::useScript([this] {
        if (script_.empty()) {
            engine::Random::useSeed(12345);
            return engine::Random::next();
        }
        const uint32_t v = script_.front();
        script_.pop_front();
        return v;
    });
}

void Harness::pushMouse(uint32_t type, engine::Vec2 design) {
    ++pointerEvents_;
    // Design space is 640 units high with y pointing up, while window pixels count down from the
    // top. At a pixel height of 320, k is 0.5 and the design point (100, 600) becomes pixel (50,
    // 20). Both axes use the height's scale, so the width plays no part.
    const float k = static_cast<float>(height_) / 640.0f;
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(std::lround(design.x * k));
        e.motion.y = static_cast<int>(std::lround((640.0f - design.y) * k));
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(std::lround(design.x * k));
        e.button.y = static_cast<int>(std::lround((640.0f - design.y) * k));
    }
    SDL_PushEvent(&e);
}

void Harness::tap(const engine::Node* node) {
    // On null this records a fatal failure and leaves tap() only; the calling test goes on unless
    // it checks for that.
    ASSERT_NE(node, nullptr) << "tap on a node that is not there";
    const engine::Rect box = node->getWorldBoundingBox();
    tapAt({box.midX(), box.midY()});
}

void Harness::tapAt(engine::Vec2 design) {
    pushMouse(SDL_MOUSEBUTTONDOWN, design);
    step();
    pushMouse(SDL_MOUSEBUTTONUP, design);
    step();
}

// The first move is already one step away from the start and the last lands exactly on the target.
// Six moves take eight frames and count as eight pointer events; with 0 moves it is a press and a
// release at two places.
void Harness::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    pushMouse(SDL_MOUSEBUTTONDOWN, from);
    step();
    for (int i = 1; i <= moves; ++i) {
        pushMouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        step();
    }
    pushMouse(SDL_MOUSEBUTTONUP, to);
    step();
}

void Harness::pressBack() {
    SDL_Event e{};
    // Only the key's release is sent, with no press before it.
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    step();
}

// The modifiers travel inside this event alone: pushing an event does not change SDL's own
// keyboard state.
void Harness::holdKey(int sdlKeyCode, bool down, int modifiers) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sdlKeyCode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeyCode);
    e.key.keysym.mod = static_cast<Uint16>(modifiers);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
    step();
}

void Harness::pressKey(int sdlKeyCode, int modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sdlKeyCode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeyCode);
    e.key.keysym.mod = static_cast<Uint16>(modifiers);
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    // The same event is reused, so key and modifiers match the press; both are queued before the
    // one step and reach the engine in the same frame.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    step();
}

void Harness::pressPadButton(int button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    step();
}

void Harness::movePadAxis(int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // The cast does not clamp, so the value must already fit 16 signed bits.
    e.caxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&e);
    step();
}

engine::Scene* Harness::scene() const {
    return engine::Director::instance().getRunningScene();
}

// Calls fn on a node before its children, and does nothing for null, so a lookup with no running
// scene finds nothing.
void Harness::collect(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    if (!node) {
        return;
    }
    fn(node);
    for (engine::Node* c : node->getChildren()) {
        collect(c, fn);
    }
}

engine::Node* Harness::findIf(bool (*pred)(engine::Node*)) const {
    engine::Node* found = nullptr;
    // The walk cannot stop early; the test on found keeps the first match and spares pred the
    // remaining nodes.
    collect(scene(), [&](engine::Node* n) {
        if (!found && pred(n)) {
            found = n;
        }
    });
    return found;
}

engine::Node* Harness::findByTag(int tag) const {
    engine::Node* found = nullptr;
    collect(scene(), [&](engine::Node* n) {
        if (!found && n->getTag() == tag) {
            found = n;
        }
    });
    return found;
}

engine::Node* Harness::findByName(const std::string& name) const {
    engine::Node* found = nullptr;
    collect(scene(), [&](engine::Node* n) {
        if (!found && n->getName() == name) {
            found = n;
        }
    });
    return found;
}

// Draws a frame on each call, so frame() suits reading many pixels better. A result of 0 can also
// mean a failed read or a point outside the surface.
uint32_t Harness::pixelAt(int x, int y) const {
    engine::Director::instance().drawFrame();
    SDL_Surface* s = engine::Director::instance().getRenderer()->readPixels();
    if (!s) {
        return 0;
    }
    uint32_t value = 0;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
        // The pitch is in bytes and a pixel takes four, hence the division.
        value = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
    SDL_FreeSurface(s);
    return value;
}

std::vector<uint32_t> Harness::frame() const {
    engine::Director::instance().drawFrame();
    SDL_Surface* s = engine::Director::instance().getRenderer()->readPixels();
    std::vector<uint32_t> out;
    if (!s) {
        return out;
    }
    const auto* pixels = static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        // Rows are copied one at a time because the pitch may include padding. The result has
        // none, so pixel (x, y) is at y * width + x.
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

bool Harness::screenshot(const std::string& path) const {
    return engine::Host::writeScreenshot(path);
}

} // namespace kqtest
