// The window changes size under a running game: the screen, its open dialogs and the board are laid
// out again for the new width (fixed height of 640), every button is drawn inside the window, and a
// tap at the centre of what is drawn presses that very button.
#include "board/GameScene.hpp"
#include "board/GameoverScene.hpp"
#include "board/TurnAlert.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/ScrollView.hpp"
#include "engine/scene/Sprite.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "menus/OptionsScene.hpp"
#include "menus/UsersScene.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "tests/e2e/BotFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::MenuItem;
using engine::Node;

// The harness starts at the largest size of the table: a headless view can only shrink in its picture.
struct Resize : kqtest::BotTestAt<2400, 1080> {
    static bool shown(const Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible() || !node->isRunning()) {
                return false;
            }
        }
        return true;
    }
    static void collect(Node* node, std::vector<MenuItem*>& out) {
        if (auto* item = dynamic_cast<MenuItem*>(node)) {
            auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
            // Faded out to nothing, a button is not drawn: nobody can aim at it.
            if (item->isEnabled() && menu && menu->isEnabled() && shown(item) &&
                item->getDisplayedOpacity() > 0) {
                out.push_back(item);
            }
        }
        for (Node* child : node->getChildren()) {
            collect(child, out);
        }
    }
    // The buttons a player can press now: those of the top-most dialog when one is open, else all;
    // the full-window items that only catch taps outside everything are no buttons.
    std::vector<MenuItem*> buttons() const {
        Node* root = h.scene();
        std::vector<GenericAlert*> dialogs = h.findAll<GenericAlert>();
        if (!dialogs.empty()) {
            root = dialogs.back();
        }
        std::vector<MenuItem*> all, out;
        collect(root, all);
        const engine::Size win = engine::Director::instance().getWinSize();
        for (MenuItem* item : all) {
            const engine::Rect box = item->getWorldBoundingBox();
            if ((box.size.width < win.width - 1 || box.size.height < win.height - 1) && inItsListView(item)) {
                out.push_back(item);
            }
        }
        return out;
    }
    // A card of a scrolling list counts while the list shows all of it; the others are scrolled away.
    static bool inItsListView(const Node* item) {
        const engine::Rect box = item->getWorldBoundingBox();
        for (const Node* n = item->getParent(); n; n = n->getParent()) {
            if (dynamic_cast<const engine::ScrollView*>(n)) {
                const engine::Rect view = n->getWorldBoundingBox();
                return box.minX() >= view.minX() - 0.5f && box.maxX() <= view.maxX() + 0.5f;
            }
        }
        return true;
    }
    // Every button inside the window, and pressed by a tap at the centre of its drawn box.
    void expectButtonsWork(const std::string& where) {
        const engine::Size win = engine::Director::instance().getWinSize();
        EXPECT_EQ(win.width, std::ceil(h.pixelWidth() * 640.0f / h.pixelHeight())) << where;
        const std::vector<MenuItem*> items = buttons();
        EXPECT_FALSE(items.empty()) << where;
        for (MenuItem* item : items) {
            const engine::Rect box = item->getWorldBoundingBox();
            const std::string name = where + ": button at (" + std::to_string(int(box.midX())) + ", " +
                                     std::to_string(int(box.midY())) + ")";
            EXPECT_GE(box.minX(), -0.5f) << name;
            EXPECT_GE(box.minY(), -0.5f) << name;
            EXPECT_LE(box.maxX(), win.width + 0.5f) << name;
            EXPECT_LE(box.maxY(), win.height + 0.5f) << name;
            // The button's own action is swapped for a probe for the one tap, then given back.
            const MenuItem::Callback own = item->getCallback();
            const Node* pressed = nullptr;
            item->setCallback([&pressed](Node* sender) { pressed = sender; });
            engine::RefPtr<MenuItem> keep(item);
            h.tapAt({box.midX(), box.midY()});
            item->setCallback(own);
            EXPECT_EQ(pressed, item) << name << " was not pressed by a tap at its centre";
        }
    }
    // The picture reaches the window's right edge: no black strip where the old width ended.
    void expectRightEdgeDrawn(const std::string& where) {
        const uint32_t pixel = h.pixelAt(h.pixelWidth() - 2, h.pixelHeight() / 2);
        EXPECT_NE(pixel & 0xFFFFFFu, 0u) << where << ": black at the right edge";
    }
    void resizeTo(int w, int height) { ASSERT_TRUE(h.resize(w, height)) << w << "x" << height; }
};

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{960, 640}, {640, 480}, {1600, 900}, {2400, 1080}, {700, 700}};

std::string named(Size s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

} // namespace

TEST_F(Resize, MainMenuAtEverySize) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    bot->wait(1.5);
    for (const Size s : kSizes) {
        resizeTo(s.w, s.h);
        expectRightEdgeDrawn("menu " + named(s));
        expectButtonsWork("menu " + named(s));
    }
    expectClean();
}

