/*
 * Holds the one shared Utils object and carries out its engine-facing work. sharedUtils creates
 * the object on demand and loads the users into it. Playing music or a sound first reads the
 * matching setting, while labels and fonts depend on languageCode. hiresTime is the common time
 * source: the press debounce, the seconds since 2000 and the debug line are computed from it.
 */
#include "core/Utils.hpp"

#include "core/ArtCatalog.hpp"
#include "core/SettingsKeys.hpp"
#include "engine/base/Clock.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/Settings.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// The static lives inside a function, so it is constructed on first use and does not depend on the
// order in which other files initialize their globals. It owns the object and deletes it at
// program exit.
std::unique_ptr<Utils>& instanceSlot() {
    static std::unique_ptr<Utils> utils;
    return utils;
}

// Every atlas; its picture is loaded when a screen first asks for one of its frames.
constexpr const char* kMenuAtlases[] = {"menu-0.plist",  "menu-1.plist", "menu-2.plist",  "menu-3.plist",
                                        "menu-4.plist",  "menu-5.plist", "menu-6.plist",  "menu-7.plist",
                                        "menu-8.plist",  "menu-9.plist", "menu-10.plist", "menu-11.plist",
                                        "menu-12.plist", "menu-13.plist"};
// The atlases of the main menu (interface, scenery, cast), decoded ahead side by side while it is
// being made.
constexpr std::string_view kMainMenuAtlases[] = {"menu-0.plist", "menu-1.plist", "menu-3.plist"};

// The debounce window: the single-precision 0.1 widened to double (0.10000000149011612 s).
constexpr double kClickWindow = static_cast<double>(0.1f);

} // namespace

Utils::Utils() {
    // No single bundled font covers Latin, Devanagari and Arabic; labels fall back through these.
    engine::Label::setFallbackFonts({"fonts/NotoSans-Regular.ttf", "fonts/NotoSansDevanagari-Regular.ttf",
                                     "fonts/NotoNaskhArabic-Regular.ttf"});
}

Utils* Utils::sharedUtils() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The slot is filled before loadUsers runs, so a sharedUtils() call made while loading
        // finds this object instead of creating a second one.
        slot.reset(new Utils());
        slot->loadUsers();
    }
    return slot.get();
}

// Pointers obtained earlier from sharedUtils(), and User pointers into its list, dangle after this
// call, so fetch them again.
void Utils::purgeSharedUtils() {
    instanceSlot().reset();
}

std::string Utils::languageFont() const {
    // The code is compared as a whole: "ar" selects the Arabic font, but a regional form such as
    // "ar-EG" would fall through to the default.
    if (languageCode == "ar") {
        return kArabicFont;
    }
    if (languageCode == "hi") {
        return kHindiFont;
    }
    return kDefaultFont;
}

engine::Label* Utils::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                    engine::Size box, engine::HAlign h, engine::VAlign v) {
    if (languageCode == "ar") {
        return engine::Label::createWithSystemFont(text, fontFile, size, box, h, v);
    }
    return engine::Label::createWithTTF(text, fontFile, size, box, h, v);
}

void Utils::updateTextures(int mode) {
    // Only a change of mode does work: the sequence 1, 1, 2, 1 adds the atlases, does nothing,
    // removes them and adds them again. As atlasMode starts at 0, a first call with 0 also does
    // nothing.
    if (mode == atlasMode) {
        return;
    }
    atlasMode = mode;
    if (mode == 1) {
        engine::SpriteFrameCache::addAtlases({std::begin(kMenuAtlases), std::end(kMenuAtlases)});
        engine::SpriteFrameCache::prefetchAtlases({std::begin(kMainMenuAtlases), std::end(kMainMenuAtlases)});
    } else if (mode == 2) {
        for (const char* atlas : kMenuAtlases) {
            engine::SpriteFrameCache::removeAtlas(atlas);
        }
    }
}

void Utils::prefetchMinigamePictures(int index) {
    // A minigame's show logo lies in the atlas of its own pictures.
    if (index >= 0 && index < static_cast<int>(kq::art::kMinigameLogos.size())) {
        engine::SpriteFrameCache::prefetchFrames({kq::art::kMinigameLogos[static_cast<size_t>(index)]});
    }
}

bool Utils::playMusic(const std::string& file, bool loop) {
    if (!engine::Settings::instance().getBool(SettingsKeys::kMusic, SettingsKeys::kMusicDefault)) {
        return false;
    }
    engine::Audio::stopMusic();
    engine::Audio::playMusic(file, loop);
    engine::Audio::setMusicVolume(0.3f);
    return true;
}

unsigned Utils::playSound(const std::string& file) {
    return playSound(file, false);
}

unsigned Utils::playSound(const std::string& file, bool loop) {
    if (!engine::Settings::instance().getBool(SettingsKeys::kSound, SettingsKeys::kSoundDefault)) {
        return kNoSound;
    }
    return engine::Audio::playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

bool Utils::stopMusic() {
    engine::Audio::pauseMusic();
    return true;
}

bool Utils::stopSound(unsigned id) {
    engine::Audio::stopEffect(id);
    return true;
}

int Utils::randVal(int low, int high) {
    const uint32_t r = engine::Random::next();
    // Unsigned arithmetic wraps where a signed high - low could overflow. For -5..5 the span is
    // 11; a draw of 25 gives offset 25 % 11 = 3, and adding it to low wraps back to -2.
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    // The whole 32-bit range has a span of 0 in 32 bits: every draw is already in range.
    const uint32_t offset = span == 0 ? r : r % span;
    return static_cast<int>(static_cast<uint32_t>(low) + offset);
}

double Utils::hiresTime() {
    return engine::Clock::epochSeconds();
}

int32_t Utils::lowresTime() {
    // Builds local midnight of 1 January 2000: tm_year counts from 1900, tm_mon from 0 and tm_mday
    // from 1. A tm_isdst of -1 lets mktime decide whether daylight saving applies.
    std::tm start{};
    start.tm_mday = 1;
    start.tm_mon = 0;
    start.tm_year = 100;
    start.tm_isdst = -1;
    const std::time_t since = std::mktime(&start);
    const auto now = static_cast<std::time_t>(std::floor(hiresTime()));
    return static_cast<int32_t>(static_cast<int64_t>(std::difftime(now, since)));
}

bool Utils::clickDelayer() {
    const double now = hiresTime();
    // A refused press leaves lastPressTime alone, so the window runs from the last accepted press.
    // After one accepted at 10.00 s, a press at 10.06 is refused and one at 10.12 passes; had the
    // refusal moved the time, 10.12 would be refused too.
    if (now > lastPressTime + kClickWindow) {
        lastPressTime = now;
        return true;
    }
    return false;
}

void Utils::DebugFile(const char* format, ...) {
    char message[2000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // Leaves room for the time prefix: a present-day time prints as 10 digits, a point and 6
    // decimals, which with "> " makes 19 characters. With at most 1,999 message characters and the
    // terminator that is 2,019 bytes.
    char line[2048];
    std::snprintf(line, sizeof line, "%f> %s", hiresTime(), message);
    engine::logDebugLine(line);
}

void Utils::sendFlurry(const std::string&, const std::map<std::string, std::string>&) {}

void Utils::closeFlurry() {}
