// Touch claiming through overlapping menus and a modal layer; the back key; custom events.
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/EventDispatcher.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each tap appends the item's name, so the string records both which items fired and in what
// order. The string is held by pointer and must outlive the item.
MenuItemSprite* boxItem(Size size, Vec2 at, std::string* pressed, const std::string& name) {
    auto* item = MenuItemSprite::create(ColorLayer::create({200, 100, 50, 255}, size), nullptr, nullptr,
                                        [pressed, name](Node*) { *pressed += name; });
    item->setPosition(at);
    return item;
}

struct Input : ::testing::Test {
    // Declared before scene because members are initialized in order: the harness exists by the
    // time Scene::create runs.
    kqtest::Harness h;
    Scene* scene = Scene::create();
    std::string pressed;
    void SetUp() override { Director::instance().runWithScene(scene); }
};

} // namespace

// Items are centred on their position: the lower covers 200 to 400 on both axes, the upper 250 to
// 350. A tap at 300 hits both and goes to the higher z-order; one at 380 hits only the lower. Once
// hidden, the upper menu no longer takes taps.
TEST_F(Input, TheItemDrawnOnTopTakesTheTap) {
    Menu* below = Menu::create({boxItem({200, 200}, {300, 300}, &pressed, "below")});
    Menu* above = Menu::create({boxItem({100, 100}, {300, 300}, &pressed, "above")});
    scene->addChild(below, 1);
    scene->addChild(above, 2);
    h.tapAt({300, 300});
    EXPECT_EQ(pressed, "above");
    h.tapAt({380, 380}); // only the lower item is there
    EXPECT_EQ(pressed, "abovebelow");
    above->setVisible(false);
    h.tapAt({300, 300});
    EXPECT_EQ(pressed, "abovebelowbelow");
}

TEST_F(Input, AModalBackdropTakesEveryTouchNoButtonTakes) {
    scene->addChild(Menu::create({boxItem({200, 200}, {300, 300}, &pressed, "board")}), 1);
    Node* dialog = Node::create();
    // At 960 by 640 centred on (480, 320), this item covers the whole design area, so a tap over
    // "board" ends here. The buttons menu is added after it with the same z-order, so it lies in
    // front and "ok" still gets its tap.
    Menu* backdropMenu = Menu::create({boxItem({960, 640}, {480, 320}, &pressed, "backdrop")});
    Menu* buttons = Menu::create({boxItem({80, 40}, {480, 100}, &pressed, "ok")});
    dialog->addChild(backdropMenu);
    dialog->addChild(buttons);
    scene->addChild(dialog, 5);
    h.tapAt({300, 300});
    h.tapAt({480, 100});
    EXPECT_EQ(pressed, "backdropok");
    dialog->removeFromParent();
    h.tapAt({300, 300});
    EXPECT_EQ(pressed, "backdropokboard");
}

TEST_F(Input, ATouchThatLeavesItsItemDoesNotActivateIt) {
    scene->addChild(Menu::create({boxItem({100, 100}, {300, 300}, &pressed, "x")}));
    // The touch starts on the item, which spans x from 250 to 350, and is released at 600, well
    // outside.
    h.drag({300, 300}, {600, 300});
    EXPECT_EQ(pressed, "");
    // Disabled items and disabled menus take nothing.
    auto* menu = Menu::create({boxItem({100, 100}, {700, 300}, &pressed, "y")});
    scene->addChild(menu);
    menu->setEnabled(false);
    h.tapAt({700, 300});
    EXPECT_EQ(pressed, "");
}

TEST_F(Input, TheFrontKeyListenerThatConsumesTheBackKeyHidesItFromThoseBehind) {
    int screenBacks = 0, dialogBacks = 0;
    bool dialogConsumes = true;
    Node* screen = Node::create();
    // The return value says whether the key was consumed; the counter goes up either way, so it
    // shows who was asked.
    screen->setKeyHandler([&](Key k, int) {
        screenBacks += k == Key::Back;
        return k == Key::Back;
    });
    scene->addChild(screen);
    Node* dialog = Node::create();
    dialog->setKeyHandler([&](Key k, int) {
        dialogBacks += k == Key::Back;
        return k == Key::Back && dialogConsumes;
    });
    screen->addChild(dialog); // drawn over the screen: asked first
    h.pressBack();
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_EQ(screenBacks, 0);
    // The handler captured the flag by reference, so the same listener now counts the key but lets
    // it through to the screen.
    dialogConsumes = false;
    h.pressBack();
    EXPECT_EQ(dialogBacks, 2);
    EXPECT_EQ(screenBacks, 1);
    dialog->removeFromParent();
    h.pressBack();
    EXPECT_EQ(dialogBacks, 2);
    EXPECT_EQ(screenBacks, 2);
}

// The count stays at 1: the first event reaches the listener, the second comes after its node has
// left the scene.
TEST_F(Input, CustomEventsDieWithTheirNode) {
    int events = 0;
    Node* listener = Node::create();
    listener->addCustomEventListener("ping", [&](void*) { ++events; });
    scene->addChild(listener);
    EventDispatcher::dispatchCustomEvent("ping");
    listener->removeFromParent();
    h.step();
    EventDispatcher::dispatchCustomEvent("ping");
    EXPECT_EQ(events, 1);
}

// The callback runs while its own menu is being taken out of the scene. It writes pressed after
// the removal, through what the lambda captured, so the item and its callback must stay alive
// until the call returns.
TEST_F(Input, AHandlerMayRemoveItsOwnMenu) {
    Menu* menu = Menu::create();
    auto* item =
        MenuItemSprite::create(ColorLayer::create({0, 0, 0, 255}, {100, 100}), nullptr, nullptr, [&](Node*) {
            menu->removeFromParent();
            pressed = "gone";
        });
    item->setPosition(200, 200);
    menu->addChild(item);
    scene->addChild(menu);
    h.tapAt({200, 200});
    EXPECT_EQ(pressed, "gone");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
