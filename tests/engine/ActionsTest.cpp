// Timed effects: values at chosen times, composites and the carried-over frame remainder.
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Puts one bare node on a running scene, because actions advance only while their node is on
// stage. The harness is a member, so it is built before SetUp touches the Director, and each test
// gets a new harness, scene and node. Both pointers are plain: the fixture deletes neither.
struct Fixture : ::testing::Test {
    kqtest::Harness h;
    Scene* scene = nullptr;
    Node* node = nullptr;
    void SetUp() override {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
};

// One row of the table: prepare sets a start state and may be null, make builds the action, and
// read turns the property under test into a float after the clock has moved on by at seconds.
// Opacity and visibility are cast to float so that one comparison serves every row.
struct Case {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Action*()> make;
    double at;
    std::function<float(const Node*)> read;
    float expected;
};

} // namespace

using Actions = Fixture;

TEST_F(Actions, ValuesAtChosenTimes) {
    // Some times lie past the action's end, to show that the final value holds: the 2 s move by 40
    // from 10 is read at 3 s and must still give 50. Rotating from 350 to 10 turns 20 degrees
    // forward and ends at 370, as the angle is not wrapped.
    const Case cases[] = {
        {"move to, halfway", nullptr,
         [] {
             return MoveTo::create(1.0f, {100, 0});
         },
         0.5, [](const Node* n) { return n->getPositionX(); }, 50},
        {"move by from 10", [](Node* n) { n->setPosition(10, 0); },
         [] {
             return MoveBy::create(2.0f, {40, 0});
         },
         3.0, [](const Node* n) { return n->getPositionX(); }, 50},
        {"scale to", nullptr, [] { return ScaleTo::create(1.0f, 3.0f); }, 0.5,
         [](const Node* n) { return n->getScale(); }, 2},
        {"scale by", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleBy::create(1.0f, 1.5f); }, 1.0,
         [](const Node* n) { return n->getScale(); }, 3},
        {"fade out", nullptr, [] { return FadeOut::create(0.2f); }, 0.1,
         [](const Node* n) { return float(n->getOpacity()); }, 128},
        {"fade in from 0", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.2f); }, 0.2,
         [](const Node* n) { return float(n->getOpacity()); }, 255},
        {"rotate to takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1.0f, 10); }, 1.0, [](const Node* n) { return n->getRotation(); }, 370},
        {"rotate by", nullptr, [] { return RotateBy::create(1.0f, 720); }, 0.25,
         [](const Node* n) { return n->getRotation(); }, 180},
        {"jump: top of the first hop", nullptr,
         [] {
             // Two hops in 1 s take 0.5 s each, so the first one peaks at 0.25 s.
             return JumpBy::create(1.0f, {0, 0}, 30, 2);
         },
         0.25, [](const Node* n) { return n->getPositionY(); }, 30},
        {"jump ends on the ground", nullptr,
         [] {
             return JumpTo::create(1.0f, {60, 0}, 30, 3);
         },
         1.0, [](const Node* n) { return n->getPositionY(); }, 0},
        {"bezier end", nullptr,
         [] {
             return BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}});
         },
         1.0, [](const Node* n) { return n->getPositionX(); }, 100},
        {"bezier middle", nullptr,
         [] {
             // Halfway, each of the two control points weighs 3/8 and both ends have y = 0, so y
             // is 3/8 × 100 + 3/8 × 100 = 75.
             return BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}});
         },
         0.5, [](const Node* n) { return n->getPositionY(); }, 75},
        {"ease out rate 2", nullptr,
         [] {
             // The eased time is t^(1/rate): 0.25^(1/2) = 0.5, half of the 100.
             return EaseOut::create(MoveTo::create(1.0f, {100, 0}), 2.0f);
         },
         0.25, [](const Node* n) { return n->getPositionX(); }, 50},
        {"circle ease out", nullptr,
         [] {
             // The eased time is sqrt(1 − (t − 1)²), which at 0.5 is sqrt(0.75), about 0.866.
             return EaseCircleOut::create(MoveTo::create(1.0f, {100, 0}));
         },
         0.5, [](const Node* n) { return n->getPositionX(); }, 86.6025f},
        {"repeat 3 x move by", nullptr,
         [] {
             return Repeat::create(MoveBy::create(0.5f, {10, 0}), 3);
         },
         2.0, [](const Node* n) { return n->getPositionX(); }, 30},
        {"repeat forever keeps going", nullptr,
         [] {
             // 2.25 s is four and a half rounds of 0.5 s, each starting where the last ended: 4.5
             // × 10 = 45.
             return RepeatForever::create(MoveBy::create(0.5f, {10, 0}));
         },
         2.25, [](const Node* n) { return n->getPositionX(); }, 45},
        {"spawn lasts as its longest", nullptr,
         [] {
             // The move is over at 1 s, but the 2 s scaling must be only halfway from 1 to 3.
             return Spawn::create({MoveTo::create(1.0f, {100, 0}), ScaleTo::create(2.0f, 3.0f)});
         },
         1.0, [](const Node* n) { return n->getScale(); }, 2},
        {"place", nullptr,
         [] {
             return Place::create({7, 8});
         },
         0.02, [](const Node* n) { return n->getPositionY(); }, 8},
        {"hide", nullptr, [] { return Hide::create(); }, 0.02,
         [](const Node* n) { return float(n->isVisible()); }, 0},
        {"toggle twice", nullptr,
         [] {
             return Sequence::create({ToggleVisibility::create(), ToggleVisibility::create()});
         },
         0.02, [](const Node* n) { return float(n->isVisible()); }, 1},
        {"blink restores visibility", nullptr, [] { return Blink::create(1.0f, 5); }, 1.1,
         [](const Node* n) { return float(n->isVisible()); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one node, and an endless action such as RepeatForever would otherwise run
        // on into the next row.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setScale(1.0f);
        node->setRotation(0);
        node->setOpacity(255);
        node->setVisible(true);
        // Comes after the resets, which would overwrite its start values, and before runAction, so
        // that relative actions start from them.
        if (c.prepare) {
            c.prepare(node);
        }
        node->runAction(c.make());
        h.advance(c.at);
        // The tolerance covers rounding, such as a half fade of 127.5 against 128, yet stays below
        // the 1 that separates hidden from visible.
        EXPECT_NEAR(c.read(node), c.expected, 0.6f);
    }
}

