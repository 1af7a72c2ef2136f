// A window that changes size between laying a frame out and showing it: the parts planned for the
// old size may lie outside the new window, and X answers those with an error that ends the
// program. Such a frame is shown whole, and the frames after the new size is laid out are drawn in
// parts again.
#include "engine/actions/Actions.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"
#include "tests/support/XWindows.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

uint64_t partlyDrawn() {
    return Director::instance().getRenderer()->stats().framesPartlyDrawn;
}

TEST(WindowResize, AWindowShrunkUnderAFrameIsShownWholeWithoutAnXError) {
    const kqtest::XWindows windows;
    if (!windows.ready()) {
        GTEST_SKIP() << "Xvfb is not installed (tools/debian-packages.txt lists it)";
    }
    {
        kqtest::Harness h(960, 640, "software");
        Director& director = Director::instance();
        director.setDrawOnDemand(false);
        // A box that keeps moving near the right edge: each frame changes only there.
        Scene* scene = Scene::create();
        ColorLayer* box = ColorLayer::create({200, 40, 40, 255}, {60, 60});
        box->setPosition(860, 500);
        box->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.2f, {20, 0}), MoveBy::create(0.2f, {-20, 0})})));
        scene->addChild(box);
        director.runWithScene(scene);
        h.step(10);
        ASSERT_GT(partlyDrawn(), 0u) << "the moving box should be drawn in parts";

        // The window shrinks and SDL learns of it, but the game has not laid the new size out.
        SDL_Window* window = SDL_RenderGetWindow(director.getRenderer()->sdlRenderer());
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, 640, 480);
        int w = 0, h2 = 0;
        for (int tries = 0; tries < 200 && w != 640; ++tries) {
            SDL_PumpEvents();
            SDL_GetWindowSizeInPixels(window, &w, &h2);
            SDL_Delay(5);
        }
        ASSERT_EQ(w, 640) << "the X server did not shrink the window";
        SDL_FlushEvent(SDL_WINDOWEVENT);
        const uint64_t before = partlyDrawn();
        h.step(10);
        EXPECT_EQ(partlyDrawn(), before) << "a frame planned for the old size was shown in parts";

        // Once the new size is laid out, frames are drawn in parts again.
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.windowID = SDL_GetWindowID(window);
        resized.window.data1 = 640;
        resized.window.data2 = 480;
        SDL_PushEvent(&resized);
        box->setPosition(560, 380);
        h.step(10);
        EXPECT_GT(partlyDrawn(), before);
        director.reset();
    }
}

} // namespace
