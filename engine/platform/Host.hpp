#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application;

// How the desktop program was started (its command-line options, CommandLine.hpp).
struct LaunchOptions {
    bool headless = false;         // software drawing off-screen, virtual clock, silent audio
    int frames = -1;               // quit after this many frames (-1 = run until closed)
    std::string screenshot;        // PNG written when the program quits
    std::string dataDir;           // profiles and settings ("" = the default data directory)
    int width = 960, height = 640; // window size in pixels
    bool fullscreen = false;
    bool windowGiven = false;     // --window or --fullscreen given: the remembered window is not used
    bool verbose = false;         // debug lines into the data directory's debug log
    std::string lang;             // device language override ("" = from the environment)
    std::optional<uint64_t> seed; // repeatable random numbers
    std::vector<std::string> resourcePaths; // asset search paths, in order
    // SDL renderer of the window: "software", "opengl", or "" to choose (SDL's default, except that
    // OpenGL drawn by the processor gives way to the cheaper software renderer).
    std::string renderer;
    // In a window too, time advances exactly 1/60 s per frame (tests that drive a real window).
    bool virtualClock = false;
};

// The debug log file in the data directory (written with --verbose or KINQUEST_VERBOSE=1).
constexpr const char* kDebugLogName = "kinquest.log";
// The environment variable that asks for the debug log like --verbose.
constexpr const char* kVerboseVariable = "KINQUEST_VERBOSE";

// The desktop host: owns SDL, the window (or the off-screen surface) and the renderer, and runs the
// frame loop around the Director.
class Host {
public:
    // Initialises SDL and the drawing target; false (with a logged line) when that fails.
    static bool start(const LaunchOptions& options);
    // Runs the application until the Director ends, the window closes or the frame count is reached;
    // writes the screenshot if one was asked for. Returns the process exit code.
    static int run(Application& app);
    // Runs one frame: real time in a window, exactly 1/60 s of virtual time when headless.
    static void step();
    // Writes the current frame as a PNG; false on failure.
    static bool writeScreenshot(const std::string& path);
    // Gives the view a new size in pixels, laid out again as if it had been made at that size: the
    // window is resized (the window manager may refuse), or, headless, the off-screen picture shows
    // that much of itself (at most the size it was started with). False when it cannot be done.
    static bool resizeView(int width, int height);
    // Tears everything down (scenes, caches, renderer, SDL).
    static void shutdown();
    static bool isHeadless();
    static const LaunchOptions& options();
};

} // namespace engine