TEST_F(Actions, WaitsAddingUpFireInTheFrameThatCrossesTheirSum) {
    // The splash's 3 + 0.2 + 0.5 = 3.7 s: the call must come in frame 222 (= 3.7 × 60), not later.
    int firedAtFrame = -1;
    int frame = 0;
    node->runAction(Sequence::create({Wait::create(3.0f), FadeIn::create(0.2f), Wait::create(0.5f),
                                      CallFunc::create([&] { firedAtFrame = frame; })}));
    // The counter names the frame about to be stepped, so the callback records the frame it fires
    // in. The limit of 230 ends the loop if the call never comes, leaving −1 to fail the check.
    for (frame = 1; frame <= 230 && firedAtFrame < 0; ++frame) {
        h.step();
    }
    EXPECT_EQ(firedAtFrame, 222);
}

TEST_F(Actions, SequenceHandsTheRestOfAFrameToTheNextStep) {
    // A 0.01 s wait followed by a 1 s move: after one 1/60 s frame the move has had 1/60 − 0.01 s.
    node->runAction(Sequence::create({Wait::create(0.01f), MoveTo::create(1.0f, {600, 0})}));
    h.step();
    // 600 × (0.016667 − 0.01) is about 4; a sequence that dropped the rest of the frame would
    // leave the node at 0.
    EXPECT_NEAR(node->getPositionX(), 600.0f * (1.0f / 60.0f - 0.01f), 0.05f);
}

TEST_F(Actions, StoppingFromInsideACallbackAndByTag) {
    int calls = 0;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          ++calls;
                                          // Stops the very sequence that is making this call, so
                                          // the second callback must not run and calls stays at 1.
                                          node->stopAllActions();
                                      }),
                                      CallFunc::create([&] { ++calls; })}));
    h.step(2);
    EXPECT_EQ(calls, 1);
    Action* a = node->runAction(MoveBy::create(1.0f, {100, 0}));
    a->setTag(7);
    node->runAction(MoveBy::create(1.0f, {0, 100}));
    h.advance(0.5);
    // Only the sideways move carries the tag: it freezes near 50 after half its second, while the
    // upward move goes on to 100 and then drops off the list, leaving no running actions.
    node->stopActionByTag(7);
    h.advance(1.0);
    EXPECT_NEAR(node->getPositionX(), 50, 1.0f);
    EXPECT_NEAR(node->getPositionY(), 100, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, PausedWhileTheNodeIsOffStageAndRemoveSelf) {
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    // Removal gives up the parent's reference, so this one keeps the node alive until the scene
    // holds it again; release must therefore follow addChild.
    node->retain();
    node->removeFromParent(false); // kept: not running, so its action waits
    h.advance(0.5);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    node->release();
    h.advance(0.5);
    // Half of the move, not all of it: the 0.5 s spent off stage did not count.
    EXPECT_NEAR(node->getPositionX(), 50, 1.0f);
    node->runAction(Sequence::create({Wait::create(0.1f), RemoveSelf::create()}));
    h.advance(0.2);
    // Asks the scene and not the node, which may be gone once it has removed itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
