// The help pages: the opening, page turns onto the pile, the texts, the way out after the last page
// or early, and what the scene reports.
#include "menus/HelpScene.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "tests/menus/MenuScenesFixture.hpp"

#include <cmath>

using namespace engine;

namespace {

struct Help : kqtest::MenuScenesTest {
    HelpScene* help = nullptr;
    RefPtr<HelpScene> keep; // read after it has popped itself
    Vec2 centre;

    // An empty scene runs underneath, so closing the help pops back to it and leaves a scene count
    // of one. A second pop would show up as a different count.
    void SetUp() override {
        MenuScenesTest::SetUp();
        // Rounded down because the pictures land relative to a whole-numbered centre: a window
        // 1137 wide gives 568, not 568.5, and the positions are compared exactly.
        centre = {std::floor(win.width / 2), std::floor(win.height / 2)};
        run(Scene::create);
        push(HelpScene::scene());
        help = h.find<HelpScene>();
        ASSERT_NE(help, nullptr);
        keep = help;
    }
    // Taps in the middle of the window, away from the back button.
    void turn(int times) {
        // The taps follow each other without a pause or a fresh press, and still each one turns a
        // page; page turns are not held back by the press debounce.
        for (int i = 0; i < times; ++i) {
            h.tapAt({win.width / 2, win.height / 2});
        }
    }
    bool open() const { return h.find<HelpScene>() != nullptr; }
};

TEST_F(Help, OpensOnPageZeroWithItsPictureSpinningToTheCentre) {
    EXPECT_EQ(help->getPageCounter(), 0);
    EXPECT_EQ(help->getTextLabel(0)->getString(),
              "Compete against your family or friends on a single device, swapping the device each turn.");
    EXPECT_EQ(help->getTextLabel(0)->getOpacity(), 255);
    for (int i = 1; i < HelpScene::kPages; ++i) {
        EXPECT_EQ(help->getTextLabel(i)->getOpacity(), 0) << i;
        EXPECT_FALSE(help->getPicture(i)->isVisible()) << i;
        // Waiting 200 beyond the window.
        const Vec2 p = help->getPicture(i)->getPosition();
        // It is enough to be 200 outside on one axis, since each picture waits beyond just one of
        // the window's sides or corners.
        EXPECT_TRUE(p.x <= -200 || p.x >= win.width + 200 || p.y <= -200 || p.y >= win.height + 200) << i;
        EXPECT_NE(HelpScene::startPoint(i), HelpScene::startPoint(i - 1)) << "neighbours come from elsewhere";
    }
    EXPECT_EQ(help->getTextBox()->getOpacity(), 200);
    h.advance(0.55);
    EXPECT_EQ(help->getPicture(0)->getPosition(), centre);
    // The picture may make several full turns on its way, so only the remainder counts: 720
    // degrees is upright just like 0.
    EXPECT_FLOAT_EQ(std::fmod(help->getPicture(0)->getRotation(), 360.0f), 0);
    EXPECT_EQ(help->getTextBox()->getPosition(), (Vec2{win.width / 2, 80}));
}

TEST_F(Help, EachTapBringsTheNextPictureOntoThePileAndSwapsTheText) {
    h.advance(0.6);
    turn(1);
    EXPECT_EQ(help->getPageCounter(), 1);
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 1);
    EXPECT_TRUE(help->getPicture(1)->isVisible());
    // At 0.2 s the text box is below the window's lower edge, and at 0.55 s it is back at height
    // 80, so the texts can change places while it is out of sight.
    h.advance(0.2);
    EXPECT_LT(help->getTextBox()->getPositionY(), 0) << "the text box dips";
    h.advance(0.35);
    EXPECT_EQ(help->getPicture(1)->getPosition(), centre + Vec2(-137, -32));
    EXPECT_FLOAT_EQ(help->getPicture(1)->getScale(), 1);
    EXPECT_EQ(help->getTextLabel(0)->getOpacity(), 0);
    EXPECT_EQ(help->getTextLabel(1)->getOpacity(), 255);
    EXPECT_EQ(help->getTextBox()->getPosition(), (Vec2{win.width / 2, 80}));
    // Later pictures lie over earlier ones.
    const auto& children = help->getChildren();
    const auto at = [&](const Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    // Children are kept in drawing order, so a higher index lies on top. The last picture, 19,
    // must still come before the text box, or the pile would end up hiding the text.
    EXPECT_LT(at(help->getPicture(0)), at(help->getPicture(1)));
    EXPECT_LT(at(help->getPicture(19)), at(help->getTextBox()));
}

TEST_F(Help, QuickTapsOvertakeTheMotionsAndTheLastTextWins) {
    h.advance(0.6);
    turn(3); // two frames apart
    h.advance(0.6);
    EXPECT_EQ(help->getPageCounter(), 3);
    for (int i = 0; i < 4; ++i) {
        // Pages 0 to 2 were passed before their motions had ended. Their texts must not be left
        // half faded behind the text of page 3.
        EXPECT_EQ(help->getTextLabel(i)->getOpacity(), i == 3 ? 255 : 0) << i;
    }
    EXPECT_EQ(help->getTextBox()->getPosition(), (Vec2{win.width / 2, 80}));
}

TEST_F(Help, PagesNineAndNineteenLandOnOnePoint) {
    EXPECT_EQ(HelpScene::landingOffset(9), HelpScene::landingOffset(19));
    EXPECT_EQ(HelpScene::landingOffset(9), (Vec2{147, -12}));
    // Page 9 is overtaken by ten more taps before its picture has arrived, yet the picture must
    // still finish its way to the landing point.
    turn(19);
    h.advance(0.6);
    EXPECT_EQ(help->getPicture(9)->getPosition(), centre + Vec2(147, -12));
    EXPECT_EQ(help->getPicture(19)->getPosition(), help->getPicture(9)->getPosition());
    EXPECT_EQ(help->getTextLabel(19)->getString(),
              "Where Is minigame: find Mungo and Tibbs when the card swapping ends.");
}

TEST_F(Help, TheTwentiethTapClosesAndReportsTheCompletedHelp) {
    // Pages count from 0, so 19 taps reach the last one, page 19, with the help still open. One
    // more tap has no page to turn to and closes it.
    turn(19);
    EXPECT_TRUE(open());
    // Forgets the sounds made so far, so that the count at the end covers the closing tap alone.
    Audio::clearRecordedCalls();
    turn(1);
    h.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(help->getLastReport().event, "MainHelpCompleted");
    // The reported value is a string, and after the closing tap it is 20, one past the index of
    // the last page.
    EXPECT_EQ(help->getLastReport().params, (std::map<std::string, std::string>{{"value", "20"}}));
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}

TEST_F(Help, TheBackKeyReportsThePageReachedAndCloses) {
    turn(5);
    freshPress();
    h.pressBack();
    h.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(help->getLastReport().event, "MainHelpBack");
    EXPECT_EQ(help->getLastReport().params.at("value"), "5");
    EXPECT_EQ(help->getPageCounter(), 5);
}

TEST_F(Help, TheBackButtonClosesWithoutTurningAPage) {
    EXPECT_EQ(help->getBackButton()->getTag(), HelpScene::kBackTag);
    EXPECT_EQ(help->getBackButton()->getPosition(), (Vec2{10, win.height - 10}));
    // The button lies over the area that turns pages, so this tap must not reach the page as well:
    // the counter stays at 0 and no flip is heard.
    tapNow(help->getBackButton());
    h.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(help->getPageCounter(), 0);
    EXPECT_EQ(help->getLastReport().params.at("value"), "0");
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 0);
    EXPECT_EQ(sceneCount(), 1u) << "popped once";
}

