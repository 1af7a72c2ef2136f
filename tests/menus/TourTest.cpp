// Not a check but a picture tour: writes a PNG of every dialog, button kind, card type and background
// kind into the build folder (tour/) so that people can look at them.
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/Menu.hpp"
#include "tests/menus/MenusFixture.hpp"
#include "tests/support/LayoutCheck.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <filesystem>

using namespace engine;

namespace {

// Builds sample scenes one after another and saves a picture of each. A test calls freshScene for
// a new scene with its background, adds widgets on top, lets some time pass so that they settle,
// then calls shoot. shoot writes the PNG and also runs the layout check, so a picture that cannot
// be written or a layout fault fails the test. The inherited scene pointer is what ties the two
// helpers together: freshScene replaces it, and widgets must be added to the new one.
struct DialogsTour : kqtest::MenusTest {
    void SetUp() override {
        MenusTest::SetUp();
        // The folder has to exist before the first shoot. An existing folder is no error here, so
        // the tour can run again over its old pictures.
        std::filesystem::create_directories(KQ_TOUR_DIR);
    }
    // Starts a new scene on a background kind.
    void freshScene(int kind) {
        scene = Scene::create();
        Director::instance().replaceScene(scene);
        // A frame runs between the replacement and the background, so the director has taken up
        // the new scene before anything is added to it.
        h.step();
        scene->addChild(BackgroundAnim::createBackgroundAnim(kind));
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(h.screenshot(std::string(KQ_TOUR_DIR) + "/" + name + ".png")) << name;
        // Faults are reported without stopping, each under the picture's name, so one bad layout
        // does not cost the remaining pictures.
        for (const std::string& fault : kqtest::layoutFaults(h.scene(), Director::instance().getWinSize())) {
            ADD_FAILURE() << name << ": " << fault;
        }
    }
};

} // namespace

TEST_F(DialogsTour, Backgrounds) {
    for (int kind = 0; kind <= 13; ++kind) {
        freshScene(kind);
        // Kind 11 is caught after 0.1 seconds, before its curtain is moved further down; the other
        // kinds get 2 seconds.
        fastForward(kind == 11 ? 0.1 : 2.0);
        h.step();
        shoot("background_" + std::to_string(kind));
        if (kind == 8) {
            fastForward(45.0); // the planets are on their way by now
            h.step();
            shoot("background_8_later");
        }
        if (kind == 11) {
            // The cast relies on the background being the scene's first child, which holds because
            // freshScene adds it to an empty scene.
            dynamic_cast<BackgroundAnim*>(scene->getChildren().front())->moveCurtain(1);
            fastForward(0.3);
            h.step();
            shoot("background_11_open");
        }
    }
}

TEST_F(DialogsTour, Dialogs) {
    freshScene(8);
    scene->addChild(GenericAlert::createGenericAlert(
                        "Not enough players", "You need to choose at least 2 users to play with.", "OK"),
                    7);
    h.advance(0.3);
    shoot("dialog_generic");

    freshScene(8);
    scene->addChild(QuitAlert::createQuitAlert(), 7);
    h.advance(0.3);
    shoot("dialog_quit");

    freshScene(2);
    ToastAlert::initialize();
    ASSERT_TRUE(ToastAlert::getInstance()->showToastAlert(
        "Your turn has completed. You can check the map now. When you are done, tap the green button on the "
        "top left to pass to next player."));
    scene->addChild(ToastAlert::getInstance(), 50);
    h.advance(0.5);
    shoot("dialog_toast");
    // The turn hint in the languages whose texts run longest, and in the two other scripts.
    for (const int language :
         {kLanguageSpanish, kLanguagePortuguese, kLanguageRussian, kLanguageArabic, kLanguageHindi}) {
        ForceLanguage(language);
        // The toast is one shared instance whose label keeps the language it was made in, so it is
        // dropped and made again after ForceLanguage.
        ToastAlert::finalize();
        freshScene(2);
        ToastAlert::initialize();
        ASSERT_TRUE(ToastAlert::getInstance()->showToastAlert(LocalizedString("0092", "")));
        scene->addChild(ToastAlert::getInstance(), 50);
        h.advance(0.5);
        shoot(std::string("dialog_toast_") + languageTexts(language).code);
    }
    // Back to English, so that the bubbles and tests that follow do not inherit Hindi from the
    // loop.
    ForceLanguage(kLanguageEnglish);
    ToastAlert::finalize();

    for (int side : {-2, 1}) {
        freshScene(8);
        // A side button of the main menu, away from the box on the bubble's side.
        GameButton* target = GameButton::createGameButton(14, "USERS", 20);
        // Side -2 puts the button 140 from the right edge, side 1 puts it 140 from the left.
        target->setPosition(side < 0 ? win.width - 140 : 140, 130);
        scene->addChild(Menu::create({target}));
        scene->addChild(
            TutorialAlert::createTutorialAlert("Tap here to play a match with your family and friends.",
                                               "char_115.png", target->getPosition(), side, {}),
            99);
        h.advance(0.5);
        shoot("dialog_tutorial_side" + std::to_string(side));
    }
}

TEST_F(DialogsTour, ButtonsAndCards) {
    freshScene(8);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    const int kinds[] = {1, 3, 4, 11, 12, 13, 14};
    const char* texts[] = {"GO!", "SOUND", "MUSIC", "BLUE", "SINGLE PLAYER", "MULTI PLAYER", "MUM"};
    for (int i = 0; i < 7; ++i) {
        GameButton* b = GameButton::createGameButton(kinds[i], texts[i], kinds[i] == 14 ? 20 : 34);
        // Four buttons go in the left column and three in the right. For example i = 5 is at x
        // 700, row 1, so 180 below the top.
        b->setPosition(i < 4 ? 250.0f : 700.0f, win.height - 70 - 110.0f * (i % 4));
        menu->addChild(b);
    }
    h.advance(0.2);
    shoot("buttons");

    freshScene(8);
    const ScrollItem::Item items[] = {
        utils->getItem(112), // a character
        {{"shop_item_id", "3"},
         {"shop_item_title", "GRANDPA JOE"},
         {"shop_item_icon", "char_127.png"},
         {"shop_item_games", "12"},
         {"shop_item_wins", "5"},
         {"shop_item_type", "912"}},
        utils->getItem(301),
        utils->getItem(312),
        utils->getItem(402),
        utils->getItem(419),
    };
    for (size_t i = 0; i < std::size(items); ++i) {
        ScrollItem* card = ScrollItem::createScrollItem(static_cast<int>(i + 1), items[i]);
        ASSERT_NE(card, nullptr) << i;
        // Two rows of three: i = 4 gives column 1 of the lower row, at x 340 and y 170.
        card->setPosition(30.0f + 310.0f * static_cast<float>(i % 3), i < 3 ? 440.0f : 170.0f);
        scene->addChild(card);
    }
    h.advance(0.2);
    shoot("cards");
}
