/*
 * Runs the game frame by frame and keeps the stack of scenes it shows. runFrame reads input, steps
 * timers, actions and a running slide, then applies queued scene changes, draws and drains the
 * autorelease pool. The replace, push and pop calls merely queue a change, so a scene is not
 * swapped out while its own timer or action is running. Stack, queue and slide each hold their own
 * reference to a scene, and a slide blocks further changes and most input until it ends.
 */
#include "engine/scene/Director.hpp"

#include "engine/base/Clock.hpp"
#include "engine/base/Ref.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/FocusRing.hpp"
#include "engine/scene/InputMap.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"

#include <SDL.h>
#include <cmath>

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() = default;

void Director::setFrameSize(int pixelWidth, int pixelHeight) {
    // At least one pixel each way, because the height is a divisor here and in pixelToDesign.
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
    // Fixed height: the design height always spans the window; wider windows show more width.
    const Size before = winSize_;
    // For example, 1280 × 720 pixels with a design height of 640 give 1280 × 640 / 720 = 1137.8,
    // rounded up to 1138 units.
    winSize_ = {
        std::ceil(static_cast<float>(pixelWidth_) * designSize_.height / static_cast<float>(pixelHeight_)),
        designSize_.height};
    if (winSize_.width != before.width || winSize_.height != before.height) {
        layOutScenes();
    }
}

void Director::layOutScenes() {
    // A copy is walked, so the loop stays valid if a layout changes the stack.
    for (Scene* scene : std::vector<Scene*>(stack_)) {
        scene->layoutTree(winSize_);
    }
    // A scene sliding out of a replace is no longer on the stack but still drawn.
    if (transition_.active && transition_.outgoing && transition_.releaseOutgoing) {
        transition_.outgoing->layoutTree(winSize_);
    }
}

void Director::setDesignResolution(float width, float height) {
    designSize_ = {width, height};
    setFrameSize(pixelWidth_, pixelHeight_);
}

Vec2 Director::pixelToDesign(float px, float py) const {
    // One factor serves both axes, since the design width follows the height. At 1280 × 720 with
    // design height 640, pixel (720, 180) becomes (640, 640 - 160) = (640, 480).
    const float k = designSize_.height / static_cast<float>(pixelHeight_);
    return {px * k, designSize_.height - py * k};
}

// ---- scenes ----

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || !stack_.empty()) {
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene, Transition transition) {
    if (scene) {
        // The queue's own reference keeps the scene alive until applyChanges has handed it to the
        // stack.
        scene->retain();
        pending_.push_back({Change::Op::Replace, scene, transition});
    }
}

void Director::replaceSceneStack(Scene* scene, Transition transition) {
    if (scene) {
        scene->retain();
        pending_.push_back({Change::Op::ReplaceStack, scene, transition});
    }
}

void Director::pushScene(Scene* scene, Transition transition) {
    if (scene) {
        scene->retain();
        pending_.push_back({Change::Op::Push, scene, transition});
    }
}

void Director::popScene() {
    pending_.push_back({Change::Op::Pop, nullptr, {}});
}

void Director::applyChanges() {
    // Changes wait while a slide is on screen; they are applied in the order they were asked for.
    while (!pending_.empty() && !transition_.active) {
        // Copied and taken off the queue first: onExit and onEnter may queue more changes, which
        // could move the vector's elements under a reference. This same loop handles those too,
        // unless a slide has begun.
        Change change = pending_.front();
        pending_.erase(pending_.begin());
        apply(change);
        if (change.scene) {
            change.scene->release(); // the queue's reference
        }
    }
}

