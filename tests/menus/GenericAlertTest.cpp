// The dialog base: modality, button indices, the close debounce, the layout's labels, and the
// standard button's kinds.
#include "ui/GenericAlert.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "tests/menus/MenusFixture.hpp"
#include "tests/support/LayoutCheck.hpp"
#include "ui/GameButton.hpp"

#include <vector>

using namespace engine;

namespace {

// A dialog that writes down every index it is closed with.
class RecordingAlert : public GenericAlert {
public:
    // The log is borrowed, not owned, so the vector has to outlive every dialog that can still be
    // closed. It is set before the dialog is built and handed to the scene.
    static RecordingAlert* create(const std::string& title, const std::string& text,
                                  const std::string& button, std::vector<int>* log) {
        auto* alert = new RecordingAlert();
        alert->log_ = log;
        alert->initGenericAlert(title, text, button);
        return alert;
    }
    // Logs first and passes the index on afterwards, so the log holds every request to close, even
    // one the base class then ignores. Two quick presses therefore log {1, 0} although the dialog
    // goes away once.
    void closeAlert(int button) override {
        log_->push_back(button);
        GenericAlert::closeAlert(button);
    }

private:
    std::vector<int>* log_ = nullptr;
};

// Every test starts with a working button underneath the dialog, so a tap that leaks through is
// counted in taps_below instead of vanishing unnoticed. The closing indices collect in closes
// until a test clears them.
struct Dialog : kqtest::MenusTest {
    std::vector<int> closes;
    int taps_below = 0;

    void SetUp() override {
        MenusTest::SetUp();
        // A full-window button under the dialog: whatever reaches it went through the dialog.
        auto* below = MenuItemSprite::create(ColorLayer::create({90, 90, 90, 255}, win), nullptr, nullptr,
                                             [this](Node*) { ++taps_below; });
        // The item is placed by its middle, so at the window's centre a picture of the window's
        // size reaches all four edges, including the corner that outside() returns.
        below->setPosition(win.width / 2, win.height / 2);
        scene->addChild(Menu::create({below}));
    }
    // The button text comes first because it is what the tests vary most: open("") means no main
    // button. Order 7 puts the dialog over the screen's menu, and the 0.25 s wait outlasts the 0.2
    // s slide, so the controls are in place before a test taps them.
    RecordingAlert* open(const std::string& button = "OK", const std::string& title = "TITLE",
                         const std::string& text = "Some text") {
        RecordingAlert* alert = RecordingAlert::create(title, text, button, &closes);
        scene->addChild(alert, 7);
        h.advance(0.25); // slid in
        return alert;
    }
    // A point of the window that the box does not cover.
    Vec2 outside() const { return {12, 12}; }
};

} // namespace

TEST_F(Dialog, ATapOutsideTheBoxReachesNothingBelowAndClosesWithIndexZero) {
    RecordingAlert* alert = open();
    // The dialog takes itself out of the scene, which may drop the last reference to it. This one
    // keeps it alive so that getParent() can still be read afterwards.
    RefPtr<RecordingAlert> keep(alert);
    h.tapAt(outside());
    EXPECT_EQ(taps_below, 0);
    EXPECT_EQ(closes, std::vector<int>{0});
    EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);
    h.advance(0.25);
    EXPECT_EQ(alert->getParent(), nullptr) << "the dialog removes itself after its slide";

    h.tapAt(outside());
    EXPECT_EQ(taps_below, 1) << "once the dialog is gone the screen below takes taps again";
}

