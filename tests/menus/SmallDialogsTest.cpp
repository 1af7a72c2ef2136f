// The exit dialog, the toast and the tutorial bubble.
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "tests/menus/MenusFixture.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <functional>

using namespace engine;

// ---- exit dialog ----

using Quit = kqtest::MenusTest;

TEST_F(Quit, NoAndATapOutsideCloseTheDialogAndLeaveTheGameRunning) {
    for (bool useNoButton : {true, false}) {
        SCOPED_TRACE(useNoButton ? "no button" : "outside");
        // Both rounds begin with the debounce cleared, so the press that closed the first dialog
        // cannot swallow the one in the second.
        freshPress();
        QuitAlert* alert = QuitAlert::createQuitAlert();
        // Closing takes the dialog out of the scene. This reference keeps it alive so that
        // getParent() can still be asked afterwards.
        RefPtr<QuitAlert> keep(alert);
        scene->addChild(alert, 7);
        h.advance(0.25);
        EXPECT_FALSE(alert->getCloseButton()->isVisible());
        EXPECT_FALSE(alert->getMainButton()->isVisible());
        EXPECT_EQ(alert->getTitleLabel()->getString(), "EXIT");
        EXPECT_EQ(alert->getTextLabel()->getString(), "CONFIRM?");
        if (useNoButton) {
            h.tap(alert->getNoButton());
        } else {
            // Close to the window's corner and well away from the box, which stands for a tap
            // outside.
            h.tapAt({10, 10});
        }
        h.advance(0.25);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_FALSE(Director::instance().hasEnded());
    }
}

