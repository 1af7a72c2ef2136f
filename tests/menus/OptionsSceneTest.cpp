// The options: sound and music switches, the language cycle with its page rebuilt in the new
// language, and the way back.
#include "menus/OptionsScene.hpp"
#include "core/Languages.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "tests/menus/MenuScenesFixture.hpp"
#include "ui/GameButton.hpp"

using namespace engine;

namespace {

// Drives the options page over an empty scene, so that going back has somewhere to land, and reads
// the outcome from the stored settings, the visible buttons and the recorded audio calls. Each
// switch is a pair of buttons in one place, of which the one naming the present state is visible;
// pressing it stores the opposite and shows its partner. A language press builds the page anew
// within the same scene, so options stays valid while the buttons must be fetched again after it.
struct Options : kqtest::MenuScenesTest {
    OptionsScene* options = nullptr;

    // Can be called repeatedly within a test: run resets the director, which frees the previous
    // page, and options is looked up afresh. A page reads its settings while it is built, so they
    // have to be stored before this call.
    void open() {
        run(Scene::create);
        push(OptionsScene::scene());
        options = h.find<OptionsScene>();
        ASSERT_NE(options, nullptr);
        h.advance(1.3); // every button has arrived
    }
    // The fallback -1 keeps "nothing stored" apart from English, whose index is 0.
    int language() const { return settings().getInt(SettingsKeys::kLanguage, -1); }
};

TEST_F(Options, ButtonsSlideInAndTheMenuShowsAfterHalfASecond) {
    run(Scene::create);
    // Done by hand instead of through open, which would wait until the slides are over; the checks
    // that follow need the very first moment.
    push(OptionsScene::scene());
    options = h.find<OptionsScene>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->getMenu()->isVisible());
    EXPECT_EQ(options->getMenu()->getLocalZOrder(), 1);
    // The button starts exactly one window width to the right of its place: 1.7 widths here, 0.7
    // once it has arrived.
    EXPECT_EQ(options->getLanguageButton()->getPosition(), (Vec2{1.7f * win.width, win.height - 300}));
    EXPECT_EQ(options->getCredits()->getOpacity(), 0);
    // Just past the half second after which the menu becomes visible.
    h.advance(0.55);
    EXPECT_TRUE(options->getMenu()->isVisible());
    h.advance(0.8);
    EXPECT_EQ(options->getSoundOnButton()->getPosition(), (Vec2{0.7f * win.width, win.height - 200}));
    EXPECT_EQ(options->getMusicOnButton()->getPosition(), (Vec2{0.3f * win.width, win.height - 250}));
    EXPECT_EQ(options->getLanguageButton()->getPosition(), (Vec2{0.7f * win.width, win.height - 300}));
    EXPECT_EQ(options->getCredits()->getOpacity(), 255);
    EXPECT_EQ(options->getTitle()->getString(), "OPTIONS");
    EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), "English");
    EXPECT_EQ(options->getLanguageButton()->getKind(), 1);
    EXPECT_EQ(options->getSoundOnButton()->getKind(), 3);
    EXPECT_EQ(options->getSoundOffButton()->getKind(), 4);
}

TEST_F(Options, TheSwitchesShowTheStoredStates) {
    const std::pair<bool, bool> cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // For example, {false, true} must show the sound-off button and the music-on button, with both
    // partners hidden.
    for (const auto& [sound, music] : cases) {
        SCOPED_TRACE(testing::Message() << sound << music);
        settings().setBool(SettingsKeys::kSound, sound);
        settings().setBool(SettingsKeys::kMusic, music);
        open();
        EXPECT_EQ(options->getSoundOnButton()->isVisible(), sound);
        EXPECT_EQ(options->getSoundOffButton()->isVisible(), !sound);
        EXPECT_EQ(options->getMusicOnButton()->isVisible(), music);
        EXPECT_EQ(options->getMusicOffButton()->isVisible(), !music);
    }
}

TEST_F(Options, TheCalmMotionSwitchIsStoredAndShortensTheSlides) {
    open();
    h.advance(0.2); // the last switch comes in last
    EXPECT_EQ(options->getCalmOffButton()->getPosition(), (Vec2{0.3f * win.width, win.height - 350}));
    EXPECT_TRUE(options->getCalmOffButton()->isVisible());
    EXPECT_FALSE(options->getCalmOnButton()->isVisible());
    EXPECT_EQ(options->getCalmOffButton()->getLabel()->getString(), "Calm motion OFF");
    tapNow(options->getCalmOffButton());
    // The fallback is the opposite of the expected value, so the check fails if nothing was
    // stored.
    EXPECT_TRUE(settings().getBool(SettingsKeys::kCalmMotion, false));
    EXPECT_TRUE(options->getCalmOnButton()->isVisible());
    EXPECT_TRUE(Director::instance().isCalmMotion());
    // The next screen slides in in a third of the time.
    Director::instance().pushScene(Scene::create(), Transition::slideFromRight(0.5f));
    h.step();
    // The slide of 0.5 seconds takes about 0.17 with calm motion, so it is over after 0.2; at full
    // length it would still be running.
    h.advance(0.2);
    EXPECT_FALSE(Director::instance().isInTransition());
}

