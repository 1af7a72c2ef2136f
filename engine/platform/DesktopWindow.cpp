/*
 * Keeps one window's size and fullscreen state in step with the settings store. The functions
 * share one static State: attach fills it, resize events and toggles refresh its windowed size,
 * remember writes it out, and detach empties it. Until attach has run, remember and
 * toggleFullscreen do nothing, so at shutdown remember has to come before detach.
 */
#include "engine/platform/DesktopWindow.hpp"

#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/drawing/PictureDecoder.hpp"
#include "engine/services/Settings.hpp"

#include <SDL.h>

namespace engine {
namespace {

// Bigger than any display: a stored size beyond it is damage, not a window.
constexpr int kLargestSide = 16384;

struct State {
    SDL_Window* window = nullptr;
    // The window's size out of fullscreen, kept while it is fullscreen.
    int windowedWidth = 0, windowedHeight = 0;
};

State& state() {
    static State s;
    return s;
}

bool usable(int width, int height) {
    return width >= DesktopWindow::kMinimumWidth && height >= DesktopWindow::kMinimumHeight &&
           width <= kLargestSide && height <= kLargestSide;
}

// Does nothing while fullscreen, so the display's size never replaces the windowed one.
void noteWindowedSize() {
    State& s = state();
    if (s.window && !DesktopWindow::isFullscreen()) {
        SDL_GetWindowSize(s.window, &s.windowedWidth, &s.windowedHeight);
    }
}

} // namespace

DesktopWindow::Geometry DesktopWindow::remembered(Geometry fallback) {
    Settings& settings = Settings::instance();
    const int w = settings.getInt(kWidthKey, 0), h = settings.getInt(kHeightKey, 0);
    Geometry g = fallback;
    // Width and height are taken together or not at all: a stored 800 by 300 fails on its height
    // and leaves both fallback values. A missing key reads as 0, which fails the same way.
    if (usable(w, h)) {
        g.width = w;
        g.height = h;
    }
    g.fullscreen = settings.getBool(kFullscreenKey, fallback.fullscreen);
    return g;
}

void DesktopWindow::attach(SDL_Window* window) {
    State& s = state();
    s.window = window;
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    const std::string icon = FileSystem::fullPath("icon.png");
    DecodedPicture picture = icon.empty() ? DecodedPicture{} : decodePicture(icon);
    if (picture.surface) {
        SDL_SetWindowIcon(window, picture.surface.get());
    } else {
        logWarning("the window has no icon: icon.png cannot be read");
    }
    noteWindowedSize();
}

void DesktopWindow::remember() {
    State& s = state();
    if (!s.window) {
        return;
    }
    noteWindowedSize();
    Settings& settings = Settings::instance();
    // A window that started fullscreen and never left it still has 0 by 0 here, so the stored size
    // is left alone.
    if (usable(s.windowedWidth, s.windowedHeight)) {
        settings.setInt(kWidthKey, s.windowedWidth);
        settings.setInt(kHeightKey, s.windowedHeight);
    }
    settings.setBool(kFullscreenKey, isFullscreen());
    settings.flush();
}

void DesktopWindow::detach() {
    state() = {};
}

bool DesktopWindow::isFullscreen() {
    SDL_Window* window = state().window;
    // The whole mask is compared because desktop fullscreen shares a bit with SDL's plain
    // fullscreen flag.
    return window &&
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::toggleFullscreen() {
    SDL_Window* window = state().window;
    if (!window) {
        return;
    }
    // Taken before the switch, while a windowed size can still be read.
    noteWindowedSize();
    if (SDL_SetWindowFullscreen(window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logWarning("cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    remember();
}

// Matches releases as well as presses; handleEvent toggles on the first press only, so a held key
// does not flip the window back and forth.
bool DesktopWindow::isFullscreenShortcut(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void DesktopWindow::handleEvent(const SDL_Event& event) {
    if (isFullscreenShortcut(event) && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        toggleFullscreen();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        noteWindowedSize();
    }
}

} // namespace engine