// Without a close button the title has the whole row: its drawn letters sit on the box's middle.
TEST_F(Quit, TitlesWithoutACloseButtonAreCentredOnTheBox) {
    // The table holds functions instead of finished dialogs, so that each one is created in its
    // own round and put straight into the scene.
    struct Case {
        const char* name;
        std::function<GenericAlert*()> make;
    };
    const Case cases[] = {
        {"exit", [] { return QuitAlert::createQuitAlert(); }},
        {"question", [] { return QuitAlert::createQuestion("Are you sure you want to delete MUM?", [] {}); }},
        {"notice",
         [] {
             // A plain alert needs hideCloseButton() to get into this state, while the two quit
             // dialogs above are expected to come without a visible close button.
             GenericAlert* alert = GenericAlert::createGenericAlert("SAVED MATCH", "Gone.", "OK");
             alert->hideCloseButton();
             return alert;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericAlert* alert = c.make();
        RefPtr<GenericAlert> keep(alert);
        scene->addChild(alert, 7);
        h.advance(0.25);
        ASSERT_FALSE(alert->getCloseButton()->isVisible());
        const Label* title = alert->getTitleLabel();
        // The bounds of the drawn letters, not the label's own box: a centred box could still hold
        // letters that sit to one side.
        const Rect ink = title->getTextBounds();
        // Empty bounds have a midpoint too, so a title that drew nothing has to be ruled out
        // before the comparison means anything.
        ASSERT_GT(ink.size.width, 0);
        // Only the x coordinate is compared, so the y passed in does not matter.
        const float inkMid = title->convertToWorldSpace({ink.midX(), 0}).x;
        EXPECT_NEAR(inkMid, alert->getBox()->getWorldBoundingBox().midX(), 1.5f);
        alert->removeFromParent();
    }
}

TEST_F(Quit, YesEndsTheMainLoopAndTheYesActionCanBeReplaced) {
    QuitAlert* alert = QuitAlert::createQuitAlert();
    scene->addChild(alert, 7);
    h.advance(0.25);
    // The yes button sits right of the no button, both below the text.
    EXPECT_GT(alert->getYesButton()->getPositionX(), alert->getNoButton()->getPositionX());
    // The two positions are 240 units apart, which leaves the buttons clear of each other only
    // while they are narrower than that, if both use the same anchor.
    EXPECT_FLOAT_EQ(alert->getYesButton()->getPositionX() - alert->getNoButton()->getPositionX(), 240);

    // The users list confirms a deletion with the same dialog.
    int deleted = 0;
    // Setting a callback replaces the one that ends the main loop, so this yes must raise the
    // counter and leave the game running.
    alert->getYesButton()->setCallback([&](Node*) { ++deleted; });
    h.tap(alert->getYesButton());
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(Director::instance().hasEnded());

    freshPress();
    QuitAlert* exitAlert = QuitAlert::createQuitAlert();
    scene->addChild(exitAlert, 8);
    h.advance(0.25);
    // Runs the button's action directly, without a tap having to reach it. This dialog still has
    // its original yes action.
    exitAlert->getYesButton()->activate();
    EXPECT_TRUE(Director::instance().hasEnded());
    // The director is shared by all tests in the program. Without the reset, hasEnded() would
    // still be true in those that follow.
    Director::instance().reset();
}

// ---- toast ----

struct Toast : kqtest::MenusTest {
    // Points to the one shared toast, which ToastAlert hands out. It must not be used after
    // finalize().
    ToastAlert* toast = nullptr;
    void SetUp() override {
        MenusTest::SetUp();
        ToastAlert::initialize();
        toast = ToastAlert::getInstance();
    }
    // The toast does not add itself to a scene: the caller does that, and only once
    // showToastAlert() has accepted the text. After a refusal the toast is still in the scene from
    // the earlier message, so adding it a second time has to be avoided.
    bool show(const std::string& text) {
        if (!toast->showToastAlert(text)) {
            return false;
        }
        scene->addChild(toast, 50);
        return true;
    }
};

TEST_F(Toast, ThereIsOneInstanceUntilFinalize) {
    // A second initialize() must keep the existing instance, so that pointers already handed out
    // stay valid.
    ToastAlert::initialize();
    EXPECT_EQ(ToastAlert::getInstance(), toast);
    ToastAlert::finalize();
    EXPECT_EQ(ToastAlert::getInstance(), nullptr);
    ToastAlert::initialize();
    // Checked only for not being null: the pointer in the fixture belongs to the instance given up
    // by finalize().
    EXPECT_NE(ToastAlert::getInstance(), nullptr);
}

TEST_F(Toast, SlidesUpStaysThreeSecondsAndSlidesAway) {
    ASSERT_TRUE(show("Your turn has completed."));
    EXPECT_LT(toast->getPositionY(), 0) << "it starts below the screen";
    h.advance(0.2);
    EXPECT_FLOAT_EQ(toast->getPositionY(), 10);
    EXPECT_FLOAT_EQ(toast->getPositionX(), win.width / 2);
    EXPECT_EQ(toast->getTextLabel()->getString(), "Your turn has completed.");
    // Reaches 2.9 seconds in all, just before the toast is due to leave. The 0.35 further down
    // brings it to 3.25, past the three seconds and the slide.
    h.advance(2.7);
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->getParent(), scene);
    h.advance(0.35);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(Toast, ATapClosesItEarly) {
    ASSERT_TRUE(show("hint"));
    h.advance(0.5);
    // Half a second in, long before the timed close, so the toast can only have gone because of
    // this tap.
    h.tap(toast->getBoxButton());
    h.advance(0.25);
    EXPECT_FALSE(toast->isShowing());
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(Toast, ASecondMessageIsRefusedWhileOneShows) {
    ASSERT_TRUE(show("first"));
    // Calls the toast directly instead of using show(), since nothing may be added to the scene
    // here. The refusal must also leave the first text in place.
    EXPECT_FALSE(toast->showToastAlert("second"));
    EXPECT_EQ(toast->getTextLabel()->getString(), "first");
    h.advance(3.5);
    EXPECT_TRUE(show("third")) << "once the first has gone, the next one shows";
    EXPECT_EQ(toast->getTextLabel()->getString(), "third");
}

TEST_F(Toast, TheTimedCloseIgnoresTheClickDebounce) {
    ASSERT_TRUE(show("hint"));
    // Stops 0.02 seconds before the timed close. The press accepted on the next line starts the
    // debounce, so the close falls inside it and must still go through.
    h.advance(2.98);
    ASSERT_TRUE(utils->clickDelayer()) << "a press accepted just before the three seconds are up";
    h.advance(0.3);
    EXPECT_FALSE(toast->isShowing());
}

TEST_F(Toast, AMessageTappedAwayDoesNotCutShortTheNextOne) {
    ASSERT_TRUE(show("first"));
    h.advance(0.5);
    h.tap(toast->getBoxButton());
    h.advance(0.3);
    ASSERT_TRUE(show("second"));
    // The second message starts at about 0.8 seconds, so this reaches 3.3 seconds after the first
    // but only 2.5 of its own. A timer left over from the first would have closed it by now.
    h.advance(2.5); // the first message's three seconds are long over
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->getParent(), scene);
    h.advance(0.8);
    EXPECT_FALSE(toast->isShowing());
}

TEST_F(Toast, ASceneTornDownWhileItShowsFreesItForTheNextScene) {
    ASSERT_TRUE(show("hint"));
    h.advance(1);
    Scene* next = Scene::create();
    // The toast has two of its three seconds left, so neither its timer nor its slide can have
    // finished. Losing its scene alone must make it count as no longer showing.
    Director::instance().replaceScene(next);
    h.step(2);
    EXPECT_FALSE(toast->isShowing());
    ASSERT_TRUE(toast->showToastAlert("again"));
    // Added by hand, because show() would put it into the fixture's scene, which has just been
    // replaced.
    next->addChild(toast);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(toast->getPositionY(), 10);
    h.advance(3.3);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(Toast, ClosingWhenNothingShowsLeavesTheNextPressFree) {
    freshPress();
    // A close with nothing to close must not count as a press. lastPressTime therefore keeps the
    // 0.0 that freshPress() leaves, and the user's next tap is not held back.
    toast->closeAlert(0);
    EXPECT_EQ(utils->lastPressTime, 0.0);
}

// ---- tutorial bubble ----

struct Tutorial : kqtest::MenusTest {
    // Counts runs of the bubble's callback, while buttonPresses counts the button underneath. Kept
    // apart, they tell which of the two a tap at the same point has reached.
    int callbacks = 0;
    int buttonPresses = 0;
    MenuItemSprite* button = nullptr;

    void SetUp() override {
        MenusTest::SetUp();
        // The button a bubble points at, e.g. the main menu's users button.
        button = MenuItemSprite::create(ColorLayer::create({40, 160, 60, 255}, {120, 80}), nullptr, nullptr,
                                        [this](Node*) { ++buttonPresses; });
        button->setPosition(700, 450);
        scene->addChild(Menu::create({button}));
    }
    // Adds the bubble above the button's menu and waits until it has slid in, so that tests can
    // tap at once. The point is the spot to light up, and the callback given here raises the
    // counter.
    TutorialAlert* open(Vec2 point, int side = 1) {
        TutorialAlert* bubble = TutorialAlert::createTutorialAlert(
            "Tap here to see the players.", "hand1.png", point, side, [this] { ++callbacks; });
        scene->addChild(bubble, 99);
        h.advance(0.25);
        return bubble;
    }
};

TEST_F(Tutorial, ATapOnTheSpotRunsTheCallbackOnceAndATapElsewhereOnlyCloses) {
    TutorialAlert* bubble = open(button->getPosition());
    // The bubble leaves the scene when it closes; the reference lets the test ask for its parent
    // and state afterwards.
    RefPtr<TutorialAlert> keep(bubble);
    ASSERT_NE(bubble->getHand(), nullptr);
    // The button lies at this very point, so the tap would press it if the bubble let touches
    // through.
    h.tapAt(button->getPosition());
    EXPECT_EQ(buttonPresses, 0) << "the bubble is modal";
    EXPECT_EQ(callbacks, 0) << "the callback waits for the slide";
    h.advance(0.1);
    h.tapAt(button->getPosition()); // a second accepted tap during the slide
    h.advance(0.3);
    // Two taps hit the spot, the second while the bubble was already sliding away, yet the
    // callback may run only once. The same holds for the click sound below.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_FALSE(bubble->isOpen());
    EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);

    freshPress();
    TutorialAlert* other = open(button->getPosition());
    RefPtr<TutorialAlert> keepOther(other);
    h.tapAt({100, 100});
    h.advance(0.3);
    // Still the one run from the first bubble: a tap beside the spot closes without adding
    // another.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(buttonPresses, 0);
}

TEST_F(Tutorial, ABubbleWithoutASpotRunsItsCallbackForAnyTapAndShowsNoHand) {
    // A point left of the window means there is no spot, so there is nothing for a hand to show
    // and no place where a tap would be wrong.
    TutorialAlert* bubble = open({-200, 0});
    EXPECT_EQ(bubble->getHand(), nullptr);
    h.tapAt({win.width / 2, 40});
    h.advance(0.3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Tutorial, TheScreenIsDimmedExceptTheLitSpot) {
    // Pixels of the window (top-left origin) inside and outside the spot; the spot picture is soft,
    // so compare the middle of the spot with a point far from it.
    const Vec2 spot{700, 450};
    // A white ground behind everything else, so that the far point starts at full brightness and
    // dimming is easy to measure.
    scene->addChild(ColorLayer::create({255, 255, 255, 255}, win), -1);
    // Both points are read before the bubble opens, as the values to compare with. pixelAt()
    // counts rows from the top, so the height is turned round.
    const uint32_t litBefore = h.pixelAt(700, static_cast<int>(win.height - 450));
    const uint32_t farBefore = h.pixelAt(100, static_cast<int>(win.height - 100));
    open(spot);
    h.advance(0.1);
    // One channel is enough to compare brightness: the shift moves green to the low byte and the
    // mask drops the rest.
    auto green = [](uint32_t argb) { return static_cast<int>((argb >> 8) & 0xff); };
    const uint32_t lit = h.pixelAt(700, static_cast<int>(win.height - 450));
    const uint32_t far = h.pixelAt(100, static_cast<int>(win.height - 100));
    EXPECT_LT(green(far), green(farBefore)) << "away from the spot the screen is dimmed";
    // Doubling one side tests for more than half without a division: a green of 160 before has to
    // stay above 80.
    EXPECT_GT(green(lit) * 2, green(litBefore)) << "the lit spot keeps most of its light";
}

TEST_F(Tutorial, TheSideDecidesWhereTheBoxAndTheCharacterStand) {
    // The box offset counts from the middle of the window and the character's from the box. In a
    // window 960 wide, side -2 puts the box at 280 and the character at 100. The sign chooses the
    // character's side, and a 2 instead of a 1 also moves the box by 200.
    struct Case {
        int side;
        float boxOffset;
        float characterOffset;
    };
    for (const Case& c : {Case{-2, -200, -180}, Case{-1, 0, -180}, Case{1, 0, 180}, Case{2, 200, 180}}) {
        SCOPED_TRACE(c.side);
        // The bubble is not added to a scene and no time passes, so its parts must already be in
        // place when it is created.
        TutorialAlert* bubble = TutorialAlert::createTutorialAlert("text", "hand1.png", {-1, -1}, c.side, {});
        EXPECT_FLOAT_EQ(bubble->getBubbleBox()->getPositionX(), win.width / 2 + c.boxOffset);
        EXPECT_FLOAT_EQ(bubble->getBubbleBox()->getPositionY(), win.height / 2);
        EXPECT_FLOAT_EQ(bubble->getCharacter()->getPositionX(),
                        bubble->getBubbleBox()->getPositionX() + c.characterOffset);
    }
}

TEST_F(Tutorial, ABubbleBesideItsSpotStaysInTheWindowAndClearOfTheFocusRingAtEverySize) {
    // The main menu's bubbles beside the multi-player and single-player buttons, in windows from 4:3
    // to 20:9. The focus ring is drawn 13.5 units round the spot; it must not cross the bubble.
    constexpr float kRingReach = 13.5f;
    struct Window {
        int width, height;
    };
    // The harness's window is at most 960 x 640 pixels; the design width follows the shape alone.
    for (const Window size :
         {Window{640, 480}, Window{800, 600}, Window{960, 640}, Window{960, 540}, Window{960, 432}}) {
        ASSERT_TRUE(h.resize(size.width, size.height));
        // Read again after each resize, because the design width changes with the window's shape
        // and an older value would give wrong limits.
        const Size w = Director::instance().getWinSize();
        for (const int side : {-2, 2}) {
            for (const float y : {330.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message()
                             << size.width << "x" << size.height << " side " << side << " y " << y);
                TutorialAlert* bubble = TutorialAlert::createTutorialAlert(
                    "If you are alone and you want to train your brain, click on this button.", "hand1.png",
                    {w.width / 2, y}, side, {});
                scene->addChild(bubble, 99);
                h.step();
                const Rect box = bubble->getBubbleBox()->getWorldBoundingBox();
                const Rect guide = bubble->getCharacter()->getWorldBoundingBox();
                for (const Rect& r : {box, guide}) {
                    EXPECT_GE(r.minX(), 0);
                    EXPECT_LE(r.maxX(), w.width);
                }
                Rect ring = bubble->getSpotButton()->getWorldBoundingBox();
                // Grows the spot by the ring's reach on all four sides, so the size gains twice
                // the reach: a spot from x 400 to 500 becomes 386.5 to 513.5, which is 127 wide.
                ring = {ring.minX() - kRingReach, ring.minY() - kRingReach, ring.size.width + 2 * kRingReach,
                        ring.size.height + 2 * kRingReach};
                EXPECT_FALSE(box.intersects(ring)) << "the ring crosses the bubble";
                // The bubble may shrink to keep clear of the ring and the window's edges, but not
                // below 0.6 of its size.
                EXPECT_GE(bubble->getBubbleBox()->getScale(), 0.6f) << "too small to read";
                bubble->removeFromParent();
            }
        }
    }
}

TEST_F(Tutorial, TheHandTapsTheFlooredPointInTurnWithTwoPictures) {
    TutorialAlert* bubble = open({700.7f, 450.2f});
    ASSERT_NE(bubble->getHand(), nullptr);
    // The fractions are cut off downwards: 700.7 becomes 700 and 450.2 becomes 450. The hand has
    // to stand on the same whole point.
    EXPECT_EQ(bubble->getPoint(), Vec2(700, 450));
    EXPECT_EQ(bubble->getHand()->getPosition(), Vec2(700, 450));
    EXPECT_FLOAT_EQ(bubble->getHand()->getRotation(), 20);
    EXPECT_EQ(bubble->getHand()->getOpacity(), 200);
    const Size hand = bubble->getHand()->getContentSize();
    // An anchor is a fraction of the picture's size, so the point (37, 129) is divided by width
    // and height. With this anchor the hand's position, and the centre of its rotation, is that
    // point of the picture and not its middle.
    EXPECT_EQ(bubble->getHand()->getAnchorPoint(), Vec2(37 / hand.width, 129 / hand.height))
        << "the fingertip";
    // Three samples, one second apart: the second must differ from the first, and the third must
    // be the first again, as two alternating pictures give.
    SpriteFrame* first = bubble->getHand()->getSpriteFrame();
    h.advance(1.0);
    SpriteFrame* second = bubble->getHand()->getSpriteFrame();
    h.advance(1.0);
    EXPECT_NE(first, second);
    EXPECT_EQ(bubble->getHand()->getSpriteFrame(), first);
}