TEST_F(Options, NinePressesCycleThroughTheLanguagesBackToEnglish) {
    ForceLanguage(kLanguageEnglish);
    open();
    struct Step {
        int index;
        const char* name; // the language's own name on the button
    };
    // The order of the cycle, starting with the language after English. The indices have gaps and
    // do not rise steadily: 7 follows 11.
    const Step steps[] = {{2, "Français"}, {3, "Italiano"}, {4, "Deutsch"}, {5, "Español"}, {11, "Português"},
                          {7, "Русский"},  {12, "العربية"}, {20, "हिन्दी"},  {0, "English"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared in each round, so that the single push sound counted below belongs to this
        // press.
        Audio::clearRecordedCalls();
        tapNow(options->getLanguageButton());
        EXPECT_EQ(language(), s.index);
        EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);
        // The page is new, in the new language and the new font, where the old one stood.
        EXPECT_TRUE(options->getMenu()->isVisible());
        // Checked without letting time pass: a rebuilt page stands in place at once, whereas a
        // newly opened one slides in.
        EXPECT_EQ(options->getLanguageButton()->getPosition(), (Vec2{0.7f * win.width, win.height - 300}));
        EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), s.name);
        EXPECT_EQ(options->getTitle()->getString(), LocalizedString("0104", ""));
        // Compares two truths, so it works both ways: Arabic must use the Naskh or the system
        // font, and no other language may.
        EXPECT_EQ(options->getTitle()->getFontFile().find("Naskh") != std::string::npos ||
                      options->getTitle()->isSystemFont(),
                  s.index == kLanguageArabic);
        ASSERT_NE(ToastAlert::getInstance(), nullptr);
        EXPECT_EQ(ToastAlert::getInstance()->getTextLabel()->isSystemFont(), s.index == kLanguageArabic)
            << "the toast was made again in the new font";
    }
}

