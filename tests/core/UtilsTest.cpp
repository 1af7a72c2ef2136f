// The services object: press debounce, random numbers, clocks, settings-gated audio, labels in the
// language font, menu atlases and the debug line.
#include "core/SettingsKeys.hpp"
#include "engine/base/Clock.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "tests/core/CoreFixture.hpp"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

using engine::AudioCall;
using engine::AudioOp;

namespace {

// Sets each of the five fields, so an argument left out still counts in the comparison: an
// expected entry built from the operation alone stands for an empty file, no loop, id 0 and volume
// 0.
AudioCall call(AudioOp op, std::string file = {}, bool loop = false, unsigned id = 0, float volume = 0.0f) {
    AudioCall c;
    c.op = op;
    c.file = std::move(file);
    c.loop = loop;
    c.id = id;
    c.volume = volume;
    return c;
}

} // namespace

namespace {

// pressAt and accepted run in parallel, one answer per press; an accepted list shorter than
// pressAt would be read past its end.
struct DebounceCase {
    const char* name;
    std::vector<double> pressAt; // seconds after the first press
    std::vector<bool> accepted;  // clickDelayer's answer to each press
    // The default -1 equals no press index, so such a case runs without a reset.
    int resetBefore = -1;        // press before which the last press time is set to 0
};

} // namespace

using UtilsTest = CoreTest;

TEST_F(UtilsTest, DebounceAcceptsOnlyPressesMoreThanATenthOfASecondAfterTheLastAcceptedOne) {
    // In the burst the window counts from accepted presses: 0.11 is 0.11 s after 0 and is taken,
    // 0.2 is only 0.09 s after that and is dropped, 0.22 is 0.11 s after it and is taken.
    const DebounceCase cases[] = {
        {"second press 0.05 s later is dropped, third at 0.12 s is taken",
         {0, 0.05, 0.12},
         {true, false, true}},
        {"exactly 0.1 s later is still inside the window", {0, 0.1}, {true, false}},
        {"one microsecond (the clock's resolution) past 0.1 s is taken", {0, 0.100001}, {true, true}},
        {"a dropped press does not extend the window", {0, 0.08, 0.15}, {true, false, true}},
        {"a burst keeps only one press per window",
         {0, 0.03, 0.06, 0.09, 0.11, 0.2, 0.22},
         {true, false, false, false, true, false, true}},
        {"resetting the last press time accepts the next press at once",
         {0, 0.01, 0.02},
         {true, true, false},
         1},
    };
    // Far from zero, so the first press lies well beyond the window of a last press time of 0.
    // Doubles here are about 2.4e-7 s apart, still fine enough to tell 0.100001 s from 0.1 s.
    const double start = 1.7e9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again at the same time. With the last press time of the case before,
        // its first press would seem to come too early and be dropped, so the object is renewed
        // and fetched again.
        Utils::purgeSharedUtils();
        Utils* u = utils();
        for (size_t i = 0; i < c.pressAt.size(); ++i) {
            // The cast keeps the comparison signed; compared as size_t, -1 would turn into the
            // largest index.
            if (static_cast<int>(i) == c.resetBefore) {
                u->lastPressTime = 0;
            }
            engine::Clock::useVirtual(start + c.pressAt[i]);
            EXPECT_EQ(u->clickDelayer(), c.accepted[i]) << "press " << i;
        }
    }
}

TEST_F(UtilsTest, DebounceOfAFreshObjectAcceptsTheFirstPress) {
    engine::Clock::useVirtual(0.05);
    EXPECT_DOUBLE_EQ(utils()->lastPressTime, 0.0);
    // The last press time is still 0 and 0.05 - 0 is below a tenth of a second, so even a first
    // press is dropped when the clock itself stands this close to zero.
    EXPECT_FALSE(utils()->clickDelayer()) << "0.05 s after the epoch is inside the first window";
    engine::Clock::useVirtual(1.7e9);
    EXPECT_TRUE(utils()->clickDelayer());
    EXPECT_DOUBLE_EQ(utils()->lastPressTime, 1.7e9);
}

