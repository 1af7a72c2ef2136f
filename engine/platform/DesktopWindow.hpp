#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine {

// What a desktop window does beyond showing the game: its icon and smallest size, the fullscreen
// shortcuts (F11, Alt+Enter: desktop fullscreen at the display's size), and its size and fullscreen
// state kept in the settings store for the next start.
class DesktopWindow {
public:
    // The smallest window, in window units: the narrowest layout (640 design units wide at the
    // fixed height of 640) still fits.
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 480;
    // Settings keys of the remembered window (engine keys: the game's own all begin with "saved_").
    static constexpr const char* kWidthKey = "engine_window_width";
    static constexpr const char* kHeightKey = "engine_window_height";
    static constexpr const char* kFullscreenKey = "engine_window_fullscreen";

    struct Geometry {
        int width = 960, height = 640;
        bool fullscreen = false;
    };
    // The size and fullscreen state stored at the last quit, or the given ones when none is stored
    // (a stored size below the minimum, or absurdly big, is not used).
    static Geometry remembered(Geometry fallback);
    // Sets the title bar icon (the game's "icon.png"), the minimum size and watches the window.
    static void attach(SDL_Window* window);
    // Stores the window's size and fullscreen state (flushed); the size kept is the one it had out
    // of fullscreen.
    static void remember();
    // Detaches from the window (before it is destroyed).
    static void detach();
    // Switches between a window and desktop fullscreen; the view is laid out again by the resize.
    static void toggleFullscreen();
    static bool isFullscreen();
    // True for the key presses that toggle fullscreen (F11, Alt+Enter).
    static bool isFullscreenShortcut(const SDL_Event& event);
    // Reacts to a window or key event (the host's event observer).
    static void handleEvent(const SDL_Event& event);
};

} // namespace engine
