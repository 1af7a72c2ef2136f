#pragma once
// The fixture of the menu-scene suites: a headless engine with a fresh data directory (so a fresh
// settings store), an English device, a fresh Utils with the menu atlases, and helpers to press,
// type, read the audio record and skip the tutorial.
#include "core/LocalizedString.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"
#include "tests/support/Harness.hpp"
#include "ui/ToastAlert.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kqtest {

struct MenuScenesTest : ::testing::Test {
    Harness h;
    Utils* utils = nullptr;
    engine::Size win;

    void SetUp() override {
        engine::setDeviceLanguageOverride(deviceLanguage());
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache();
        engine::Diagnostics::reset();
        utils = Utils::sharedUtils();
        utils->updateTextures(1);
        win = engine::Director::instance().getWinSize();
        engine::Audio::clearRecordedCalls();
        // Frames are not drawn unless a test looks at them (the tour): the behaviour does not need it.
        engine::Director::instance().stopAnimation();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache();
        engine::setDeviceLanguageOverride("");
    }
    virtual const char* deviceLanguage() const { return "en"; }

    static engine::Settings& settings() { return engine::Settings::instance(); }

    // Runs a new scene as the only one on the stack, entered; the scenes before it are freed. The
    // scene is made after the reset, which drops every running action.
    template <typename Make> void run(Make make) {
        engine::Director::instance().reset();
        engine::Director::instance().stopAnimation(); // the reset starts drawing again
        engine::Director::instance().runWithScene(make());
        h.step();
    }
    // Pushes a scene over the running one and waits for the slide to end.
    void push(engine::Scene* scene) {
        engine::Director::instance().pushScene(scene);
        h.step();
    }
    // Marks every tutorial bubble as shown, so that none covers the screen.
    static void skipTutorials() {
        for (const char* key : {SettingsKeys::kTutorialGotoUsers, SettingsKeys::kTutorialGotoCreate,
                                SettingsKeys::kTutorialGotoMulti, SettingsKeys::kTutorialGotoSingle}) {
            settings().setInt(key, 1);
        }
        settings().flush();
    }
    // Adds a profile to the store; its id.
    int addUser(const std::string& name, int character = 101) {
        User user{-1, name, character, 0, 0};
        utils->editUser(-1, &user);
        return user.id;
    }
    // Lets the next press through the click debounce, as a player pausing between presses would.
    void freshPress() { utils->lastPressTime = 0; }
    // A tap after a pause.
    void tapNow(const engine::Node* node) {
        freshPress();
        h.tap(node);
    }
    // Types text into the focused text box through SDL's text input, one event per character.
    void type(const std::string& text) {
        for (size_t i = 0; i < text.size();) {
            size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) >> 6) == 2) {
                ++n;
            }
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::memcpy(e.text.text, text.data() + i, n);
            SDL_PushEvent(&e);
            h.step();
            i += n;
        }
    }

    // The recorded audio calls of one kind, as file names.
    static std::vector<std::string> played(engine::AudioOp op) {
        std::vector<std::string> files;
        for (const auto& call : engine::Audio::recordedCalls()) {
            if (call.op == op) {
                files.push_back(call.file);
            }
        }
        return files;
    }
    static int timesPlayed(const std::string& file) {
        const auto effects = played(engine::AudioOp::PlayEffect);
        return static_cast<int>(std::count(effects.begin(), effects.end(), file));
    }
    static size_t sceneCount() { return engine::Director::instance().getSceneCount(); }
};

} // namespace kqtest
