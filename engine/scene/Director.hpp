#pragma once
#include "engine/base/Types.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Renderer;
class Scene;

// How a scene change is shown: at once, or the new scene sliding in over the old one.
struct Transition {
    enum class Kind { None, SlideFromRight, SlideFromLeft };
    Kind kind = Kind::None;
    float duration = 0.0f;

    static Transition none() { return {}; }
    static Transition slideFromRight(float seconds) { return {Kind::SlideFromRight, seconds}; }
    static Transition slideFromLeft(float seconds) { return {Kind::SlideFromLeft, seconds}; }
};

// The scene stack, the view and the frame loop.
//
// One frame, in this order: read input (SDL events) → dispatch touches, keys and custom events →
// scheduler (updates, timers) → actions → completions of background work → scene-stack changes
// requested during the frame → draw → drain the autorelease pool.
class Director {
public:
    static Director& instance();

    // ---- view ----
    // Output size in pixels; the design width follows the fixed-height policy. When the design size
    // changes, every scene on the stack is laid out again for it (Node::layoutForSize), and so is a
    // scene that enters later still laid out for another size.
    void setFrameSize(int pixelWidth, int pixelHeight);
    // Design height (and the width used at the reference aspect); default 960 × 640.
    void setDesignResolution(float width, float height);
    // Design size of the window: (ceil(pixelWidth × designHeight / pixelHeight), designHeight).
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The part of the window not covered by system bars (the whole window on a desktop).
    Rect getSafeArea() const { return {0, 0, winSize_.width, winSize_.height}; }
    int getFramePixelWidth() const { return pixelWidth_; }
    int getFramePixelHeight() const { return pixelHeight_; }
    // Converts a window pixel (top-left origin) into design units (bottom-left origin).
    Vec2 pixelToDesign(float px, float py) const;

    // ---- scenes ----
    // Starts with a first scene (applied at once).
    void runWithScene(Scene* scene);
    // Replaces the running scene (applied at the end of the frame's updates).
    void replaceScene(Scene* scene, Transition transition = {});
    // Replaces the whole stack by one scene (going back to a new main menu): the scenes below the
    // running one are cleaned up and freed too, so finished matches never pile up.
    void replaceSceneStack(Scene* scene, Transition transition = {});
    // Pushes a scene over the running one, which stays alive below it.
    void pushScene(Scene* scene, Transition transition = {});
    // Pops the running scene; the one below is entered again. Popping the last scene ends the loop.
    void popScene();
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return stack_.size(); }
    bool isInTransition() const { return transition_.active; }

    // ---- loop ----
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Stops time (timers and actions) until resume; drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stops drawing until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    // Off-screen, nobody sees a frame until its pixels are read: with this on, frames are drawn only
    // by drawFrame (screenshots, pixel reads), not by every runFrame.
    void setDrawOnDemand(bool on) { drawOnDemand_ = on; }
    bool isDrawOnDemand() const { return drawOnDemand_; }
    // Calm motion: scene slides take a third of their time and the focus ring holds still.
    void setCalmMotion(bool on);
    bool isCalmMotion() const { return calmMotion_; }
    // Asks the loop to finish after this frame.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // Runs one frame with dt seconds of game time (see the class comment for the order). The frame
    // is drawn only when it shows something new, input came or a timer fired (wasFrameDrawn).
    void runFrame(double dt);
    // Draws the current scene(s) without advancing time, changed or not (screenshots, pixel reads).
    void drawFrame();
    // Whether the last runFrame drew and showed its frame.
    bool wasFrameDrawn() const { return frameDrawn_; }
    // Seconds of game time the loop may sleep before the next frame has work, unless input comes:
    // 0 while anything moves or updates every frame.
    double secondsUntilNextWork() const;
    uint64_t getFrameCount() const { return frames_; }

    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // Work to run once per frame after the actions (e.g. delivering finished downloads).
    void addFrameService(std::function<void()> service);
    // Sees every raw SDL event after the engine handled it (text input for text boxes).
    void addEventObserver(std::function<void(const void* sdlEvent)> observer);
    // Called for window and app events that the host turns into lifecycle calls: a minimised or hidden
    // window, or one that lost the focus for kFocusGraceSeconds, goes to the background once; shown,
    // restored or focused again it comes back to the foreground once.
    void setLifecycleHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground);
    static constexpr double kFocusGraceSeconds = 3.0;
    bool isInBackground() const { return background_; }

    // Pops and cleans up every scene and clears pending changes (shutdown, tests).
    void reset();

private:
    Director();
    struct Change {
        enum class Op { Replace, ReplaceStack, Push, Pop } op;
        Scene* scene;
        Transition transition;
    };
    void pollInput();
    bool drawScenes(bool onlyWhenChanged);
    void applyChanges();
    void apply(const Change& change);
    void advanceTransition(double dt);
    void layOutScenes();
    void handleWindowEvent(int event);
    void enterBackground();
    void enterForeground();
    void finishTransition();

    Renderer* renderer_ = nullptr;
    std::vector<Scene*> stack_; // each retained
    std::vector<Change> pending_;
    struct {
        bool active = false;
        Transition spec;
        Scene* incoming = nullptr; // retained during the transition
        Scene* outgoing = nullptr; // retained during the transition
        bool releaseOutgoing = false;
        double elapsed = 0.0;
    } transition_;
    std::vector<std::function<void()>> services_;
    std::vector<std::function<void(const void*)>> eventObservers_;
    std::function<void()> onBackground_, onForeground_;
    Size designSize_{960, 640};
    Size winSize_{960, 640};
    int pixelWidth_ = 960, pixelHeight_ = 640;
    double interval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool drawOnDemand_ = false;
    bool ended_ = false;
    bool frameDrawn_ = false;
    bool inputCame_ = false; // during this frame
    uint64_t timedCallsSeen_ = 0;
    bool calmMotion_ = false;
    bool mouseDown_ = false;
    bool background_ = false;
    double focusLostAt_ = -1.0; // monotonic seconds, or -1 while focused
    int64_t fingerId_ = -1;
};

} // namespace engine
