// The keyboard and pad focus: arrows by the layout, Tab in reading order (mirrored right to left)
// group by group, presses, dialogs keeping the focus, a replaced button's place keeping it, the ring
// shown by keys and hidden by the mouse, the pad's buttons and stick, a text box typing once reached
// and keeping its keys, lists scrolled to the focus.
#include "engine/scene/Focus.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/InputMap.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/ScrollView.hpp"
#include "engine/text/TextBox.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct FocusTest : ::testing::Test {
    kqtest::Harness h;
    Scene* scene = Scene::create();
    std::string pressed;
    void SetUp() override { Director::instance().runWithScene(scene); }
    void TearDown() override { Focus::setRightToLeft(false); }

    MenuItemSprite* item(Menu* menu, const std::string& name, Vec2 at, Size size = {80, 60}) {
        auto* it = MenuItemSprite::create(ColorLayer::create({90, 60, 200, 255}, size), nullptr, nullptr,
                                          [this, name](Node*) { pressed += name; });
        it->setPosition(at);
        it->setName(name);
        menu->addChild(it);
        return it;
    }
    // A 3 x 3 grid "a".."i", rows from the top, 150 apart.
    Menu* grid(Node* parent) {
        Menu* menu = Menu::create();
        parent->addChild(menu);
        const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        for (int i = 0; i < 9; ++i) {
            item(menu, names[i],
                 {300.0f + 150.0f * static_cast<float>(i % 3), 470.0f - 150.0f * static_cast<float>(i / 3)});
        }
        return menu;
    }
    static std::string name() { return Focus::current() ? Focus::current()->getName() : "-"; }
    static std::string order() {
        std::string out;
        for (Node* n : Focus::order()) {
            out += n->getName();
        }
        return out;
    }
};

} // namespace

TEST_F(FocusTest, ArrowsFollowTheGridAndTabReadsItMirroredRightToLeft) {
    grid(scene);
    h.pressKey(SDLK_DOWN); // the first key only shows the ring, on the first item in reading order
    EXPECT_TRUE(Focus::isRingVisible());
    EXPECT_EQ(name(), "a");
    struct Step {
        int key;
        const char* expected;
    };
    const Step steps[] = {{SDLK_RIGHT, "b"}, {SDLK_RIGHT, "c"}, {SDLK_RIGHT, "c"}, {SDLK_DOWN, "f"},
                          {SDLK_DOWN, "i"},  {SDLK_LEFT, "h"},  {SDLK_UP, "e"},    {SDLK_UP, "b"},
                          {SDLK_UP, "b"},    {SDLK_TAB, "c"},   {SDLK_TAB, "d"}};
    for (const Step& s : steps) {
        h.pressKey(s.key);
        EXPECT_EQ(name(), s.expected) << "after key " << SDL_GetKeyName(s.key);
    }
    h.pressKey(SDLK_TAB, KMOD_SHIFT);
    EXPECT_EQ(name(), "c");
    EXPECT_EQ(order(), "abcdefghi");
    Focus::setRightToLeft(true);
    EXPECT_EQ(order(), "cbafedihg");
    h.pressKey(SDLK_RETURN);
    h.pressKey(SDLK_SPACE);
    EXPECT_EQ(pressed, "cc");
}

TEST_F(FocusTest, ZigZagRowsStayOneRowAndThePriorityPicksTheStart) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    for (int i = 0; i < 5; ++i) {
        item(menu, std::string(1, static_cast<char>('a' + i)),
             {200.0f + 110.0f * static_cast<float>(i), i % 2 ? 358.0f : 282.0f}, {100, 140});
    }
    EXPECT_EQ(order(), "abcde");
    item(menu, "x", {100, 600})->setFocusPriority(-1); // a close button in the corner
    item(menu, "m", {480, 100})->setFocusPriority(1);  // the screen's main action
    h.pressKey(SDLK_TAB);
    EXPECT_EQ(name(), "m");
    h.pressKey(SDLK_UP);
    EXPECT_EQ(name(), "c");
    h.pressKey(SDLK_RIGHT);
    EXPECT_EQ(name(), "d");
}