TEST_F(UtilsTest, DebounceWindowIsTheSinglePrecisionTenthWidenedToDouble) {
    // 0.1f is 0.10000000149011612: a press 0.100000001 s after the last one is still inside it, which
    // the double 0.1 would not be.
    engine::Clock::useVirtual(1000.0);
    // Worked out near 1000, where doubles are about 1e-13 s apart. At the 1.7e9 of the other tests
    // the nanosecond between the two presses would be lost in rounding.
    utils()->lastPressTime = 1000.0 - 0.100000001;
    EXPECT_FALSE(utils()->clickDelayer());
    utils()->lastPressTime = 1000.0 - 0.100000002;
    EXPECT_TRUE(utils()->clickDelayer());
}

TEST_F(UtilsTest, RandValMapsTheRawDrawIntoTheInclusiveRange) {
    struct Case {
        int low, high;
        uint32_t draw;
        int expected;
    };
    // The result is low plus the draw modulo the size of the range, both ends included: for 0..1 a
    // draw of 3 gives 3 mod 2 = 1. The range INT_MIN..INT_MAX holds 2^32 values, a size that wraps
    // to 0 in 32 bits, so it cannot go through a 32-bit modulo.
    const Case cases[] = {
        {0, 0, 0xFFFFFFFFu, 0},
        {0, 1, 3, 1},
        {0, 1, 4, 0},
        {5, 10, 0xFFFFFFFFu, 8}, // 4294967295 mod 6 = 3
        {-3, 3, 10, 0},          // -3 + 10 mod 7
        {-10, -5, 0, -10},
        {1, 6, 5, 6},
        {INT_MIN, INT_MAX, 7, INT_MIN + 7}, // the whole range: the draw itself
        {0, INT_MAX, 0x80000000u, 0},
    };
    for (const auto& c : cases) {
        harness->scriptRandom({c.draw});
        EXPECT_EQ(Utils::randVal(c.low, c.high), c.expected) << c.low << ".." << c.high << " draw " << c.draw;
    }
}

TEST_F(UtilsTest, RandValFromTheSystemSourceStaysInBoundsAndReachesBothEnds) {
    engine::Random::useSystem();
    // Real draws differ from run to run, so just the bounds and the reaching of both ends are
    // checked. For a fair 1..6 the chance of missing one end in 2000 draws is (5/6)^2000,
    // practically zero. In 7..7 a single draw sets both flags.
    for (auto [low, high] : {std::pair{0, 1}, std::pair{1, 6}, std::pair{-2, 2}, std::pair{7, 7}}) {
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = Utils::randVal(low, high);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sawLow |= v == low;
            sawHigh |= v == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << low << ".." << high;
    }
}

