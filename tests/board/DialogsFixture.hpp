#pragma once
// The fixture of the dialog suites: a headless engine with a fresh Utils, a board scene started the
// way the match set-up starts it (roster and board number in Utils) or in single-player mode, and
// helpers to open one dialog at a time.
#include "board/GameBar.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Menu.hpp"
#include "engine/Scene.hpp"
#include "engine/Settings.hpp"
#include "menus/GameButton.hpp"
#include "menus/ToastAlert.hpp"
#include "tests/support/Harness.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kqtest {

struct DialogsTest : ::testing::Test {
    Harness h;
    Utils* utils = nullptr;
    GameScene* board = nullptr;

    void SetUp() override {
        Utils::purgeSharedUtils();
        utils = Utils::sharedUtils();
        utils->updateTextures(1);
        engine::Audio::clearRecordedCalls();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        // The next test starts in the device language again.
        PurgeLocalizedStringCache();
    }

    // Seats players (new users P1, P2, ... with characters 101, 102, ...) and starts a match on a
    // board; its first dice dialog opens.
    void startMatch(int boardNumber, int players) {
        for (int i = 0; i < players; ++i) {
            User user{0, "P" + std::to_string(i + 1), 101 + i, 0, 0};
            utils->editUser(-1, &user);
            utils->roster[static_cast<size_t>(i)] = user.id;
        }
        utils->chosenBoard = boardNumber;
        engine::Director::instance().runWithScene(GameScene::scene());
        board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
        h.step();
    }

    // Stops the idle animation of the buildings, so that scripted random numbers go where a test
    // means them to.
    void freezeBuildings() {
        for (BuildingSlot& slot : board->buildings) {
            slot.nextFrameTime = std::numeric_limits<double>::max();
        }
    }

    // Gives every path tile below the finish the same building kind.
    void setAllBuildings(int kind) {
        for (int i = 0; i < board->lastTile; ++i) {
            board->buildings[static_cast<size_t>(i)].kind = kind;
        }
    }

    // True once the turn has ended: the turn button shows.
    bool turnEnded() const { return board->gameBar->getTurnButton()->isVisible(); }

    // How many times an effect was played since the test began.
    static int timesPlayed(const std::string& file) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.op == engine::AudioOp::PlayEffect && c.file == file;
        }));
    }

    // Starts single-player mode as the main menu does: the board pushed over a scene below it.
    void startSinglePlayer() {
        utils->roster = {150, 0, 0, 0, 0};
        engine::Director::instance().runWithScene(engine::Scene::create());
        h.step();
        engine::Director::instance().pushScene(GameScene::scene());
        h.step();
        board = h.find<GameScene>();
        ASSERT_NE(board, nullptr);
    }

    // Ends the running match and starts another one with new players.
    void restartMatch(int boardNumber, int players) {
        engine::Director::instance().reset();
        utils->roster = {};
        startMatch(boardNumber, players);
    }

    // Takes the dice dialog of the first turn away, so that a test can open the dialog it means.
    void dropTurnAlert() {
        if (board->turnAlert) {
            board->turnAlert->removeFromParent();
            board->turnAlert = nullptr;
        }
        h.step();
    }

    // Adds a dialog to the board the way the board adds its own, and lets it slide in.
    template <typename T> T* show(T* alert) {
        board->addChild(alert, 7);
        h.advance(0.3);
        return alert;
    }

    // Lets the next press through the click debounce, as the board does between unrelated presses.
    void freshPress() { utils->lastPressTime = 0; }

    // How many times a music file was started since the test began.
    static int musicStarted(const std::string& file) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.op == engine::AudioOp::PlayMusic && c.file == file;
        }));
    }
    // How many calls of one kind the audio service received.
    static int audioCalls(engine::AudioOp op) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const engine::AudioCall& c) { return c.op == op; }));
    }

    // Effects and music on or off, as the options store them.
    static void setSound(bool sound, bool music) {
        engine::Settings& settings = engine::Settings::instance();
        settings.setBool("saved_sound", sound);
        settings.setBool("saved_music", music);
        settings.flush();
    }

    // The item title of the player at a play-order index.
    std::string nameOf(int playerIndex) {
        return utils->getItem(board->tokens[static_cast<size_t>(playerIndex)]->itemId)["shop_item_title"];
    }
};

} // namespace kqtest