void Director::apply(const Change& change) {
    // The touched node may belong to the scene that is leaving, so its touch ends here instead of
    // waiting for a release.
    EventDispatcher::touchCancelled();
    Scene* outgoing = getRunningScene();
    Scene* incoming = nullptr;
    bool releaseOutgoing = false;
    switch (change.op) {
    case Change::Op::ReplaceStack:
        // Everything below the running scene goes; the running scene leaves as in a replace.
        while (stack_.size() > 1) {
            // These scenes got their onExit when another was pushed over them, so cleanup is
            // enough here.
            Scene* below = stack_.front();
            stack_.erase(stack_.begin());
            below->cleanup();
            below->autorelease();
        }
        [[fallthrough]];
    case Change::Op::Replace:
        if (outgoing) {
            stack_.pop_back();
            releaseOutgoing = true;
        }
        incoming = change.scene;
        incoming->retain();
        stack_.push_back(incoming);
        break;
    case Change::Op::Push:
        incoming = change.scene;
        incoming->retain();
        stack_.push_back(incoming);
        break;
    case Change::Op::Pop:
        if (!outgoing) {
            return;
        }
        stack_.pop_back();
        releaseOutgoing = true;
        incoming = getRunningScene();
        if (!incoming) {
            outgoing->onExit();
            outgoing->cleanup();
            outgoing->autorelease();
            ended_ = true;
            return;
        }
        break;
    }
    if (outgoing && outgoing->isRunning()) {
        outgoing->onExit();
    }
    // Made (or last laid out) for another window size: laid out for this one before it is shown.
    const Size laidOut = incoming->getContentSize();
    if (laidOut.width != winSize_.width || laidOut.height != winSize_.height) {
        incoming->layoutTree(winSize_);
    }
    // Without a scene to slide over, or without a positive duration (advanceTransition divides by
    // it), the change happens at once.
    if (change.transition.kind == Transition::Kind::None || change.transition.duration <= 0.0f || !outgoing) {
        if (outgoing && releaseOutgoing) {
            // Freed at the end of the frame, after anything still running on it has returned.
            outgoing->cleanup();
            outgoing->autorelease();
        }
        incoming->setPosition(0, 0);
        incoming->onEnter();
        return;
    }
    transition_.active = true;
    transition_.spec = change.transition;
    if (calmMotion_) {
        transition_.spec.duration /= 3.0f;
    }
    transition_.incoming = incoming;
    transition_.outgoing = outgoing;
    transition_.releaseOutgoing = releaseOutgoing;
    transition_.elapsed = 0.0;
    // The slide's own references: a replaced or popped scene is off the stack yet still drawn.
    // finishTransition gives both back.
    incoming->retain();
    outgoing->retain();
    const float w = winSize_.width;
    incoming->setPosition(change.transition.kind == Transition::Kind::SlideFromRight ? w : -w, 0);
    incoming->onEnter();
}

void Director::advanceTransition(double dt) {
    if (!transition_.active) {
        return;
    }
    transition_.elapsed += dt;
    // With a width of 960, a slide from the right lasting 0.5 s and 0.125 s elapsed, t = 0.25 and
    // x = 960 × 0.75 = 720. Capping t at 1 keeps a long frame from carrying the scene past 0.
    const double t = std::min(1.0, transition_.elapsed / transition_.spec.duration);
    const float w = winSize_.width;
    const float start = transition_.spec.kind == Transition::Kind::SlideFromRight ? w : -w;
    transition_.incoming->setPosition(start * static_cast<float>(1.0 - t), 0);
    if (t >= 1.0) {
        finishTransition();
    }
}

void Director::finishTransition() {
    transition_.active = false;
    transition_.incoming->setPosition(0, 0);
    Scene* outgoing = transition_.outgoing;
    // A replaced or popped scene gives up two references, the stack's and the slide's; after a
    // push the stack keeps its own and the scene lives on below.
    if (transition_.releaseOutgoing) {
        outgoing->cleanup();
        outgoing->autorelease(); // the stack's reference
    }
    outgoing->autorelease();
    transition_.incoming->release();
    transition_.incoming = transition_.outgoing = nullptr;
}

