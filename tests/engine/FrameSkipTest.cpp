// Nothing to draw, nothing drawn: a frame that would show what is already on show is neither drawn
// nor shown; a tap, a moving node, a fired timer or a changed picture makes the next one drawn.
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Scheduler.hpp"
#include "tests/support/Harness.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct FrameSkip : ::testing::Test {
    kqtest::Harness h;
    ColorLayer* box = nullptr;

    void SetUp() override {
        // Frames are drawn as a window would draw them, not only when pixels are read.
        Director::instance().setDrawOnDemand(false);
        Scene* scene = Scene::create();
        box = ColorLayer::create({200, 40, 40, 255}, {100, 100});
        box->setPosition(100, 100);
        scene->addChild(box);
        Director::instance().runWithScene(scene);
        h.step(3);
    }
    void TearDown() override { Director::instance().reset(); }

    static uint64_t drawn() { return Director::instance().getRenderer()->stats().framesDrawn; }
    // Frames drawn over the next n frames.
    static uint64_t drawnOver(kqtest::Harness& h, int n) {
        const uint64_t before = drawn();
        h.step(n);
        return drawn() - before;
    }
};

TEST_F(FrameSkip, AnUnchangedScreenShowsNoNewFrame) {
    const uint64_t skipped = Director::instance().getRenderer()->stats().framesSkipped;
    EXPECT_EQ(drawnOver(h, 30), 0u);
    EXPECT_FALSE(Director::instance().wasFrameDrawn());
    EXPECT_EQ(Director::instance().getRenderer()->stats().framesSkipped, skipped + 30);
    // Nothing moves, nothing waits: the loop may sleep until input comes.
    EXPECT_GE(Director::instance().secondsUntilNextWork(), 1.0);
}

TEST_F(FrameSkip, EachKindOfChangeDrawsTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(FrameSkip&)> cause;
        uint64_t framesDrawn; // over the next 10 frames
    };
    const Case cases[] = {
        {"a tap on empty ground",
         [](FrameSkip& t) {
             t.h.tapAt({700, 500});
         },
         0},
        {"a node moved by hand", [](FrameSkip& t) { t.box->setPositionX(150); }, 1},
        {"a colour changed",
         [](FrameSkip& t) {
             t.box->setColor({10, 200, 10});
         },
         1},
        {"a move of 5 frames",
         [](FrameSkip& t) {
             t.box->runAction(MoveBy::create(5.0f / 60.0f, {10, 0}));
         },
         5},
        {"a timer that changes nothing",
         [](FrameSkip& t) { t.box->scheduleOnce([](float) {}, 0.05f, "nothing"); }, 1},
        {"a node hidden", [](FrameSkip& t) { t.box->setVisible(false); }, 1},
        {"a move of the hidden node",
         [](FrameSkip& t) {
             t.box->runAction(MoveBy::create(0.05f, {10, 0}));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(drawnOver(h, 5), 0u) << "the screen rests before the change";
        c.cause(*this);
        EXPECT_EQ(drawnOver(h, 10), c.framesDrawn);
    }
}

TEST_F(FrameSkip, InputDrawsTheFrameItArrivesIn) {
    const uint64_t before = drawn();
    h.tapAt({700, 500}); // a press frame and a release frame
    EXPECT_EQ(drawn() - before, 2u);
}

TEST_F(FrameSkip, TimersAndMovesKeepTheLoopAwakeUntilTheyAreDue) {
    box->scheduleOnce([](float) {}, 2.0f, "later");
    EXPECT_NEAR(Director::instance().secondsUntilNextWork(), 2.0, 1e-3);
    box->runAction(MoveBy::create(1.0f, {10, 0}));
    EXPECT_EQ(Director::instance().secondsUntilNextWork(), 0.0);
}

TEST_F(FrameSkip, AFrameAskedForIsDrawnEvenWhenUnchanged) {
    const uint64_t before = drawn();
    Director::instance().drawFrame();
    EXPECT_EQ(drawn(), before + 1);
    // The window lost its pixels: the next frame is drawn although nothing changed.
    Director::instance().getRenderer()->invalidateShownFrame();
    EXPECT_EQ(drawnOver(h, 3), 1u);
}

} // namespace
