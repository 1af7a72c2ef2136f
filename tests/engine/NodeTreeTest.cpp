// Tree order, ownership and lifecycle of nodes.
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records its lifecycle into a shared log and notes its own destruction.
class Probe : public Node {
public:
    // The log is not owned and has to outlive the probe, since the destructor still writes to it.
    // The tests declare the log after the harness, so it is destroyed first: a probe must be gone
    // before its test returns.
    static Probe* create(std::string name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(std::move(name));
        p->log_ = log;
        return autoreleased(p);
    }
    // getName() still works here because the Node part is destroyed only after this body has run.
    ~Probe() override { log_->push_back(getName() + ":freed"); }
    // Node::onEnter brings the children in, so logging after it puts "b:enter" before "a:enter";
    // onExit mirrors this by logging first.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(getName() + ":enter");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

// Keeps the order in which the parent stores its children, so comparing the result checks the
// sorting itself.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) {
        out.push_back(c->getName());
    }
    return out;
}

} // namespace

// By z the five fall into d (-1), then b and e (0), then a and c (2); within one z the earlier
// added comes first.
TEST(NodeTree, ChildrenSortByZAndKeepInsertionOrderForEqualZ) {
    kqtest::Harness h;
    Node* root = Node::create();
    for (auto [name, z] :
         std::vector<std::pair<std::string, int>>{{"a", 2}, {"b", 0}, {"c", 2}, {"d", -1}, {"e", 0}}) {
        Node* n = Node::create();
        root->addChild(n, z, name);
    }
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // b joins a and c at z 2 and lands behind both, although it was added before c: a reordered
    // child counts as the latest arrival.
    root->reorderChild(root->getChildByName("b"), 2);
    EXPECT_EQ(names(root), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST(NodeTree, TransformsConvertBetweenSpaces) {
    kqtest::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);
    // The anchor (0.5, 0.5) of a 10 × 20 box is (5, 10), which sits at the child's position (10,
    // 10). The parent doubles that and shifts it: 100 + 2 × 10 = 120 and 50 + 2 × 10 = 70.
    const Vec2 world = child->convertToWorldSpace({5, 10}); // the child's centre
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
    child->setRotation(90); // clockwise: the box's width now runs downwards
    // The box is measured in the parent's space, so the parent's scale of 2 is left out; with it
    // the size would be 40 × 20.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

TEST(NodeTree, EnterAndExitFollowTheSceneAndRemovalDefersRelease) {
    kqtest::Harness h;
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Probe* a = Probe::create("a", &log);
    Probe* b = Probe::create("b", &log);
    a->addChild(b);
    scene->addChild(a);
    Director::instance().runWithScene(scene);
    // The probe logs after its children have entered and before they exit.
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "a:enter"}));
    log.clear();
    a->removeFromParent();
    // Still alive until the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "b:exit"}));
    // The parent's destructor body logs before its Node part lets go of the children, hence a
    // before b.
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "b:exit", "a:freed", "b:freed"}));
}

TEST(NodeTree, NodeRemovedInsideItsOwnActionCallbackIsReleasedSafely) {
    kqtest::Harness h;
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Probe* p = Probe::create("p", &log);
    scene->addChild(p);
    bool after = false;
    // The callback runs at 0.1 s with the one-second move still to come, so the node is removed
    // while its sequence is unfinished. The 0.2 s below pass the callback but not the move's end.
    p->runAction(Sequence::create({Wait::create(0.1f), CallFunc::create([p, &after] {
                                       p->removeFromParent();
                                       after = p->getName() == "p"; // the node must still be usable here
                                   }),
                                   MoveBy::create(1.0f, {10, 0})}));
    h.advance(0.2);
    EXPECT_TRUE(after);
    EXPECT_EQ(log.back(), "p:freed");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(NodeTree, CascadedOpacityAndColour) {
    kqtest::Harness h;
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // 128 × 128 / 255 is 64.25, shown as 64. Opacity reaches the child without being switched on,
    // unlike colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3::white()); // colour does not cascade by default
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3{255, 0, 0}));
    parent->setCascadeOpacityEnabled(false);
    // The child is back at its own 128, so cascading must not overwrite the value that was set on
    // it.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(Scheduler, TimersFireOnTimeAndStopWithTheirNode) {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int once = 0, repeats = 0, updates = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // The 2 counts repeats after the first call: calls fall at 0.25, 0.5 and 0.75 s. The 1.51 s
    // advanced in all would have room for six.
    n->schedule([&](float) { ++repeats; }, 0.25f, "rep", 2); // three calls in all
    h.advance(0.45);
    EXPECT_EQ(once, 0);
    h.advance(0.06);
    EXPECT_EQ(once, 1);
    h.advance(1.0);
    EXPECT_EQ(repeats, 3);
    // count has no starting value, so it must be set before the first update runs.
    struct Counter : Node {
        int* count;
        void update(float) override { ++*count; }
    };
    auto* c = autoreleased(new Counter());
    c->count = &updates;
    scene->addChild(c);
    c->scheduleUpdate();
    h.step(3);
    EXPECT_EQ(updates, 3);
    // Due after 0.1 s, well within the 0.5 s advanced below, so once would reach 2 if removal left
    // the timer running.
    c->scheduleOnce([&](float) { ++once; }, 0.1f, "late");
    c->removeFromParent(); // cleanup: its update and timer must never run again
    h.advance(0.5);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(once, 1);
}
