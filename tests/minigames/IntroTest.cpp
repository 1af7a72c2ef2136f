// The intro over every minigame: the how-to-play box for the first twenty openings of each
// minigame, then the 3-2-1-GO countdown and its single call at the end.
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/GameButton.hpp"

using namespace engine;

namespace {

// Adds a how-to-play intro over an empty base scene, drives it with taps and stepped time, and
// reads back its box, its countdown label and the stored opening count. The count has to be stored
// before addIntro, because the choice between box and countdown is already made when that returns.
// The finish callback does nothing but raise done, so a test can tell a missing call from a
// repeated one. The last test runs the intro inside a real minigame scene instead, to see when its
// clock starts.
struct Intro : kqtest::MinigamesTest {
    int done = 0;
    LoadingAnim* intro = nullptr;

    // An intro for a minigame index over the base scene.
    void addIntro(int index) {
        intro =
            LoadingAnim::createLoadingAnim(index, "TITLE", "How this game is played.", [this] { ++done; });
        base->addChild(intro, MinigameScene::kIntroZ);
    }
};

} // namespace

TEST_F(Intro, TheBoxShowsForTheFirstTwentyOpeningsOfEachMinigame) {
    struct Case {
        int before;
        bool box;
    };
    // The twentieth opening finds 19 earlier ones; the twenty-first finds 20.
    for (const Case c : {Case{0, true}, Case{19, true}, Case{20, false}, Case{57, false}}) {
        setOpenings(6, c.before);
        // Minigame 5 holds a count of its own, which has to stay at 3 while the openings of
        // minigame 6 are counted.
        setOpenings(5, 3);
        addIntro(6);
        EXPECT_EQ(intro->getHelpBox() != nullptr, c.box) << c.before;
        EXPECT_EQ(intro->getGoButton() != nullptr, c.box) << c.before;
        EXPECT_EQ(intro->isCountingDown(), !c.box) << "without a box the countdown starts at once";
        EXPECT_EQ(openings(6), c.before + 1) << "every opening counts, box or not";
        EXPECT_EQ(openings(5), 3) << "the count is kept per minigame";
        // The next case creates a new intro and overwrites the pointer, so the old one leaves the
        // scene first.
        intro->removeFromParent();
    }
}

TEST_F(Intro, AMissingCountReadsAsNone) {
    // Nothing is stored for minigame 8 here, so its count is read as 0: the box shows and the
    // opening is stored as 1.
    addIntro(8);
    EXPECT_NE(intro->getHelpBox(), nullptr);
    EXPECT_EQ(openings(8), 1);
}

TEST_F(Intro, TheBoxHasTheHeadingTheDescriptionAndGo) {
    addIntro(3);
    ASSERT_NE(intro->getHelpBox(), nullptr);
    EXPECT_EQ(intro->getBoxHeading()->getString(), "HOW TO PLAY");
    EXPECT_EQ(intro->getBoxDescription()->getString(), "How this game is played.");
    EXPECT_EQ(intro->getGoButton()->getLabel()->getString(), "GO!");
    EXPECT_EQ(intro->getGoButton()->getKind(), 1);
    EXPECT_FLOAT_EQ(intro->getGoButton()->getPositionY(), win.height / 2 - 120);
    EXPECT_FLOAT_EQ(intro->getHelpBox()->getPositionX(), win.width / 2);
    EXPECT_EQ(intro->getBoxHeading()->getParent(), intro->getHelpBox());
    // The heading is a child of the box, so this height is measured inside the box and not on the
    // screen.
    EXPECT_FLOAT_EQ(intro->getBoxHeading()->getPositionY(), 310);
    EXPECT_FLOAT_EQ(intro->getBoxDescription()->getPositionY(), 200);
}

