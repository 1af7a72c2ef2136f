// The horizontal scrolling view: drag, clamp, percentage, bounce, taking a drag over from a button.
#include "engine/scene/ScrollView.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Shows a 400 × 200 view placed at (100, 100). The container's x is 0 at the start of the content
// and turns negative as the content moves left.
struct Scroll : ::testing::Test {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    ScrollView* view = ScrollView::create({400, 200});
    int events = 0;
    void SetUp() override {
        Director::instance().runWithScene(scene);
        view->setPosition(100, 100);
        view->setInnerContainerSize({1400, 200}); // 1,000 units to scroll
        view->setScrollHandler([this](ScrollView*, ScrollView::Event) { ++events; });
        scene->addChild(view);
    }
};

} // namespace

TEST_F(Scroll, PercentageFollowsADragAndStopsAtTheEnds) {
    h.drag({450, 200}, {200, 200}, 10); // 250 to the left
    h.advance(2.0);                     // let the fling settle
    const float p = view->getScrolledPercentHorizontal();
    // The drag covers 250 of the 1,000 units, which is 25 %. The fling may carry it further, hence
    // a range and not one value.
    EXPECT_GE(p, 25.0f);
    EXPECT_LE(p, 100.0f);
    EXPECT_GT(events, 0);
    // Three drags of 340 make 1,020, more than the whole range, so the start is reached from
    // wherever the fling ended.
    h.drag({150, 200}, {490, 200}, 4);
    h.drag({150, 200}, {490, 200}, 4);
    h.drag({150, 200}, {490, 200}, 4);
    h.advance(2.0);
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 0.0f);
    EXPECT_EQ(view->getContainer()->getPositionX(), 0.0f);
}

TEST_F(Scroll, ABouncingListSpringsBackIntoRange) {
    view->setBounceEnabled(true);
    h.drag({150, 200}, {450, 200}, 6); // pull past the left end
    // Read before advance() gives the spring time to pull the container back.
    EXPECT_GT(view->getContainer()->getPositionX(), 0.0f);
    h.advance(1.5);
    EXPECT_EQ(view->getContainer()->getPositionX(), 0.0f);
}

TEST_F(Scroll, ADragStartingOnAButtonScrollsAndDoesNotPressIt) {
    int presses = 0;
    auto* item = MenuItemSprite::create(ColorLayer::create({255, 0, 0, 255}, {100, 100}), nullptr, nullptr,
                                        [&](Node*) { ++presses; });
    // With the view at (100, 100) this is (250, 200) in the scene, where both the tap and the drag
    // begin.
    item->setPosition(150, 100);
    view->getContainer()->addChild(Menu::create({item}));
    h.tapAt({250, 200});
    EXPECT_EQ(presses, 1);
    h.drag({250, 200}, {150, 200}, 5);
    EXPECT_EQ(presses, 1);
    EXPECT_LT(view->getContainer()->getPositionX(), -50.0f);
}