void Director::reset() {
    // A scene sliding out may be off the stack already, where the loop below would miss it.
    if (transition_.active) {
        finishTransition();
    }
    for (auto& change : pending_) {
        if (change.scene) {
            change.scene->release();
        }
    }
    pending_.clear();
    while (!stack_.empty()) {
        Scene* s = stack_.back();
        stack_.pop_back();
        if (s->isRunning()) {
            s->onExit();
        }
        s->cleanup();
        s->release();
    }
    EventDispatcher::reset();
    Focus::reset();
    InputMap::reset();
    // The runner retains nodes that have actions, and finishTransition may have put scenes into
    // the pool; both let go here without waiting for another frame.
    ActionRunner::clear();
    AutoreleasePool::drain();
    // The run state returns to its defaults, while the renderer, window size, frame services,
    // observers and lifecycle handlers stay.
    paused_ = false;
    animating_ = true;
    ended_ = false;
    background_ = false;
    focusLostAt_ = -1.0;
    setCalmMotion(false);
}

// ---- loop ----

void Director::setCalmMotion(bool on) {
    // A slide already under way keeps its duration, as apply divides it by 3 at the start: 0.6 s
    // becomes 0.2 s.
    calmMotion_ = on;
    Focus::setCalm(on);
}

void Director::addFrameService(std::function<void()> service) {
    services_.push_back(std::move(service));
}

void Director::addEventObserver(std::function<void(const void*)> observer) {
    eventObservers_.push_back(std::move(observer));
}

void Director::setLifecycleHandlers(std::function<void()> enterBackground,
                                    std::function<void()> enterForeground) {
    onBackground_ = std::move(enterBackground);
    onForeground_ = std::move(enterForeground);
}

void Director::enterBackground() {
    focusLostAt_ = -1.0;
    if (!background_) {
        background_ = true;
        if (onBackground_) {
            onBackground_();
        }
    }
}

void Director::enterForeground() {
    focusLostAt_ = -1.0;
    if (background_) {
        background_ = false;
        if (onForeground_) {
            onForeground_();
        }
    }
}

void Director::handleWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button's release may go to another window, so the press is forgotten now.
        mouseDown_ = false;
        EventDispatcher::touchCancelled();
        if (!background_) {
            focusLostAt_ = Clock::monotonicSeconds();
        }
        break;
    default:
        break;
    }
    // The window's pixels may be gone (uncovered, resized, shown again): draw them anew.
    if (renderer_ && (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                      event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED)) {
        renderer_->invalidateShownFrame();
    }
}

