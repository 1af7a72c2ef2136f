#pragma once
// The headless test harness: boots the engine off-screen with a temporary data directory, the
// virtual clock and scripted random numbers, and drives it through the real input path.
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kqtest {

class Harness {
public:
    // Boots headless at a window size (pixels); search paths: generated resources, then committed.
    // With a renderer ("software" or "opengl") it opens a real window drawn by that renderer
    // instead, on the X server of $DISPLAY, still on the virtual clock.
    explicit Harness(int width = 960, int height = 640, const std::string& windowRenderer = "");
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The temporary data directory (removed by the destructor).
    const std::string& dataDir() const { return dataDir_; }

    // Gives the view a new size in pixels (at most the size the harness was made with) and runs a
    // frame: the scenes are laid out again for it.
    bool resize(int width, int height);
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Runs n frames of 1/60 s.
    void step(int frames = 1);
    // Runs frames until at least this many virtual seconds have passed.
    void advance(double seconds);

    // Numbers the next random draws return, in order; once used up, draws come from a fixed seed.
    void scriptRandom(std::vector<uint32_t> values);

    // Presses and releases the mouse at the centre of a node's on-screen box (two frames).
    void tap(const engine::Node* node);
    // Presses and releases at a design point (two frames).
    void tapAt(engine::Vec2 design);
    // Drags from one design point to another in a number of moves, one frame each.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 6);
    // Mouse events pushed so far (a run by keys or pad pushes none).
    int pointerEvents() const { return pointerEvents_; }
    // Presses the back key (released in the same frame).
    void pressBack();
    // Presses and releases a key (an SDL key code, with modifiers such as KMOD_SHIFT), one frame.
    void pressKey(int sdlKeyCode, int modifiers = 0);
    // Holds a key down (with modifiers) or lets it go; one frame each.
    void holdKey(int sdlKeyCode, bool down, int modifiers = 0);
    // Presses and releases a pad button (an SDL_GameControllerButton), one frame.
    void pressPadButton(int button);
    // Moves a pad axis (an SDL_GameControllerAxis) to a value -32768..32767, one frame.
    void movePadAxis(int axis, int value);

    // The running scene.
    engine::Scene* scene() const;
    // First node in the running scene (depth first, draw order) with this tag / name / type.
    engine::Node* findByTag(int tag) const;
    engine::Node* findByName(const std::string& name) const;
    template <typename T> T* find() const {
        return dynamic_cast<T*>(findIf([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    template <typename T> std::vector<T*> findAll() const {
        std::vector<T*> out;
        collect(scene(), [&](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n))
                out.push_back(t);
        });
        return out;
    }
    engine::Node* findIf(bool (*pred)(engine::Node*)) const;

    // Pixel colour (0xAARRGGBB) of the current frame at a window pixel (top-left origin).
    uint32_t pixelAt(int x, int y) const;
    // Every pixel (0xAARRGGBB) of the current frame, row by row from the top; empty on failure.
    std::vector<uint32_t> frame() const;
    // Writes the current frame as a PNG (for looking at by people).
    bool screenshot(const std::string& path) const;

private:
    static void collect(engine::Node* node, const std::function<void(engine::Node*)>& fn);
    void pushMouse(uint32_t type, engine::Vec2 design);
    std::string dataDir_;
    std::deque<uint32_t> script_;
    int width_, height_;
    int pointerEvents_ = 0;
};

} // namespace kqtest
