// The scene stack: replace, push, pop, slides, the order of enter and exit, the design size.
#include "engine/scene/Director.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::string name, std::vector<std::string>* log) {
        auto* s = new LoggingScene();
        s->setName(std::move(name));
        s->log_ = log;
        return autoreleased(s);
    }
    ~LoggingScene() override { log_->push_back(getName() + ":freed"); }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

} // namespace

TEST(Director, FixedHeightDesignSize) {
    kqtest::Harness h(2400, 1080);
    EXPECT_EQ(Director::instance().getWinSize(), (Size{1423, 640}));
    EXPECT_EQ(Director::instance().pixelToDesign(1200, 540).y, 320.0f);
}

TEST(Director, PushKeepsTheSceneBelowAliveAndPopEntersItAgain) {
    Log log; // outlives the harness, whose shutdown still logs the scenes' exits
    kqtest::Harness h;
    auto& d = Director::instance();
    d.runWithScene(LoggingScene::create("menu", &log));
    d.pushScene(LoggingScene::create("options", &log));
    EXPECT_EQ(log, (Log{"menu:enter"})); // applied at the end of the frame
    h.step();
    EXPECT_EQ(log, (Log{"menu:enter", "menu:exit", "options:enter"}));
    EXPECT_EQ(d.getSceneCount(), 2u);
    d.popScene();
    h.step();
    EXPECT_EQ(log, (Log{"menu:enter", "menu:exit", "options:enter", "options:exit", "menu:enter",
                        "options:freed"}));
    d.replaceScene(LoggingScene::create("game", &log));
    h.step();
    EXPECT_EQ(log.back(), "menu:freed");
    EXPECT_EQ(d.getRunningScene()->getName(), "game");
}

TEST(Director, ReplacingTheStackFreesEverySceneBelow) {
    Log log; // outlives the harness, whose shutdown still logs the scenes' exits
    kqtest::Harness h;
    auto& d = Director::instance();
    d.runWithScene(LoggingScene::create("menu", &log));
    d.pushScene(LoggingScene::create("board", &log));
    d.pushScene(LoggingScene::create("podium", &log));
    h.step();
    log.clear();
    d.replaceSceneStack(LoggingScene::create("new menu", &log));
    h.step();
    EXPECT_EQ(d.getSceneCount(), 1u);
    EXPECT_EQ(log, (Log{"podium:exit", "new menu:enter", "menu:freed", "board:freed", "podium:freed"}));
}

TEST(Director, SlideTransitionMovesTheNewSceneInAndHoldsInput) {
    Log log; // outlives the harness, whose shutdown still logs the scenes' exits
    kqtest::Harness h;
    auto& d = Director::instance();
    d.runWithScene(LoggingScene::create("a", &log));
    Scene* b = LoggingScene::create("b", &log);
    d.pushScene(b, Transition::slideFromRight(0.5f));
    h.step();
    EXPECT_TRUE(d.isInTransition());
    EXPECT_NEAR(b->getPositionX(), 960.0f, 0.01f);
    h.advance(0.25);
    EXPECT_NEAR(b->getPositionX(), 480.0f, 20.0f);
    d.popScene(); // asked during the slide: waits for its end
    h.advance(0.3);
    EXPECT_FALSE(d.isInTransition());
    h.step();
    EXPECT_EQ(d.getRunningScene()->getName(), "a");
}

TEST(Director, PoppingTheLastSceneEndsTheLoop) {
    kqtest::Harness h;
    auto& d = Director::instance();
    d.runWithScene(Scene::create());
    d.popScene();
    h.step();
    EXPECT_TRUE(d.hasEnded());
}

namespace {

// A node that counts how often it was laid out, and for which width.
class LayoutProbe : public Node {
public:
    static LayoutProbe* create() { return autoreleased(new LayoutProbe()); }
    void layoutForSize(Size win) override { widths.push_back(win.width); }
    std::vector<float> widths;
};

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

TEST(Director, ANewWidthLaysOutEverySceneOfTheStackOnceAndASceneMadeBeforeItWhenItEnters) {
    kqtest::Harness h(2400, 1080);
    Scene* below = Scene::create();
    LayoutProbe* belowProbe = LayoutProbe::create();
    below->addChild(belowProbe);
    Director::instance().runWithScene(below);
    Scene* top = Scene::create();
    LayoutProbe* topProbe = LayoutProbe::create();
    top->addChild(topProbe);
    Director::instance().pushScene(top);
    h.step();
    ASSERT_TRUE(h.resize(700, 700));
    // Made at this size, pushed after the next resize: laid out for the size in force when it enters.
    RefPtr<Scene> late(Scene::create()); // kept over the frames until it is pushed
    LayoutProbe* lateProbe = LayoutProbe::create();
    late->addChild(lateProbe);
    ASSERT_TRUE(h.resize(1600, 900));
    EXPECT_EQ(belowProbe->widths, (std::vector<float>{640, 1138}));
    EXPECT_EQ(topProbe->widths, belowProbe->widths);
    EXPECT_EQ(top->getContentSize(), (Size{1138, 640}));
    ASSERT_TRUE(h.resize(1600, 900)); // the same size again: nothing to do
    EXPECT_EQ(topProbe->widths.size(), 2u);
    Director::instance().pushScene(late.get());
    h.step();
    EXPECT_EQ(lateProbe->widths, (std::vector<float>{1138}));
    EXPECT_FALSE(h.resize(4000, 1080)) << "a headless view cannot outgrow its picture";
    Director::instance().reset();
}

TEST(Director, MinimisedOrUnfocusedForGoodGoesToTheBackgroundOnceAndBack) {
    kqtest::Harness h;
    Log log;
    Director::instance().setLifecycleHandlers([&] { log.push_back("background"); },
                                              [&] { log.push_back("foreground"); });
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    h.step();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    h.step();
    EXPECT_EQ(log, (Log{"background", "foreground"}));
    // A glance at another window is no background; losing the focus for good is.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    h.advance(Director::kFocusGraceSeconds / 2);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h.step();
    EXPECT_EQ(log.size(), 2u);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    h.advance(Director::kFocusGraceSeconds + 0.1);
    EXPECT_TRUE(Director::instance().isInBackground());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    h.step();
    EXPECT_EQ(log, (Log{"background", "foreground", "background", "foreground"}));
    Director::instance().setLifecycleHandlers({}, {});
}
