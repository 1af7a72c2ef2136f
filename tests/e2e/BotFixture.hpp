#pragma once
// The fixture of the bot's runs: a headless engine with a fresh Utils and a fresh data directory,
// an English device, and a bot watching the run; each test starts the game through its launcher.
#include "core/GameLauncher.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "tests/e2e/Bot.hpp"
#include "tests/support/Harness.hpp"
#include "ui/ToastAlert.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kqtest {

// The window the run starts in is W x H pixels.
template <int W = 960, int H = 640> struct BotTestAt : ::testing::Test {
    Harness h{W, H};
    std::unique_ptr<kqbot::Bot> bot;

    void SetUp() override {
        Utils::purgeSharedUtils();
        engine::setDeviceLanguageOverride("en");
        bot = std::make_unique<kqbot::Bot>(h, seed());
    }
    void TearDown() override {
        bot.reset();
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        endGameLauncher();
        engine::setDeviceLanguageOverride("");
    }
    // The run's seed: KQ_BOT_SEED when set (to replay a run), else 1.
    static uint64_t seed() {
        const char* text = std::getenv("KQ_BOT_SEED");
        return text ? std::stoull(text) : 1;
    }
    // Fails the test with every problem the bot met.
    void expectClean() {
        bot->checkHealth("end of run");
        for (const std::string& problem : bot->problems()) {
            ADD_FAILURE() << problem;
        }
    }
};

using BotTest = BotTestAt<>;

} // namespace kqtest