void Director::pollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool held = transition_.active;
        // Marks the frame for drawing even if it looks unchanged. Mouse movement counts just while
        // the button is down, so a drifting pointer alone forces no redraw.
        inputCame_ = inputCame_ || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                     (e.type == SDL_MOUSEMOTION && mouseDown_) || e.type == SDL_FINGERDOWN ||
                     e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION || e.type == SDL_KEYDOWN ||
                     e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_CONTROLLERBUTTONDOWN ||
                     e.type == SDL_CONTROLLERBUTTONUP || e.type == SDL_CONTROLLERAXISMOTION;
        if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) {
            Focus::usedPointer(); // the ring hides until a key or a pad is used again
        }
        // During a slide InputMap still gets key releases and pads coming or going, as it would
        // otherwise miss those changes.
        if (!held || e.type == SDL_KEYUP || e.type == SDL_CONTROLLERDEVICEADDED ||
            e.type == SDL_CONTROLLERDEVICEREMOVED) {
            InputMap::handle(&e);
        }
        switch (e.type) {
        case SDL_QUIT:
            ended_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; they are skipped,
            // or a tap would arrive twice, here and as a finger event.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !held) {
                mouseDown_ = true;
                EventDispatcher::touchBegan(
                    pixelToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID && !held) {
                EventDispatcher::touchMoved(
                    pixelToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                // Cleared during a slide too, so later motion is not taken for a drag; apply
                // cancelled the touch itself when the slide began.
                mouseDown_ = false;
                if (!held) {
                    EventDispatcher::touchEnded(
                        pixelToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
            }
            break;
        case SDL_FINGERDOWN:
            // One finger is followed at a time: others are ignored until it is lifted and
            // fingerId_ is -1 again.
            if (fingerId_ < 0 && !held) {
                fingerId_ = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window: x = 0.5 at 1280 pixels
                // wide is pixel 640.
                EventDispatcher::touchBegan(
                    pixelToDesign(e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_));
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == fingerId_ && !held) {
                EventDispatcher::touchMoved(
                    pixelToDesign(e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_));
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == fingerId_) {
                fingerId_ = -1;
                if (!held) {
                    EventDispatcher::touchEnded(
                        pixelToDesign(e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_));
                }
            }
            break;
        case SDL_KEYUP:
            // Alt+Enter belongs to the window (fullscreen), not to the game.
            if (!held && !((e.key.keysym.mod & KMOD_ALT) != 0 &&
                           (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
                const SDL_Keycode k = e.key.keysym.sym;
                const Key key = (k == SDLK_ESCAPE || k == SDLK_AC_BACK)    ? Key::Back
                                : (k == SDLK_RETURN || k == SDLK_KP_ENTER) ? Key::Enter
                                                                           : Key::Other;
                EventDispatcher::keyReleased(key, static_cast<int>(k));
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window.event);
            break;
        default:
            break;
        }
        for (const auto& observer : eventObservers_) {
            observer(&e);
        }
    }
}

void Director::runFrame(double dt) {
    inputCame_ = false;
    pollInput();
    // Measured by the clock, not dt: focus lost at 100.0 s puts the game in the background in the
    // first frame at 103.0 s or later.
    if (focusLostAt_ >= 0.0 && Clock::monotonicSeconds() - focusLostAt_ >= kFocusGraceSeconds) {
        enterBackground(); // the focus went elsewhere for good
    }
    // Input and focus are updated even while paused; timers, actions and slides stand still.
    InputMap::update(static_cast<float>(dt));
    Focus::update(static_cast<float>(dt));
    if (!paused_) {
        Scheduler::tick(dt);
        ActionRunner::tick(dt);
        advanceTransition(dt);
    }
    for (const auto& service : services_) {
        service();
    }
    // Comes after timers, actions and services, which may have asked for a change, and before
    // drawing, so the new scene shows in this frame.
    applyChanges();
    // A count different from the last frame's means a timed call ran since, and the frame is then
    // drawn even if it looks unchanged.
    const uint64_t timedCalls = Scheduler::timedCallCount();
    frameDrawn_ = false;
    if (animating_ && !drawOnDemand_) {
        // Nothing new to show, no input and no timer: the pixels on show stay as they are.
        frameDrawn_ = drawScenes(!inputCame_ && timedCalls == timedCallsSeen_);
    }
    timedCallsSeen_ = timedCalls;
    AutoreleasePool::drain();
    ++frames_;
}

double Director::secondsUntilNextWork() const {
    // A shown focus ring pulses, so it needs every frame as an action does.
    if (transition_.active || !pending_.empty() || ActionRunner::nodeCount() > 0 ||
        (Focus::isRingVisible() && !Focus::isCalm())) {
        return 0.0;
    }
    // While paused no timer fires, so the answer is a practically endless wait that input can cut
    // short.
    return paused_ ? 1e9 : Scheduler::secondsUntilNextWork();
}

void Director::drawFrame() {
    drawScenes(false);
}

bool Director::drawScenes(bool onlyWhenChanged) {
    if (!renderer_) {
        return false;
    }
    renderer_->beginFrame({0, 0, 0, 255});
    const Affine identity;
    if (transition_.active) {
        // Outgoing first, so the incoming scene covers it as it slides in.
        transition_.outgoing->visit(*renderer_, identity, 255, Color3::white());
        transition_.incoming->visit(*renderer_, identity, 255, Color3::white());
    } else if (Scene* s = getRunningScene()) {
        s->visit(*renderer_, identity, 255, Color3::white());
    }
    FocusRing::draw(*renderer_);
    return renderer_->endFrame(onlyWhenChanged);
}

void Director::setRenderer(Renderer* renderer) {
    // Kept as a plain pointer and not deleted here, so the caller must keep it alive; with null,
    // drawScenes draws nothing.
    renderer_ = renderer;
    Renderer::setCurrent(renderer);
}

} // namespace engine
