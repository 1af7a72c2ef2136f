#pragma once
// The fixture of the minigame suites: a headless engine with a fresh Utils and the menu atlases, an
// empty base scene for minigames to pop back to, a board match when a test needs one, and helpers to
// open a minigame, get past its intro and read what it reported.
#include "board/GameScene.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "core/SettingsKeys.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/Settings.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/board/model/MatchFixture.hpp"
#include "tests/support/Harness.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kqtest {

struct MinigamesTest : ::testing::Test {
    Harness h;
    Utils* utils = nullptr;
    engine::Scene* base = nullptr;
    GameScene* board = nullptr;
    engine::Size win;

    void SetUp() override {
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
        utils->updateTextures(1);
        base = engine::Scene::create();
        engine::Director::instance().runWithScene(base);
        win = engine::Director::instance().getWinSize();
        h.step();
        engine::Audio::clearRecordedCalls();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
    }

    // The stored opening count of a minigame's intro.
    static int openings(int index) {
        return engine::Settings::instance().getInt(SettingsKeys::minigameHelpCountKey(index), 0);
    }
    static void setOpenings(int index, int count) {
        engine::Settings::instance().setInt(SettingsKeys::minigameHelpCountKey(index), count);
        engine::Settings::instance().flush();
    }

    // Seats players (new users with characters 101, 102, ...) and starts a match on board 1; the
    // first turn's dice dialog is open.
    void startMatch(int players) {
        for (int i = 0; i < players; ++i) {
            User user{0, "P" + std::to_string(i + 1), 101 + i, 0, 0};
            utils->editUser(-1, &user);
            utils->roster[i] = user.id;
        }
        utils->chosenBoard = 1;
        engine::Director::instance().replaceScene(GameScene::scene());
        h.step();
        board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
    }

    // Pushes a minigame scene and runs one frame, so it is the running scene.
    void open(engine::Scene* scene) {
        engine::Director::instance().pushScene(scene);
        h.step();
    }
    // Runs the countdown out and lets the close button fade in fully: the game is being played.
    void skipIntro() { fastForward(LoadingAnim::kCountdownTime + MinigameScene::kFadeInTime + 0.05); }
    // Advances time without drawing the frames.
    void fastForward(double seconds) {
        engine::Director::instance().stopAnimation();
        h.advance(seconds);
        engine::Director::instance().startAnimation();
    }
    // Lets the next press through the click debounce.
    void freshPress() { utils->lastPressTime = 0; }

    // How many times an effect was played since the test began.
    static int timesPlayed(const std::string& file) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.op == engine::AudioOp::PlayEffect && c.file == file;
        }));
    }
    // Result dialogs the board has opened (one per report outside the final round).
    int resultDialogs() const {
        if (!board) {
            return 0;
        }
        int n = 0;
        for (engine::Node* child : board->getChildren()) {
            n += dynamic_cast<ResultAlert*>(child) != nullptr;
        }
        return n;
    }
    // The board's match, and a change to it made by hand (it must stay a state a match can be in).
    Match& match() const { return board->getMatch(); }
    template <typename Edit> void editMatch(Edit change) { MatchTest::edit(match(), change); }
    // The modifier the board stored for the current player: the last report outside the final round.
    int reportedModifier() const { return match().player(match().currentPlayer()).modifier; }
};

} // namespace kqtest