TEST_F(FocusTest, ADialogKeepsTheFocusAndGivesBackTheScreensWhenItGoes) {
    grid(scene);
    h.pressKey(SDLK_RIGHT);
    h.pressKey(SDLK_RIGHT);
    EXPECT_EQ(name(), "b");
    Node* dialog = Node::create();
    dialog->setFocusScope(true);
    Menu* menu = Menu::create();
    dialog->addChild(menu);
    item(menu, "no", {400, 300});
    item(menu, "yes", {600, 300})->setFocusPriority(1);
    scene->addChild(dialog);
    h.step();
    EXPECT_EQ(name(), "yes");
    for (int key : {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_TAB, SDLK_TAB}) {
        h.pressKey(key);
        EXPECT_TRUE(name() == "yes" || name() == "no") << "the focus left the dialog for " << name();
    }
    dialog->removeFromParent();
    h.step();
    EXPECT_EQ(name(), "b");
    // A disabled item, a disabled menu, a hidden or transparent item and one without an action are passed by.
    Menu* menu2 = Menu::create();
    scene->addChild(menu2);
    item(menu2, "off", {450, 600})->setEnabled(false);
    item(menu2, "clear", {450, 600})->setOpacity(0);
    h.pressKey(SDLK_UP);
    EXPECT_EQ(name(), "b");
}

TEST_F(FocusTest, TheMouseHidesTheRingAKeyShowsItAgainAndTheRingIsDrawnInTheRimColour) {
    MenuItemSprite* only = item(Menu::create(), "a", {480, 320}, {200, 100});
    scene->addChild(only->getParent());
    h.pressKey(SDLK_TAB);
    ASSERT_TRUE(Focus::isRingVisible());
    // The gold band sits outside the item's box: 5 units off it, after 2 dark ones.
    const int x = 480 - 100 - 5 - 4, y = 320;
    const uint32_t ring = h.pixelAt(x, 640 - y);
    EXPECT_GT((ring >> 16) & 0xff, 200u) << std::hex << ring;
    EXPECT_GT((ring >> 8) & 0xff, 150u) << std::hex << ring;
    EXPECT_LT(ring & 0xff, 150u) << std::hex << ring;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 10;
    SDL_PushEvent(&e);
    h.step();
    EXPECT_FALSE(Focus::isRingVisible());
    EXPECT_EQ(h.pixelAt(x, 640 - y) & 0xffffff, 0u) << "no ring after a mouse move";
    h.pressKey(SDLK_LEFT);
    EXPECT_TRUE(Focus::isRingVisible());
}

TEST_F(FocusTest, ThePadMovesPressesAndGoesBackAndItsStickRepeats) {
    grid(scene);
    int backs = 0, menus = 0;
    scene->setKeyHandler([&](Key k, int) {
        backs += k == Key::Back;
        menus += k == Key::Menu;
        return true;
    });
    h.pressPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focus::lastDevice(), Focus::Device::Pad);
    EXPECT_EQ(name(), "a");
    h.pressPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(name(), "d");
    h.pressPadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, "d");
    h.pressPadButton(SDL_CONTROLLER_BUTTON_B);
    h.pressPadButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(menus, 1);
    // Held right: one move at once, the next after 0.4 s.
    h.movePadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(name(), "e");
    h.advance(0.3);
    EXPECT_EQ(name(), "e");
    h.advance(0.15);
    EXPECT_EQ(name(), "f");
    h.movePadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // The right stick and Shift+arrows pan; plain arrows do not.
    h.movePadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32000);
    EXPECT_LT(InputMap::cameraPan().x, -0.9f);
    h.movePadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    h.holdKey(SDLK_UP, true, KMOD_SHIFT);
    EXPECT_EQ(InputMap::cameraPan().y, 1.0f);
    EXPECT_EQ(name(), "f");
    h.holdKey(SDLK_UP, false, KMOD_SHIFT);
    EXPECT_EQ(InputMap::cameraPan().y, 0.0f);
}