TEST_F(Help, TextsAndTitleFollowTheLanguage) {
    // The help opened in the set-up stays underneath with its English texts, which the new one is
    // compared with below.
    ForceLanguage(7);
    push(HelpScene::scene());
    auto* russian = h.find<HelpScene>();
    ASSERT_NE(russian, nullptr);
    for (int i : {0, 11, 19}) {
        char key[16];
        // The text keys are four digits starting at 0200 for page 0, so page 11 reads 0211 and
        // page 19 reads 0219.
        std::snprintf(key, sizeof key, "%04d", 200 + i);
        EXPECT_EQ(russian->getTextLabel(i)->getString(), LocalizedString(key, ""));
        EXPECT_NE(russian->getTextLabel(i)->getString(), help->getTextLabel(i)->getString());
    }
}

} // namespace

// Without a mouse: Enter or the pad's A turns the page (the focus starts on the text), and the focus
// can go up to the back button.
TEST_F(Help, EnterAndThePadsATurnThePagesAndTheBackButtonIsInReach) {
    h.advance(0.5);
    h.pressKey(SDLK_TAB); // shows the ring
    // Two rounds of one Enter and one press of the pad's A make four page turns, provided that
    // both inputs work.
    for (int i = 0; i < 2; ++i) {
        freshPress();
        h.pressKey(SDLK_RETURN);
        freshPress();
        h.pressPadButton(SDL_CONTROLLER_BUTTON_A);
    }
    EXPECT_EQ(help->getPageCounter(), 4);
    h.pressKey(SDLK_UP);
    EXPECT_EQ(engine::Focus::current(), help->getBackButton());
    freshPress();
    h.pressKey(SDLK_RETURN);
    h.step();
    EXPECT_FALSE(open());
    // Enter went to the focused back button and not to the page, so the counter still shows the
    // four turns made before.
    EXPECT_EQ(help->getPageCounter(), 4);
}