TEST_F(UtilsTest, ClocksFollowTheEngineClock) {
    engine::Clock::useVirtual(1234567890.123456);
    EXPECT_DOUBLE_EQ(Utils::hiresTime(), 1234567890.123456);

    // 2000-01-01 00:00 is 946684800 s after 1970 in UTC, an hour earlier in Central Europe (UTC+1).
    struct Case {
        const char* tz;
        double now;
        int32_t expected;
    };
    const char* oldTz = std::getenv("TZ");
    // Copied now, because the setenv calls below may invalidate the text getenv points to.
    const std::string savedTz = oldTz ? oldTz : "";
    // POSIX writes the offset with the sign turned round, so CET-1 is one hour ahead of UTC. At
    // 946684800 the local clock there already reads 01:00, hence 3600. The first case also shows
    // that the fraction .75 is cut off.
    const Case cases[] = {
        {"UTC0", 946684800.0 + 12345.75, 12345},
        {"CET-1", 946684800.0, 3600},
        {"UTC0", 946684800.0 - 10, -10},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read the changed TZ before the local time is asked for.
        tzset();
        engine::Clock::useVirtual(c.now);
        // EXPECT lets the loop go on after a mismatch; an ASSERT would leave the test before TZ is
        // put back.
        EXPECT_EQ(Utils::lowresTime(), c.expected) << c.tz << " " << c.now;
    }
    // The pointer serves here just to tell whether TZ was set at all; its text comes from the
    // copy.
    if (oldTz) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(UtilsTest, MusicIsGatedByTheSettingReadAtEachCall) {
    EXPECT_TRUE(utils()->playMusic("music_menu1.mp3", true));
    EXPECT_EQ(
        engine::Audio::recordedCalls(),
        (std::vector<AudioCall>{call(AudioOp::StopMusic), call(AudioOp::PlayMusic, "music_menu1.mp3", true),
                                call(AudioOp::SetMusicVolume, {}, false, 0, 0.3f)}));

    engine::Audio::clearRecordedCalls();
    // Changed on the same services object, without renewing it, so the next call has to read the
    // setting afresh.
    settings().setBool(SettingsKeys::kMusic, false);
    EXPECT_FALSE(utils()->playMusic("music_menu2.mp3", false));
    EXPECT_TRUE(engine::Audio::recordedCalls().empty()) << "the music already playing is left alone";
    EXPECT_TRUE(engine::Audio::isMusicPlaying());

    // Stopping is not gated by the setting, and what reaches the engine is a pause, not a stop.
    EXPECT_TRUE(utils()->stopMusic());
    EXPECT_EQ(engine::Audio::recordedCalls(), (std::vector<AudioCall>{call(AudioOp::PauseMusic)}));
}

TEST_F(UtilsTest, EffectsAreGatedByTheSettingAndReturnTheEngineId) {
    const unsigned once = utils()->playSound("sfx_click.mp3");
    const unsigned looping = utils()->playSound("sfx_dice.mp3", true);
    EXPECT_NE(once, Utils::kNoSound);
    EXPECT_NE(looping, once);
    EXPECT_EQ(engine::Audio::recordedCalls(),
              (std::vector<AudioCall>{
                  {.op = AudioOp::PlayEffect, .file = "sfx_click.mp3", .id = once},
                  {.op = AudioOp::PlayEffect, .file = "sfx_dice.mp3", .loop = true, .id = looping}}));

    engine::Audio::clearRecordedCalls();
    settings().setBool(SettingsKeys::kSound, false);
    // 4294967295 is the largest 32-bit unsigned value, written out so that the number itself is
    // pinned and not just the constant's name.
    EXPECT_EQ(utils()->playSound("sfx_click.mp3"), 4294967295u);
    EXPECT_EQ(utils()->playSound("sfx_click.mp3", true), 4294967295u);
    // Goes through to the engine with sound off and with the id of no sound. It is the one
    // recorded call, since the two muted plays above left none.
    EXPECT_TRUE(utils()->stopSound(Utils::kNoSound));
    EXPECT_EQ(engine::Audio::recordedCalls(),
              (std::vector<AudioCall>{call(AudioOp::StopEffect, {}, false, Utils::kNoSound)}));

    settings().setBool(SettingsKeys::kSound, true);
    EXPECT_NE(utils()->playSound("sfx_click.mp3"), Utils::kNoSound) << "switching back on works at once";
}

TEST_F(UtilsTest, LabelsUseTheFontOfTheCurrentLanguage) {
    struct Case {
        const char* code;
        const char* font;
        bool systemFont;
    };
    const Case cases[] = {
        {"en", "fonts/Blogger_Sans-Bold.otf", false},   {"fr", "fonts/Blogger_Sans-Bold.otf", false},
        {"ru", "fonts/Blogger_Sans-Bold.otf", false},   {"hi", "fonts/NotoSans-Regular.ttf", false},
        {"ar", "fonts/NotoNaskhArabic-Bold.ttf", true},
    };
    for (const auto& c : cases) {
        // Set straight on the object; languageFont follows at the next call, with nothing to
        // reload.
        utils()->languageCode = c.code;
        EXPECT_EQ(utils()->languageFont(), c.font) << c.code;
        engine::Label* label = utils()->createWithTTF("Ab", utils()->languageFont(), 24, {200, 40},
                                                      engine::HAlign::Center, engine::VAlign::Bottom);
        EXPECT_EQ(label->isSystemFont(), c.systemFont) << c.code;
        // substr(6) drops "fonts/", so the label may report its font file under another folder.
        EXPECT_NE(label->getFontFile().find(std::string(c.font).substr(6)), std::string::npos)
            << c.code << ": " << label->getFontFile();
        EXPECT_EQ(label->getFontSize(), 24);
        EXPECT_EQ(label->getDimensions(), (engine::Size{200, 40}));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::HAlign::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::VAlign::Bottom);
    }
    EXPECT_EQ(engine::Label::fallbackFonts(),
              (std::vector<std::string>{"fonts/NotoSans-Regular.ttf", "fonts/NotoSansDevanagari-Regular.ttf",
                                        "fonts/NotoNaskhArabic-Regular.ttf"}));
}