TEST_F(FocusTest, ATypingTextBoxKeepsEnterAndSpaceAndUpLeavesIt) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    item(menu, "ok", {480, 150});
    TextBox* box = TextBox::create({300, 60}, "");
    box->setName("box");
    box->setPosition(480, 400);
    scene->addChild(box);
    h.pressKey(SDLK_TAB);
    EXPECT_EQ(name(), "box");
    EXPECT_TRUE(box->isFocused()) << "reached by the keyboard, the box types at once";
    int returns = 0;
    box->setReturnHandler([&](TextBox*) { ++returns; });
    h.pressKey(SDLK_SPACE); // a space to type, not a press
    h.pressKey(SDLK_RETURN);
    EXPECT_EQ(returns, 1) << "Enter hands the text over";
    EXPECT_TRUE(box->isFocused()) << "and the box, still focused, goes on typing";
    EXPECT_EQ(name(), "box");
    h.pressKey(SDLK_DOWN);
    EXPECT_EQ(name(), "ok");
    EXPECT_FALSE(box->isFocused());
    h.pressKey(SDLK_UP);
    EXPECT_TRUE(box->isFocused());
    h.pressKey(SDLK_DOWN);
    EXPECT_EQ(pressed, "");
    // From a pad, the box asks for the on-screen letters instead of the keyboard.
    int shown = 0;
    box->setOnScreenKeyboard([&](TextBox*) { ++shown; });
    h.pressPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    h.pressPadButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(box->isFocused());
}

TEST_F(FocusTest, AButtonHiddenOrRebuiltHandsTheFocusToTheOneInItsPlace) {
    Menu* menu = grid(scene);
    h.pressKey(SDLK_DOWN);
    h.pressKey(SDLK_DOWN);
    h.pressKey(SDLK_RIGHT);
    ASSERT_EQ(name(), "e");
    // A switch: its other state is a second button in the same place, shown as the first hides.
    auto* e = static_cast<MenuItemSprite*>(menu->getChildByName("e"));
    MenuItemSprite* other = item(menu, "E", e->getPosition());
    other->setVisible(false);
    e->setVisible(false);
    other->setVisible(true);
    h.step();
    EXPECT_EQ(name(), "E");
    // A page made again: the old button goes, a new one stands where it stood.
    other->removeFromParent();
    item(menu, "new", e->getPosition());
    h.step();
    EXPECT_EQ(name(), "new");
    // Nothing in its place: the screen's starting focus.
    menu->getChildByName("new")->removeFromParent();
    h.step();
    EXPECT_EQ(name(), "a");
    // Another screen starts on its own starting focus, whatever stands where the last one was.
    h.pressKey(SDLK_RIGHT);
    ASSERT_EQ(name(), "b");
    Scene* next = Scene::create();
    Menu* menu2 = Menu::create();
    next->addChild(menu2);
    item(menu2, "first", {300, 470});
    item(menu2, "there", {300 + 150, 470});
    Director::instance().replaceScene(next);
    h.step();
    h.step();
    EXPECT_EQ(name(), "first");
}

TEST_F(FocusTest, TabGoesGroupByGroupEachInReadingOrder) {
    Menu* menu = grid(scene);
    for (const char* side : {"a", "d", "g"}) {
        menu->getChildByName(side)->setFocusGroup(1); // the left column after the rest
    }
    EXPECT_EQ(order(), "bcefhiadg");
    Focus::setRightToLeft(true);
    EXPECT_EQ(order(), "cbfeihadg");
    h.pressKey(SDLK_TAB);
    EXPECT_EQ(name(), "c") << "the start is the first in Tab order";
    h.pressKey(SDLK_LEFT);
    EXPECT_EQ(name(), "b") << "arrows still go by the layout";
    h.pressKey(SDLK_LEFT);
    EXPECT_EQ(name(), "a");
}

TEST_F(FocusTest, AListScrollsToShowTheFocusedCard) {
    ScrollView* list = ScrollView::create({400, 200});
    list->setPosition(100, 200);
    scene->addChild(list);
    Menu* menu = Menu::create();
    list->getContainer()->addChild(menu);
    for (int i = 0; i < 8; ++i) {
        item(menu, std::string(1, static_cast<char>('a' + i)), {60.0f + 120.0f * static_cast<float>(i), 100});
    }
    list->setInnerContainerSize({960, 200});
    h.pressKey(SDLK_RIGHT);
    for (int i = 0; i < 5; ++i) {
        h.pressKey(SDLK_RIGHT);
    }
    ASSERT_EQ(name(), "f");
    const Rect box = Focus::current()->getWorldBoundingBox();
    EXPECT_LE(box.maxX(), 500.0f);
    EXPECT_GE(box.minX(), 100.0f);
    EXPECT_LT(list->getContainer()->getPositionX(), 0.0f);
}