TEST_F(Resize, ADialogOpenWhileTheWindowChanges) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    bot->wait(1.5);
    MenuScene* menu = bot->menu("the quit dialog");
    ASSERT_NE(menu, nullptr);
    bot->tap(menu->getButton(MenuScene::kQuit));
    bot->wait(0.1); // still sliding in
    ASSERT_NE(h.find<QuitAlert>(), nullptr);
    for (const Size s : {Size{1600, 900}, Size{700, 700}, Size{960, 640}}) {
        resizeTo(s.w, s.h);
        bot->wait(0.5);
        const GenericAlert* dialog = h.find<QuitAlert>();
        ASSERT_NE(dialog, nullptr);
        const engine::Size win = engine::Director::instance().getWinSize();
        // Centred on the new width, as if opened at that size.
        EXPECT_NEAR(dialog->getBox()->getWorldBoundingBox().midX(), win.width / 2, 1.0f) << named(s);
        EXPECT_EQ(dialog->getBackdrop()->getContentSize().width, win.width) << named(s);
        expectButtonsWork("quit dialog " + named(s));
    }
    expectClean();
}

TEST_F(Resize, TheBoardAndItsDiceDialog) {
    ASSERT_TRUE(bot->launch());
    ASSERT_EQ(bot->seatFromMenu(2, 1).size(), 2u);
    ASSERT_NE(h.find<GameScene>(), nullptr);
    bot->waitFor<TurnAlert>(3.0, "the dice dialog");
    for (const Size s : kSizes) {
        resizeTo(s.w, s.h);
        bot->wait(0.3);
        expectRightEdgeDrawn("board " + named(s));
        expectButtonsWork("board " + named(s));
    }
    expectClean();
}

TEST_F(Resize, EveryScreenOfTheMainMenu) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    bot->wait(1.5);
    MenuScene* menu = bot->menu("the menu's screens");
    ASSERT_NE(menu, nullptr);
    struct Screen {
        const char* name;
        int button;
    };
    for (const Screen screen :
         {Screen{"options", MenuScene::kOptions}, Screen{"help", MenuScene::kHelp},
          Screen{"users", MenuScene::kUsers}, Screen{"seats", MenuScene::kMultiPlayer}}) {
        resizeTo(960, 640);
        bot->tap(menu->getButton(screen.button));
        bot->wait(1.5);
        bot->dismissBubbles();
        ASSERT_NE(h.scene(), menu->getScene()) << screen.name;
        for (const Size s : {Size{700, 700}, Size{2400, 1080}, Size{640, 480}}) {
            resizeTo(s.w, s.h);
            expectRightEdgeDrawn(std::string(screen.name) + " " + named(s));
            expectButtonsWork(std::string(screen.name) + " " + named(s));
        }
        bot->back();
        bot->wait(1.0);
        ASSERT_EQ(h.scene(), menu->getScene()) << "back from " << screen.name;
        bot->dismissBubbles(); // the menu goes on with its tutorial when it is back
        bot->wait(0.5);
    }
    // The menu below was laid out again for the last size while it waited.
    expectButtonsWork("menu after the screens");
    expectClean();
}

TEST_F(Resize, EveryMinigameInItsIntroAndInPlay) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    for (int index = 0; index < MinigameScene::kCount; ++index) {
        if (!Minigames::exists(index)) {
            continue;
        }
        const std::string name = "minigame " + std::to_string(index);
        resizeTo(960, 640);
        engine::Director::instance().pushScene(Minigames::createScene(index, 2, nullptr));
        auto* game = bot->waitFor<MinigameScene>(2.0, name);
        ASSERT_NE(game, nullptr) << name;
        bot->wait(0.6);
        resizeTo(700, 700);
        expectRightEdgeDrawn(name + " intro 700x700");
        if (LoadingAnim* intro = game->getIntro(); intro && intro->getGoButton()) {
            expectButtonsWork(name + " intro 700x700");
            bot->tap(intro->getGoButton());
        }
        bot->wait(4.0); // the countdown
        for (const Size s : {Size{2400, 1080}, Size{640, 480}}) {
            resizeTo(s.w, s.h);
            expectRightEdgeDrawn(name + " " + named(s));
            expectButtonsWork(name + " " + named(s));
        }
        engine::Director::instance().popScene();
        bot->wait(1.0);
    }
    expectClean();
}

TEST_F(Resize, ThePlayerEditorAndThePodium) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    bot->wait(1.5);
    resizeTo(960, 640);
    bot->tap(bot->menu("the player editor")->getButton(MenuScene::kUsers));
    auto* users = bot->waitFor<UsersScene>(2.0, "the users");
    ASSERT_NE(users, nullptr);
    bot->wait(1.0);
    bot->dismissBubbles();
    bot->tap(users->getAddButton());
    ASSERT_NE(bot->waitFor<NameScene>(2.0, "the player editor"), nullptr);
    bot->wait(1.0);
    // Its big card sits 290 left of the centre at 1.4 times its size: the editor needs 854 units of
    // width (640 x 480 and wider), as it does when it is made in a window that narrow.
    for (const Size s : {Size{2400, 1080}, Size{640, 480}}) {
        resizeTo(s.w, s.h);
        expectRightEdgeDrawn("player editor " + named(s));
        expectButtonsWork("player editor " + named(s));
    }
    bot->back();
    bot->wait(1.0);
    bot->back();
    bot->wait(1.0);
    resizeTo(960, 640);
    ASSERT_EQ(bot->seatFromMenu(2, 1).size(), 2u);
    ASSERT_TRUE(bot->playMatch().finished);
    ASSERT_NE(h.find<GameoverScene>(), nullptr);
    bot->wait(6.0); // the podium's entrance
    for (const Size s : {Size{1600, 900}, Size{640, 480}}) {
        resizeTo(s.w, s.h);
        expectRightEdgeDrawn("podium " + named(s));
        expectButtonsWork("podium " + named(s));
    }
    EXPECT_TRUE(bot->leavePodium());
    expectClean();
}
