#pragma once

namespace engine {

// Bit depths the game asks for its drawing surface.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

// The game's application object: the host creates the loop and calls these at the matching moments.
class Application {
public:
    Application();
    virtual ~Application();
    // The one application object of the process, or nullptr.
    static Application* instance();

    // Asked before the drawing surface is made.
    virtual ContextAttributes contextAttributes() const { return {}; }
    // The host is ready: set up the view and run the first scene. Return false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimized or hidden.
    virtual void applicationDidEnterBackground() {}
    // The window came back.
    virtual void applicationWillEnterForeground() {}
};

} // namespace engine