TEST_F(UtilsTest, MenuAtlasesLoadOnceAndUnloadOnMode2) {
    engine::SpriteFrameCache::clear();
    utils()->updateTextures(1);
    const size_t loaded = engine::SpriteFrameCache::size();
    ASSERT_GT(loaded, 0u) << "the five menu atlases are built with the assets";
    EXPECT_EQ(utils()->atlasMode, 1);

    // Emptied behind the object's back: the cache staying empty after the repeated call proves
    // that nothing was loaded again.
    engine::SpriteFrameCache::clear();
    utils()->updateTextures(1);
    EXPECT_EQ(engine::SpriteFrameCache::size(), 0u) << "the mode in force does nothing";

    utils()->updateTextures(1);
    utils()->updateTextures(2);
    EXPECT_EQ(utils()->atlasMode, 2);
    // The mode has been 2 in between, so this counts as a change and loads the atlases again.
    utils()->updateTextures(1);
    EXPECT_EQ(engine::SpriteFrameCache::size(), loaded);
    utils()->updateTextures(2);
    EXPECT_EQ(engine::SpriteFrameCache::size(), 0u);

    utils()->updateTextures(7);
    EXPECT_EQ(utils()->atlasMode, 7) << "other modes are only recorded";
    EXPECT_EQ(engine::SpriteFrameCache::size(), 0u);
}

TEST_F(UtilsTest, DebugLineCarriesTheTimeAndIsCutAt2000Characters) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Debug) {
            lines.emplace_back(message);
        }
    });
    engine::Clock::useVirtual(1000.25);
    Utils::DebugFile("aaa interstitial message %d", 1);
    Utils::DebugFile("%s", std::string(3000, 'x').c_str());
    // The sink writes into the local lines by reference, so it has to go before the test ends.
    engine::setLogSink({});

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1000.250000> aaa interstitial message 1");
    // The cut applies to the formatted message: 1999 of its 3000 characters stay, and the time
    // prefix comes on top.
    EXPECT_EQ(lines[1], "1000.250000> " + std::string(1999, 'x'));
}

TEST_F(UtilsTest, FreshObjectHasZeroedStateAndTheStoredUsers) {
    // Written before the first call of utils() here, because the user list is expected to be
    // filled once the object exists. The count says 2 but the test stores just the record of user
    // 2; the single entry below shows that an id without a record is passed over.
    settings().setInt(SettingsKeys::kNumUsers, 2);
    settings().setString(SettingsKeys::userKey(2), "2|ANNA|112|3|1|");
    settings().flush();
    Utils* u = utils();
    EXPECT_EQ(u->languageCode, "");
    EXPECT_EQ(u->atlasMode, 0);
    EXPECT_EQ(u->chosenBoard, 0);
    EXPECT_EQ(u->roster, (std::array<int, 5>{}));
    EXPECT_EQ(u->lastPressTime, 0.0);
    ASSERT_EQ(u->users.size(), 1u);
    EXPECT_EQ(u->users[0].name, "ANNA");
    EXPECT_EQ(Utils::sharedUtils(), u);
}
