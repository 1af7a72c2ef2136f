// Start-up: the application object, the launch steps, the splash timeline, the hand-over to the menu
// with its music and start counter, and pausing in the background.
#include "core/GameLauncher.hpp"
#include "core/SettingsKeys.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/LogoScene.hpp"
#include "tests/core/CoreFixture.hpp"

#include <algorithm>
#include <filesystem>

using engine::AudioOp;

namespace {

// What the splash shows, child by child, at one moment.
struct Look {
    uint8_t opacity;
    bool visible;
};

} // namespace

// launch() runs the application's launch steps and picks out the splash's six children;
// advanceTo() then moves to a moment of the timeline. Tests compare what the children show, the
// recorded audio calls and the stored start count.
class SplashTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The launcher is not owned here. The pointer holds until endGameLauncher() or a second
        // startGameLauncher(), which destroys the object.
        launcher = &startGameLauncher(LogoScene::scene);
    }
    void TearDown() override {
        endGameLauncher();
        CoreTest::TearDown();
    }
    void launch() {
        ASSERT_TRUE(launcher->applicationDidFinishLaunching());
        logo = harness->find<LogoScene>();
        ASSERT_NE(logo, nullptr);
        // In draw order: the z-order 0 children as added, then the two of z-order 1.
        const auto& children = logo->getChildren();
        // The indexes below depend on this exact set and order of children. A child added to the
        // splash shifts them, so the count is checked before any is read.
        ASSERT_EQ(children.size(), 6u);
        background = children[0];
        studioLogo = children[1];
        black = children[2];
        loading = children[3];
        cover = children[4];
        licensorLogo = children[5];
    }
    // Frames until the given time since the splash was made.
    void advanceTo(double seconds) {
        // Works from the total since startFrame, so rounding does not add up over several calls:
        // going from 0.5 to 1.5 steps 90 - 30 = 60 frames. Rounding also keeps 3.7 * 60 at 222
        // despite floating-point error. Times must not go backwards within a test, or the step
        // count turns negative.
        harness->step(static_cast<int>(std::lround(seconds * 60.0)) - frames());
    }
    int frames() const { return static_cast<int>(engine::Director::instance().getFrameCount() - startFrame); }
    bool splashRunning() const { return harness->find<LogoScene>() != nullptr; }
    std::vector<std::string> played(AudioOp op) const {
        std::vector<std::string> files;
        for (const auto& c : engine::Audio::recordedCalls()) {
            if (c.op == op) {
                files.push_back(c.file);
            }
        }
        return files;
    }
    void expectLook(engine::Node* node, Look look, const char* what) {
        // A fade's value depends on the exact frame, so three steps out of 255 are allowed.
        // Visibility must match exactly.
        EXPECT_NEAR(node->getOpacity(), look.opacity, 3) << what;
        EXPECT_EQ(node->isVisible(), look.visible) << what;
    }

    GameLauncher* launcher = nullptr;
    LogoScene* logo = nullptr;
    // Borrowed from the logo scene and null until launch() has run. Read them only while the
    // splash is still running.
    engine::Node *background = nullptr, *studioLogo = nullptr, *black = nullptr, *loading = nullptr,
                 *cover = nullptr, *licensorLogo = nullptr;
    // Taken when the fixture is constructed, before SetUp. A test that resets the director or
    // starts another splash has to take it again, or advanceTo() counts from the wrong frame.
    uint64_t startFrame = engine::Director::instance().getFrameCount();
};

TEST_F(SplashTest, LaunchSetsUpTheLoopAndPreloadsTheEffectsInOrder) {
    const engine::ContextAttributes a = launcher->contextAttributes();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamples}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    // A value the launch must overwrite; otherwise an interval that was already 1/60 would pass
    // the check without being set.
    engine::Director::instance().setAnimationInterval(0.5);
    launch();
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(engine::Director::instance().isPaused());
    // Comparing whole vectors checks the order as well as the names, and an extra or repeated
    // preload fails too.
    EXPECT_EQ(played(AudioOp::PreloadEffect),
              (std::vector<std::string>{
                  "sfx_basket.mp3",      "sfx_card_flip.mp3", "sfx_dice.mp3",       "sfx_drop.mp3",
                  "sfx_game.mp3",        "sfx_memory.mp3",    "sfx_menu_close.mp3", "sfx_menu_open.mp3",
                  "sfx_push_button.mp3", "sfx_spikes.mp3",    "sfx_step1.mp3",      "sfx_step2.mp3",
                  "sfx_step3.mp3",       "sfx_step4.mp3",     "sfx_step5.mp3",      "sfx_trans_in.mp3",
                  "sfx_trans_out.mp3",   "sfx_voice_win.mp3", "sfx_whois.mp3",      "sfx_yes.mp3",
                  "sfx_no.mp3",          "sfx_click.mp3",     "sfx_launch.mp3",     "sfx_explosion.mp3",
                  "sfx_bonus.mp3"}));
    EXPECT_TRUE(played(AudioOp::PlayMusic).empty()) << "music starts with the menu";
}