// Pressed by the keys, a switch shows its other state and the language button is made again, each
// in the same place: the focus stays there, so the next Enter presses the same button again.
TEST_F(Options, ByKeysTheFocusStaysOnThePressedButton) {
    ForceLanguage(kLanguageEnglish);
    open();
    h.pressKey(SDLK_TAB); // the ring shows
    // Holds getters, not buttons, because the language button is a new object after each press and
    // a stored pointer would go stale.
    struct Case {
        const char* name;
        GameButton* (OptionsScene::*button)() const;
        GameButton* (OptionsScene::*after)() const;
    };
    const Case cases[] = {
        {"audio", &OptionsScene::getSoundOnButton, &OptionsScene::getSoundOffButton},
        {"music", &OptionsScene::getMusicOnButton, &OptionsScene::getMusicOffButton},
        {"calm motion", &OptionsScene::getCalmOffButton, &OptionsScene::getCalmOnButton},
        {"language", &OptionsScene::getLanguageButton, &OptionsScene::getLanguageButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the focus straight on the button, so the test does not depend on the order in which
        // Tab visits them.
        Focus::setCurrent((options->*c.button)());
        ASSERT_EQ(Focus::current(), (options->*c.button)());
        const int languageBefore = language();
        const bool musicBefore = settings().getBool(SettingsKeys::kMusic, true);
        // Hardly any time passes between the two Enters; without this the click debounce would
        // swallow a press.
        freshPress();
        h.pressKey(SDLK_RETURN);
        h.step();
        EXPECT_EQ(Focus::current(), (options->*c.after)());
        EXPECT_TRUE(Focus::isRingVisible());
        freshPress();
        h.pressKey(SDLK_RETURN);
        h.step();
        // A switch is back at its first button now. For the language this is the newest button in
        // the same place.
        EXPECT_EQ(Focus::current(), (options->*c.button)()) << "the second Enter pressed it back";
        // Two presses of one switch put it back; nothing else changed on the way.
        EXPECT_EQ(settings().getBool(SettingsKeys::kMusic, true), musicBefore);
        if (c.button == &OptionsScene::getLanguageButton) {
            // The language does not go back but moves on twice: from English (0) over French (2)
            // to Italian (3).
            EXPECT_EQ(language(), OptionsScene::nextLanguage(OptionsScene::nextLanguage(languageBefore)));
        } else {
            EXPECT_EQ(language(), languageBefore);
        }
    }
}

TEST_F(Options, AnyIndexOutsideTheCycleStepsToEnglish) {
    // Covers a missing setting (-1), gaps between the languages of the cycle, and an index past
    // its end.
    for (int index : {-1, 1, 6, 9, 19, 21}) {
        EXPECT_EQ(OptionsScene::nextLanguage(index), kLanguageEnglish) << index;
    }
    // Hindi is in the cycle, as its last language, and so wraps round to English.
    EXPECT_EQ(OptionsScene::nextLanguage(kLanguageHindi), kLanguageEnglish);
}

TEST_F(Options, TheMusicSwitchPausesAtOnceAndStartsTheFirstMenuTheme) {
    open();
    // A tune from a match is playing first, so that the restart below proves the menu theme is
    // chosen and the old tune is not simply resumed.
    Audio::playMusic("music_game2.mp3");
    Audio::clearRecordedCalls();
    // The visible button names the present state, so pressing the "on" button switches the music
    // off.
    tapNow(options->getMusicOnButton());
    EXPECT_FALSE(settings().getBool(SettingsKeys::kMusic, true));
    EXPECT_EQ(played(AudioOp::PauseMusic).size(), 1u);
    EXPECT_TRUE(played(AudioOp::PlayMusic).empty());
    EXPECT_FALSE(options->getMusicOnButton()->isVisible());
    EXPECT_TRUE(options->getMusicOffButton()->isVisible());
    Audio::clearRecordedCalls();
    tapNow(options->getMusicOffButton());
    // The fallback is false here and true above, so neither check can pass on a missing setting.
    EXPECT_TRUE(settings().getBool(SettingsKeys::kMusic, false));
    EXPECT_EQ(played(AudioOp::PlayMusic), std::vector<std::string>{"music_menu1.mp3"});
    EXPECT_TRUE(options->getMusicOnButton()->isVisible());
}

TEST_F(Options, SoundOffMakesTheNextPressSilent) {
    open();
    tapNow(options->getSoundOnButton());
    EXPECT_FALSE(settings().getBool(SettingsKeys::kSound, true));
    EXPECT_TRUE(options->getSoundOffButton()->isVisible());
    // Drops what the switch itself may have played; only the press that follows is to be silent.
    Audio::clearRecordedCalls();
    tapNow(options->getLanguageButton());
    EXPECT_EQ(played(AudioOp::PlayEffect).size(), 0u);
    // The language press has rebuilt the page, so the sound button is fetched from the new one.
    h.advance(1.3);
    tapNow(options->getSoundOffButton());
    // Leaves only the back button's sound to count, which shows that effects are heard again.
    Audio::clearRecordedCalls();
    tapNow(options->getBackButton());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}

TEST_F(Options, BackAndTheBackKeyPopTheOptions) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key);
        open();
        freshPress();
        if (key) {
            h.pressBack();
        } else {
            h.tap(options->getBackButton());
        }
        h.step();
        // What remains is the empty scene that open put beneath the options.
        EXPECT_EQ(sceneCount(), 1u);
        EXPECT_EQ(h.find<OptionsScene>(), nullptr);
    }
}

// A device whose language has no texts of its own.
struct DutchDevice : Options {
    // SetUp asks for this through the virtual call before it makes Utils, so the device is Dutch
    // from the start.
    const char* deviceLanguage() const override { return "nl"; }
};

TEST_F(DutchDevice, ShowsEnglishAndTheFirstPressStoresEnglish) {
    open();
    // The stored index is Dutch although the page reads English: the setting keeps the device's
    // language, and only the texts fall back.
    EXPECT_EQ(language(), kLanguageDutch);
    EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), "English");
    // Dutch is outside the cycle, so the first press leads to English and the label reads the same
    // before and after. Only a different button object can show that the page was made again.
    const GameButton* before = options->getLanguageButton();
    tapNow(options->getLanguageButton());
    EXPECT_EQ(language(), kLanguageEnglish);
    EXPECT_NE(options->getLanguageButton(), before) << "the page was rebuilt";
    h.advance(1.3);
    EXPECT_EQ(options->getLanguageButton()->getLabel()->getString(), "English");
    // English is now stored and belongs to the cycle, so this press goes on to French as usual.
    tapNow(options->getLanguageButton());
    EXPECT_EQ(language(), kLanguageFrench);
}

} // namespace
