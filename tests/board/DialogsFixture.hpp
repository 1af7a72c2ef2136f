#pragma once
// The fixture of the dialog suites: the board fixture plus single-player mode, restarts and helpers
// to open one dialog at a time.
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "tests/board/BoardFixture.hpp"
#include "ui/GameButton.hpp"

#include <string>

namespace kqtest {

// The board fixture with what the dialog suites add: single-player mode, restarts, one dialog at a time.
struct DialogsTest : BoardTest {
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