TEST_F(Intro, GoStartsTheCountdownThatCallsBackOnceAfterThreePointNineSeconds) {
    addIntro(2);
    h.step();
    h.tap(intro->getGoButton());
    EXPECT_TRUE(intro->isCountingDown());
    EXPECT_FALSE(intro->getBoxMenu()->isEnabled());
    EXPECT_EQ(timesPlayed("sfx_game.mp3"), 1);
    Label* label = intro->getCountdownLabel();
    // The intro leaves its parent when the countdown ends; this reference keeps it alive for the
    // checks made after that.
    RefPtr<LoadingAnim> keep(intro);

    // Each step appears over 0.2 s, then fades over 0.7 s; the first waits 0.3 s.
    struct Step {
        double at;
        const char* text;
    };
    double now = 0;
    // A step takes 0.9 s, so the steps begin at 0.3, 1.2, 2.1 and 3.0 s and are fully shown 0.2 s
    // later. The samples lie 0.05 s after that, at 0.55, 1.45, 2.35 and 3.25 s, when the fade has
    // barely begun.
    for (const Step s : {Step{0.55, "3"}, Step{1.45, "2"}, Step{2.35, "1"}, Step{3.25, "GO!"}}) {
        fastForward(s.at - now);
        now = s.at;
        EXPECT_EQ(label->getString(), s.text) << s.at;
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << s.at;
        EXPECT_GT(label->getOpacity(), 200) << s.at;
    }
    EXPECT_EQ(intro->getHelpBox()->getOpacity(), 0) << "the box faded away";
    // GO! has faded at 0.3 + 4 * 0.9 = 3.9 s. The checks at 3.85 and 3.95 s enclose that moment.
    fastForward(3.85 - now);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(intro->isAnimRunning());
    fastForward(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro->isAnimRunning());
    EXPECT_EQ(intro->getParent(), nullptr) << "the intro removed itself";
    fastForward(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Intro, GoRefusedByTheDebounceDoesNothing) {
    addIntro(1);
    h.step();
    utils->clickDelayer(); // a press was just accepted
    // Called directly and without freshPress, so the refusal has to come from startAnim itself.
    intro->startAnim();
    EXPECT_FALSE(intro->isCountingDown());
    EXPECT_EQ(timesPlayed("sfx_game.mp3"), 0);
    EXPECT_TRUE(intro->getBoxMenu()->isEnabled());
}

TEST_F(Intro, TheBoxKeepsTapsFromTheGameBelowUntilGo) {
    int tapped = 0;
    Menu* gameMenu = Menu::create();
    gameMenu->setPosition(0, 0);
    MenuItemSprite* piece = MenuItemSprite::create(ColorLayer::create({200, 0, 0, 255}, {80, 80}), nullptr,
                                                   nullptr, [&](Node*) { ++tapped; });
    piece->setPosition(60, 60); // clear of the GO button
    gameMenu->addChild(piece);
    base->addChild(gameMenu);
    addIntro(4);
    h.step();
    h.tap(piece);
    EXPECT_EQ(tapped, 0);
    // Clears the debounce, so that GO cannot be refused for following the previous tap too
    // closely.
    freshPress();
    h.tap(intro->getGoButton());
    freshPress();
    h.tap(piece);
    EXPECT_EQ(tapped, 1) << "the countdown does not block the game";
}

TEST_F(Intro, WithoutTheBoxTheCountdownRunsAsSoonAsTheSceneRuns) {
    setOpenings(MinigameScene::kMemory, LoadingAnim::kBoxedOpenings);
    Scene* scene = MemoryScene::createScene(MinigameScene::kMemory, 1, nullptr);
    // The scene is not on the director's stack yet, so the test holds a reference while frames
    // pass.
    RefPtr<Scene> keep(scene);
    auto* memory = dynamic_cast<MemoryScene*>(scene->getChildren().front());
    // Thirty frames are half a second, longer than the 0.3 s wait before the first number, so a
    // countdown that was already running would show in the label's opacity.
    h.step(30); // not yet on the stack: nothing moves
    ASSERT_NE(memory->getIntro(), nullptr);
    EXPECT_EQ(memory->getIntro()->getCountdownLabel()->getOpacity(), 0);
    open(scene);
    EXPECT_EQ(timesPlayed("sfx_game.mp3"), 1);
    fastForward(LoadingAnim::kCountdownTime - 0.1);
    EXPECT_NE(memory->getIntro(), nullptr);
    fastForward(0.15);
    EXPECT_EQ(memory->getIntro(), nullptr);
}