TEST_F(Dialog, EachButtonReportsItsIndex) {
    struct Case {
        const char* what;
        Node* (*target)(GenericAlert*);
        int index;
    };
    // Each lambda spells out Node* as its return type, since the getters return different node
    // types and all of them must convert to the one function pointer type. The text label is no
    // button, so a tap on it counts like one beside the box and gives 0.
    const Case cases[] = {
        {"close button", [](GenericAlert* a) -> Node* { return a->getCloseButton(); }, 1},
        {"main button", [](GenericAlert* a) -> Node* { return a->getMainButton(); }, 2},
        {"box body", [](GenericAlert* a) -> Node* { return a->getTextLabel(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three dialogs share the fixture's log, so it is emptied for each case; otherwise the
        // second case would see {1, 2} instead of {2}.
        closes.clear();
        freshPress();
        RecordingAlert* alert = open();
        RefPtr<RecordingAlert> keep(alert);
        h.tap(c.target(alert));
        EXPECT_EQ(closes, std::vector<int>{c.index});
        h.advance(0.25);
        EXPECT_EQ(alert->getParent(), nullptr);
    }
    EXPECT_EQ(taps_below, 0);
}

TEST_F(Dialog, AnEmptyButtonTextGivesNoMainButton) {
    RecordingAlert* alert = open("");
    // The main button still exists without a text and is merely hidden, so callers get a pointer
    // either way and have to look at its visibility.
    EXPECT_FALSE(alert->getMainButton()->isVisible());
    // Where the main button would be, the backdrop takes the tap.
    h.tapAt({win.width / 2, win.height / 2 - 120});
    EXPECT_EQ(closes, std::vector<int>{0});
    freshPress();
    RecordingAlert* other = open("");
    h.tap(other->getCloseButton());
    // The log was not cleared between the two dialogs: 0 comes from the backdrop of the first and
    // 1 from the close button of the second.
    EXPECT_EQ(closes, (std::vector<int>{0, 1}));
}

TEST_F(Dialog, TwoPressesLessThanATenthApartCloseOnce) {
    RecordingAlert* alert = open();
    RefPtr<RecordingAlert> keep(alert);
    h.tap(alert->getCloseButton());
    h.step(1);
    h.tapAt(outside()); // its release comes 0.05 s after the first
    // Both presses reach closeAlert, which logs them before the base class applies the debounce.
    // The single sound below shows that just the first one was acted upon.
    EXPECT_EQ(closes, (std::vector<int>{1, 0}));
    EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);
    h.advance(0.25);
    EXPECT_EQ(alert->getParent(), nullptr);
    // The dialog was still sliding out when the second tap came, and it keeps blocking the screen
    // below until it is removed.
    EXPECT_EQ(taps_below, 0);
}

TEST_F(Dialog, SlidesInAndOutWhileTheScreenStaysDimmed) {
    // Built by hand because open() waits until the slide is over, while this test needs the
    // position at its very start.
    RecordingAlert* alert = RecordingAlert::create("T", "x", "OK", &closes);
    RefPtr<RecordingAlert> keep(alert);
    scene->addChild(alert, 7);
    EXPECT_FLOAT_EQ(alert->getContainer()->getPositionY(), -win.height);
    EXPECT_EQ(alert->getBackdrop()->getOpacity(), 100);
    EXPECT_TRUE(alert->getBackdrop()->isVisible());
    h.advance(0.1);
    // The slide takes 0.2 s from one window height below to 0, so after 0.1 s the container is
    // about halfway. The 12 units of slack allow for the motion advancing in whole frames.
    EXPECT_NEAR(alert->getContainer()->getPositionY(), -win.height / 2, 12);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(alert->getContainer()->getPositionY(), 0);

    alert->closeAlert(1);
    h.advance(0.1);
    EXPECT_NEAR(alert->getContainer()->getPositionY(), -win.height / 2, 12);
    EXPECT_NE(alert->getParent(), nullptr);
    EXPECT_EQ(alert->getBackdrop()->getOpacity(), 100) << "the backdrop is not animated";
    // Together with the 0.1 s above this makes 0.22 s, just past the 0.2 s slide, after which the
    // dialog must have removed itself.
    h.advance(0.12);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(Dialog, ALongTitleShrinksToItsBoxAndALongTextWrapsAtFullSize) {
    RecordingAlert* alert = open("OK", "A TITLE FAR TOO LONG FOR THE BOX OF ANY DIALOG",
                                 "A text long enough to need more than one line in a box only five hundred "
                                 "and twenty units wide, which it will.");
    EXPECT_LT(alert->getTitleLabel()->getRenderedFontSize(), 40.0f);
    EXPECT_GT(alert->getTextLabel()->getLineCount(), 1);
    EXPECT_FLOAT_EQ(alert->getTextLabel()->getRenderedFontSize(), 20.0f);
    EXPECT_EQ(alert->getTitleLabel()->getParent(), alert->getBox());
    // The title's box starts after the close button (which stands in the title's row) and ends where
    // a centred 520-wide box would.
    const Label* title = alert->getTitleLabel();
    // The box is placed by its middle, so half its width is taken off to get the left edge. The
    // title's position is relative to the box and needs this edge added before it can be compared
    // with the close button, which is not a child of the box.
    const float boxLeft = alert->getBox()->getPositionX() - alert->getBox()->getContentSize().width / 2;
    const float titleLeft = boxLeft + title->getPositionX() - title->getContentSize().width / 2;
    const float closeRight =
        alert->getCloseButton()->getPositionX() + alert->getCloseButton()->getContentSize().width / 2;
    EXPECT_GT(titleLeft, closeRight);
    // The right edge is the box's middle plus 260, half of 520. In a box 600 wide, for example,
    // the title would end at 300 + 260 = 560, however far its left edge has moved to clear the
    // button.
    EXPECT_FLOAT_EQ(title->getPositionX() + title->getContentSize().width / 2,
                    alert->getBox()->getContentSize().width / 2 + 260);
    EXPECT_FLOAT_EQ(title->getPositionY(), 310);

    // The counterpart: a title that fits keeps the full size of 40, so shrinking happens only when
    // the text needs it.
    RecordingAlert* fitting = open("OK", "SHORT");
    EXPECT_FLOAT_EQ(fitting->getTitleLabel()->getRenderedFontSize(), 40.0f);
}

TEST_F(Dialog, NotClosableKeepsTheDialogModalUntilClosableAgain) {
    RecordingAlert* alert = open();
    alert->setClosable(false);
    EXPECT_FALSE(alert->getMainButton()->isVisible());
    h.tapAt(outside());
    EXPECT_EQ(taps_below, 0);
    // closeAlert logs before anything else, so an empty log means the tap was turned away before
    // that call. A dialog that is not closable still swallows taps, as taps_below shows.
    EXPECT_TRUE(closes.empty());
    h.advance(0.3);
    EXPECT_EQ(alert->getParent(), scene);

    alert->setClosable(true);
    EXPECT_TRUE(alert->getMainButton()->isVisible());
    freshPress();
    h.tapAt(outside());
    EXPECT_EQ(closes, std::vector<int>{0});
}

TEST_F(Dialog, TheHelpButtonIsHiddenAndItsBaseActionLeavesTheDialogOpen) {
    RecordingAlert* alert = open();
    EXPECT_FALSE(alert->getHelpButton()->isVisible());
    // Shown by hand, because a hidden button takes no taps and the base dialog never shows this
    // one itself.
    alert->getHelpButton()->setVisible(true);
    h.tap(alert->getHelpButton());
    EXPECT_TRUE(closes.empty());
    EXPECT_GT(utils->lastPressTime, 0.0) << "the press went through the debounce";
    h.advance(0.3);
    EXPECT_EQ(alert->getParent(), scene);
}

using Buttons = kqtest::MenusTest;

TEST_F(Buttons, EachKindHasItsPictureTextBoxAndOffset) {
    struct Case {
        int kind;
        const char* picture;
        Size box;
        Vec2 offset;
    };
    const Case cases[] = {
        {1, "button_green.png", {305, 52}, {21, 28}},    {2, "button_green.png", {305, 52}, {21, 28}},
        {3, "button_sound_on.png", {208, 57}, {23, 26}}, {4, "button_sound_off.png", {208, 57}, {23, 26}},
        {11, "button_purple.png", {305, 52}, {21, 28}},  {12, "button_single.png", {380, 76}, {20, 25}},
        {13, "button_multi.png", {380, 76}, {20, 25}},   {14, "button_name.png", {126, 34}, {1, 3}},
        {7, "button_green.png", {305, 52}, {21, 28}}, // outside the table: looks like a dialog button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameButton* b = GameButton::createGameButton(c.kind, "PLAY", 30);
        // Stops the test if the frame is missing, since the checks below dereference it to read
        // its size.
        ASSERT_NE(SpriteFrameCache::get(c.picture), nullptr) << c.picture << " is not in the menu atlases";
        EXPECT_EQ(b->getPicture()->getSpriteFrame(), SpriteFrameCache::get(c.picture));
        EXPECT_EQ(b->getContentSize(), SpriteFrameCache::get(c.picture)->size());
        EXPECT_EQ(b->getLabel()->getParent(), b);
        EXPECT_EQ(b->getLabel()->getDimensions(), c.box);
        EXPECT_EQ(b->getLabel()->getPosition(), c.offset);
        EXPECT_EQ(b->getLabel()->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(b->getLabel()->getOverflow(), Overflow::Shrink);
        EXPECT_EQ(b->getLabel()->getOutlineWidth(), 2);
        EXPECT_FLOAT_EQ(b->getLabel()->getFontSize(), 30.0f);
        // Kind 7 borrows the look of the green button but still reports 7, so the fallback affects
        // the picture and not the stored kind.
        EXPECT_EQ(b->getKind(), c.kind);
        EXPECT_EQ(b->getFontSize(), 30);
        // The label box lies on the picture.
        EXPECT_LE(c.offset.x + c.box.width, b->getContentSize().width + 1);
        // Checks the upper edge as the line above checks the right one: offset plus box size, for
        // kind 1 21 + 305 = 326 across and 28 + 52 = 80 up, may pass the picture by one unit at
        // most.
        EXPECT_LE(c.offset.y + c.box.height, b->getContentSize().height + 1);
    }
}

TEST_F(Buttons, APressChangesNothingUntilTheUserGivesTheButtonAnAction) {
    GameButton* b = GameButton::createGameButton(2, "A VERY LONG LABEL FOR A BUTTON", 34);
    b->setPosition(win.width / 2, win.height / 2);
    scene->addChild(Menu::create({b}));
    h.step();
    EXPECT_LT(b->getLabel()->getRenderedFontSize(), 34.0f) << "a long text shrinks into the box";
    h.tap(b); // the default action does nothing
    b->selected();
    EXPECT_TRUE(b->getPicture()->isVisible()) << "the picture does not change while pressed";
    b->unselected();
    int pressed = 0;
    // Adds one only if the sender is the button itself, so the count checks both that the action
    // ran once and what it was given.
    b->setCallback([&](Node* sender) { pressed += sender == b; });
    h.tap(b);
    EXPECT_EQ(pressed, 1);
}

// ---- legibility ----

TEST_F(Dialog, TheLegibilityCheckSeesACoveredLabelAndOneOutsideTheWindowButNotOneUnderADim) {
    Utils* utils = Utils::sharedUtils();
    auto addLabel = [&](const char* text, Vec2 at) {
        Label* label =
            utils->createWithTTF(text, utils->languageFont(), 30, {200, 40}, HAlign::Center, VAlign::Center);
        label->setPosition(at);
        scene->addChild(label, 3);
        return label;
    };
    addLabel("Under a button", {100, 300});
    // With its middle at x = -120 and a width of 200, this label's box runs from -220 to -20, left
    // of the window's edge at 0.
    addLabel("Half outside", {-120, 100});
    addLabel("Under the dim", {600, 300});
    auto* close = MenuItemSprite::create("button_close.png", {}, {}, [](Node*) {});
    close->setPosition(150, 320);
    scene->addChild(Menu::create({close}), 4);
    // The layer lies above all the labels, at order 5 against 3, but is translucent. Only two
    // faults are expected below, so a dim does not count as covering a text.
    ColorLayer* dim = ColorLayer::create({0, 0, 0, 100}, {300, 200});
    dim->setPosition(550, 250);
    scene->addChild(dim, 5);
    h.step();
    const std::vector<std::string> faults = kqtest::layoutFaults(h.scene(), win);
    // Stops here on any other count, because the lines below index the first two faults. They come
    // in the order in which the labels were added.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Under a button\" at"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("covered by button"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("\"Half outside\""), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("outside the window"), std::string::npos) << faults[1];
}

TEST_F(Dialog, TheTitleStaysClearOfTheCloseButtonInEveryLanguage) {
    for (const int language : kLanguageCycle) {
        SCOPED_TRACE(languageTexts(language).code);
        ForceLanguage(language);
        // The longest titles the game gives the base dialog: "Not enough players", "User creation".
        for (const char* key : {"0066", "0072"}) {
            RecordingAlert* alert = open("OK", LocalizedString(key, ""), LocalizedString("0070", ""));
            h.step();
            EXPECT_EQ(kqtest::layoutFaults(h.scene(), win), std::vector<std::string>{}) << key;
            // The title may shrink to make room for the close button, but not below 0.7 * 40 = 28,
            // so that it stays readable.
            EXPECT_GE(alert->getTitleLabel()->getRenderedFontSize(), 0.7f * 40) << key;
            // Removed directly, without the slide of a normal close, so that the next check of the
            // whole scene does not find this dialog's labels under the new one.
            alert->removeFromParent();
        }
    }
    ForceLanguage(kLanguageEnglish); // the rest of the suite reads English
}