TEST_F(SplashTest, TimelineShowsTheLogosThenTheLoadingPicture) {
    // Scripted before the launch so that the menu music is predictable: a draw of 1 leads to
    // music_menu1.mp3 at the end of this test.
    harness->scriptRandom({1});
    launch();
    struct Moment {
        double at;
        Look cover, licensor, background, studio, black, loading;
        bool whiteCorner; // the window's corner, away from the logos
    };
    // At 1.5 s the first white layer is halfway through its fade, 128 of 255. At 2.0 s it is gone,
    // yet the corner stays white because the second white layer behind it is still opaque. By 3.2
    // s that one has faded too and the black layer is visible, so the corner is no longer white.
    const Moment moments[] = {
        {0.5, {255, true}, {255, true}, {255, true}, {0, true}, {255, false}, {0, false}, true},
        {1.5, {128, true}, {0, true}, {255, true}, {0, true}, {255, false}, {0, false}, true},
        {2.0, {0, true}, {0, true}, {255, true}, {255, true}, {255, false}, {0, false}, true},
        {3.2, {0, true}, {0, true}, {0, true}, {0, true}, {255, true}, {255, true}, false},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.at);
        advanceTo(m.at);
        ASSERT_TRUE(splashRunning());
        expectLook(cover, m.cover, "first white layer");
        expectLook(licensorLogo, m.licensor, "licensor's logo");
        expectLook(background, m.background, "second white layer");
        expectLook(studioLogo, m.studio, "studio's logo");
        expectLook(black, m.black, "black layer");
        expectLook(loading, m.loading, "loading picture");
        // Comparing two booleans checks both directions: white where expected, and not white at
        // the last moment.
        EXPECT_EQ(harness->pixelAt(4, 4) == 0xFFFFFFFFu, m.whiteCorner);
    }
    harness->tapAt({480, 320});
    EXPECT_TRUE(splashRunning()) << "the splash has no touch handling";

    // One frame early, 221 instead of 222. Together with the checks at 3.7 s this pins the
    // hand-over to a single frame, and shows that the start is not counted before it.
    advanceTo(3.7 - 1.0 / 60.0);
    EXPECT_TRUE(splashRunning());
    EXPECT_EQ(settings().getInt(SettingsKeys::kStartupCount), 0);
    advanceTo(3.7);
    EXPECT_FALSE(splashRunning()) << "replaced at 3.7 s, without a transition";
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(engine::Director::instance().getSceneCount(), 1u);
    EXPECT_EQ(played(AudioOp::PlayMusic), std::vector<std::string>{"music_menu1.mp3"});
    EXPECT_EQ(settings().getInt(SettingsKeys::kStartupCount), 1);
}

// Calls GoToGame() on a new scene for each case, without playing the timeline. A draw of 0 gives
// the second track and 7 the first. With music switched off nothing plays, but the start is still
// counted.
TEST_F(SplashTest, MenuMusicFollowsTheDrawAndTheSettingWhileTheStartIsAlwaysCounted) {
    struct Case {
        uint32_t draw;
        bool music;
        int countBefore;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {0, true, 0, {"music_menu2.mp3"}},
        {7, true, 4, {"music_menu1.mp3"}},
        {1, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        settings().setBool(SettingsKeys::kMusic, c.music);
        settings().setInt(SettingsKeys::kStartupCount, c.countBefore);
        // Drops the calls of the previous case, whose music would otherwise appear in this one's
        // list.
        engine::Audio::clearRecordedCalls();
        harness->scriptRandom({c.draw});
        logo = LogoScene::create();
        logo->GoToGame();
        EXPECT_EQ(played(AudioOp::PlayMusic), c.played);
        EXPECT_EQ(settings().getInt(SettingsKeys::kStartupCount), c.countBefore + 1);
    }
    // Flushed: a reopened store has the count.
    settings().close();
    // The value is from the last case, which started at 0 and added one. Reading it after close()
    // shows that it reached the file and not just memory.
    EXPECT_EQ(settings().getInt(SettingsKeys::kStartupCount), 1);
}

TEST_F(SplashTest, LoadingLabelIsLocalizedInTheLanguageFont) {
    struct Case {
        int language;
        const char* text;
        bool systemFont;
    };
    const Case cases[] = {
        {0, "Loading ...", false}, {2, "Chargement...", false}, {12, "جارٍ التحميل...", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ForceLanguage(c.language);
        // Each language needs a splash built after ForceLanguage(), so the director is reset and
        // the scene is run directly, without the launcher. startFrame is then taken anew for
        // advanceTo().
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(LogoScene::scene());
        startFrame = engine::Director::instance().getFrameCount();
        advanceTo(3.05); // the loading picture has appeared
        const std::vector<engine::Label*> labels = harness->findAll<engine::Label>();
        ASSERT_EQ(labels.size(), 1u);
        engine::Label* label = labels[0];
        engine::Node* picture = label->getParent();
        // The cast gives null when the parent is not a sprite, so this fails if the label is
        // attached to the scene itself.
        EXPECT_NE(dynamic_cast<engine::Sprite*>(picture), nullptr) << "a child of the loading picture";
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->isSystemFont(), c.systemFont);
        EXPECT_EQ(label->getFontSize(), 30);
        EXPECT_EQ(label->getDimensions(), (engine::Size{500, 50}));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::HAlign::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::VAlign::Center);
        EXPECT_EQ(label->getOutlineWidth(), 2);
        // The position is relative to the picture: centred on its width, 100 above its lower edge.
        EXPECT_EQ(label->getPosition(), (engine::Vec2{picture->getContentSize().width / 2, 100}));
    }
}

