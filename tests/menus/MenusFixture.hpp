#pragma once
// The fixture of the dialog, background and card suites: a headless engine with a fresh Utils, the
// menu atlases loaded and an empty running scene.
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Audio.hpp"
#include "tests/support/Harness.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kqtest {

struct MenusTest : ::testing::Test {
    Harness h;
    engine::Scene* scene = nullptr;
    Utils* utils = nullptr;
    engine::Size win;

    void SetUp() override {
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
        utils->updateTextures(1);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        win = engine::Director::instance().getWinSize();
        engine::Audio::clearRecordedCalls();
    }
    void TearDown() override {
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
    }

    // How many times an effect was played since the test began.
    static int timesPlayed(const std::string& file) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.op == engine::AudioOp::PlayEffect && c.file == file;
        }));
    }
    // Advances time without drawing the frames (long animations, nothing to look at meanwhile).
    void fastForward(double seconds) {
        engine::Director::instance().stopAnimation();
        h.advance(seconds);
        engine::Director::instance().startAnimation();
    }
    // Lets the next press through the click debounce, as scenes do between unrelated presses.
    void freshPress() { utils->lastPressTime = 0; }
};

} // namespace kqtest
