/*
 * Chooses the SDL renderer for a window, avoiding OpenGL that is drawn by the processor.
 * RendererProbe forks a child that tries SDL's first choice on a hidden window and sends the names
 * back through a pipe. createWindowRenderer follows an explicit request first, then the probe's
 * answer, and otherwise creates the accelerated renderer and inspects it directly. The probe has
 * to start before SDL does in the parent.
 */
#include "engine/platform/WindowRenderer.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// Limits each wait for data in answer, not the whole exchange.
constexpr int kProbeTimeoutMs = 3000;

// The GL_RENDERER text of the context an OpenGL renderer made current; "" when there is none.
std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's first-choice renderer on a hidden window: "name\nGL_RENDERER\n".
std::string firstChoice() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return "";
    }
    std::string out;
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(r, &info) == 0 && info.name) {
                const std::string name = info.name;
                // The second line stays blank for a renderer that is not OpenGL, so the reader
                // still finds two line ends. The prefix test also covers names such as
                // "opengles2".
                out = name + "\n" + (name.rfind("opengl", 0) == 0 ? currentGlRenderer() : "") + "\n";
            }
        }
    }
    return out;
}

// SDL's software renderer on a window, presenting through the windowing system's own picture
// transfer: by default SDL would upload each frame into an OpenGL texture, which on a processor-drawn
// OpenGL costs more than drawing the frame.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* createAccelerated(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

// Gives, for example, "opengl on llvmpipe", or the SDL name alone when there is no OpenGL text.
// The result begins with the SDL name, which createWindowRenderer relies on for its prefix test.
std::string describe(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return "";
    }
    const std::string name = info.name;
    const std::string gl = name.rfind("opengl", 0) == 0 ? currentGlRenderer() : "";
    return gl.empty() ? name : name + " on " + gl;
}

} // namespace

// Looks for a known name anywhere in the lowercased text, so "llvmpipe (LLVM, 256 bits)" matches.
// An empty text matches nothing and counts as not software.
bool isSoftwareRasterizer(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* const kKnown[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(std::begin(kKnown), std::end(kKnown),
                       [&](const char* known) { return name.find(known) != std::string::npos; });
}

RendererProbe::~RendererProbe() {
    if (pipe_ >= 0) {
        close(pipe_);
    }
    // The check matters: kill with 0 or a negative number would signal a group of processes.
    // Killing first keeps a child stuck in a driver from blocking the wait, and the wait leaves no
    // zombie behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void RendererProbe::start() {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        // The child: nothing of the program has started yet; it asks SDL, answers and leaves without
        // running any of the parent's exit handlers.
        close(fds[0]);
        const std::string out = firstChoice();
        const ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    // The parent's copy of the write end must go, or the read in answer would never see the end of
    // the data and would sit out the full timeout.
    close(fds[1]);
    pid_ = pid;
    pipe_ = fds[0];
}

// Blocks until the child closes its end, an error occurs or a wait times out. It drains the pipe,
// so a second call finds nothing and returns false. The output strings are changed only on
// success.
bool RendererProbe::answer(std::string& sdlName, std::string& glName) const {
    if (pipe_ < 0) {
        return false;
    }
    std::string text;
    char buffer[512];
    pollfd p{pipe_, POLLIN, 0};
    while (poll(&p, 1, kProbeTimeoutMs) > 0) {
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    // Both line ends are required, so an empty or cut-off answer is rejected. For
    // "opengl\nllvmpipe\n" they are at 6 and 15, which gives "opengl" and the 8 characters from 7.
    if (second == std::string::npos) {
        return false;
    }
    sdlName = text.substr(0, first);
    glName = text.substr(first + 1, second - first - 1);
    return true;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& wanted,
                                   const RendererProbe& probe) {
    const char* hinted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The hint counts only when the caller named no renderer.
    const std::string asked = wanted.empty() && hinted ? hinted : wanted;
    if (!asked.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked.c_str());
        SDL_Renderer* r = asked == "software" ? createSoftwareRenderer(window) : createAccelerated(window);
        logDebug("drawing with SDL's renderer %s: as asked", describe(r).c_str());
        return r;
    }
    std::string sdlName, glName;
    // Without an answer this falls through to the check on the real renderer below.
    if (probe.answer(sdlName, glName) && isSoftwareRasterizer(glName)) {
        logDebug("drawing with SDL's software renderer: OpenGL here is %s, which draws with the processor "
                 "and costs about three times as much",
                 glName.c_str());
        return createSoftwareRenderer(window);
    }
    SDL_Renderer* r = createAccelerated(window);
    // Copied while the renderer's context is still current; the log line needs the text after the
    // renderer is destroyed.
    const std::string gl = r ? currentGlRenderer() : "";
    if (r && describe(r).rfind("opengl", 0) == 0 && isSoftwareRasterizer(gl)) {
        // Nobody could ask beforehand: the libraries are loaded now, but the frames are still cheaper.
        SDL_DestroyRenderer(r);
        logDebug("drawing with SDL's software renderer: OpenGL here is %s, which draws with the processor "
                 "and costs about three times as much",
                 gl.c_str());
        return createSoftwareRenderer(window);
    }
    if (!r) {
        logDebug("drawing with SDL's software renderer: no other renderer could start (%s)", SDL_GetError());
        // This can fail too, so the caller has to check for null.
        return createSoftwareRenderer(window);
    }
    logDebug("drawing with SDL's renderer %s: SDL's first choice on this machine", describe(r).c_str());
    return r;
}

} // namespace engine
