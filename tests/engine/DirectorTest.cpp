// The scene stack: replace, push, pop, slides, the order of enter and exit, the design size.
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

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