TEST_F(SplashTest, TheFirstFrameWaitsForNeitherTheStoreCopyNorTheCaptionWhichFollowWhileItShows) {
    const std::string goodCopy = harness->dataDir() + "/" + engine::Settings::kFileName + ".good";
    launch();
    // A single frame, the first that the player sees. Work that reads or writes files must not
    // have delayed it.
    harness->step();
    EXPECT_FALSE(std::filesystem::exists(goodCopy)) << "the first frame waited for the copy of the store";
    EXPECT_EQ(harness->find<engine::Label>(), nullptr) << "the first frame waited for the caption's fonts";
    advanceTo(1.0);
    EXPECT_TRUE(std::filesystem::exists(goodCopy)) << "a store the users load cleanly from is the good copy";
    // Frame 174 is still without the caption and frame 183, at 3.05 s, has it, so it is made
    // between the two.
    advanceTo(2.9);
    EXPECT_EQ(harness->find<engine::Label>(), nullptr);
    advanceTo(3.05);
    EXPECT_NE(harness->find<engine::Label>(), nullptr) << "the loading picture shows without its caption";
}

TEST_F(SplashTest, BackgroundPausesTheSplashAndTheForegroundGoesOnWhereItStopped) {
    launch();
    advanceTo(1.0);
    engine::Audio::clearRecordedCalls();
    ASSERT_EQ(engine::Application::instance(), launcher);
    engine::Application::instance()->applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    const uint8_t coverBefore = cover->getOpacity();
    // Ten seconds' worth of frames, far beyond the 3.7 s at which a running splash hands over.
    // Neither the scene nor the fade may have moved.
    harness->step(600);
    EXPECT_TRUE(splashRunning());
    EXPECT_EQ(cover->getOpacity(), coverBefore);

    engine::Application::instance()->applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    std::vector<AudioOp> ops;
    for (const auto& c : engine::Audio::recordedCalls()) {
        ops.push_back(c.op);
    }
    // The list starts at the clear above, so it also shows that pausing and resuming make no other
    // audio calls, and that music comes before effects both times.
    EXPECT_EQ(ops, (std::vector<AudioOp>{AudioOp::PauseMusic, AudioOp::PauseAllEffects, AudioOp::ResumeMusic,
                                         AudioOp::ResumeAllEffects}));
    // One second had played before the pause, so 2.7 s or 162 frames remain. After 161 the splash
    // still runs and the next frame ends it: the paused time did not count.
    harness->step(2.7 * 60 - 1);
    EXPECT_TRUE(splashRunning());
    harness->step(1);
    EXPECT_FALSE(splashRunning());
}

TEST_F(SplashTest, ASecondStartReplacesTheApplicationObject) {
    engine::Audio::clearRecordedCalls();
    GameLauncher& second = startGameLauncher(LogoScene::scene);
    // The old pointer refers to a destroyed object from here on.
    launcher = &second;
    EXPECT_EQ(engine::Application::instance(), &second);
    const auto& calls = engine::Audio::recordedCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == AudioOp::End; }),
              1)
        << "the first one was destroyed, ending the audio";
    // TearDown calls this once more, then with no application left to end.
    endGameLauncher();
    EXPECT_EQ(engine::Application::instance(), nullptr);
}

// Changes the window to 2400 by 1080, wider than the usual shape. The design height stays 640, so
// the design width is 2400 * 640 / 1080 = 1422.2, expected as 1423, the next whole unit.
class WideSplashTest : public SplashTest {
protected:
    int width() const override { return 2400; }
    int height() const override { return 1080; }
};

TEST_F(WideSplashTest, ElementsAreCentredInTheWiderDesignSize) {
    launch();
    EXPECT_EQ(engine::Director::instance().getWinSize(), (engine::Size{1423, 640}));
    // Layers have to fill the whole design size, or a strip at the side would stay uncovered.
    // Pictures keep their size and sit at the middle, 1423 / 2 = 711.5 and 640 / 2 = 320.
    for (engine::Node* layer : {cover, background, black}) {
        EXPECT_EQ(layer->getContentSize(), (engine::Size{1423, 640}));
    }
    for (engine::Node* picture : {licensorLogo, studioLogo, loading}) {
        EXPECT_EQ(picture->getPosition(), (engine::Vec2{711.5f, 320}));
    }
}
