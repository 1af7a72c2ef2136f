#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// What SDL's first-choice renderer would be on this machine, asked in a short-lived child process
// while the program starts up: OpenGL's libraries (tens of megabytes, a processor rasterizer among
// them) are then loaded by the game only when it really draws with OpenGL.
class RendererProbe {
public:
    RendererProbe() = default;
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    // Starts the child; call before SDL starts in this process.
    void start();
    // Waits for the answer: SDL's renderer name and, for OpenGL, the GL_RENDERER text. False when the
    // probe was not started or gave no answer (then the renderer is asked in this process).
    bool answer(std::string& sdlName, std::string& glName) const;

private:
    int pid_ = -1;
    int pipe_ = -1;
};

// True for the OpenGL implementations that draw with the processor (Mesa's llvmpipe, softpipe,
// swrast): on them SDL's software renderer draws the game's frames for about a third of the work.
bool isSoftwareRasterizer(const std::string& glRenderer);

// The window's renderer: the one asked for ("software" or "opengl"), else SDL's first choice unless
// that is OpenGL drawn by the processor, in which case SDL's software renderer. Says in one log line
// which renderer runs and why.
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& wanted, const RendererProbe& probe);

} // namespace engine
