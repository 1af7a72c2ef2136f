#pragma once
// The fixture of the board suites: a headless engine with a fresh Utils, users for the seats, and
// a board scene started the way the match set-up starts it (roster and board number in Utils).
#include "board/GameBar.hpp"
#include "board/GameScene.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/services/Audio.hpp"
#include "tests/support/Harness.hpp"
#include "ui/GameButton.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kqtest {

struct BoardTest : ::testing::Test {
    Harness h;
    Utils* utils = nullptr;
    GameScene* board = nullptr;

    void SetUp() override {
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache(); // texts of a language another test chose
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

    // Seats players (new users with characters 101, 102, ...) and starts a match on a board.
    void startMatch(int boardNumber, int players) {
        for (int i = 0; i < players; ++i) {
            User user{0, "P" + std::to_string(i + 1), 101 + i, 0, 0};
            utils->editUser(-1, &user);
            utils->roster[i] = user.id;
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
            board->buildings[i].kind = kind;
        }
    }

    // Starts a turn of player p from scratch: any dice dialog goes, and nextTurn picks p.
    void beginTurn(int p) {
        if (board->turnAlert) {
            board->turnAlert->removeFromParent();
            board->turnAlert = nullptr;
        }
        board->currentPlayer = p - 1;
        utils->lastPressTime = 0;
        board->nextTurn();
        ASSERT_EQ(board->currentPlayer, p);
        h.advance(0.6); // the dialog has slid in
    }

    // Passes the turn as the turn button does.
    void passTurn() {
        if (board->turnAlert) {
            board->turnAlert->removeFromParent();
            board->turnAlert = nullptr;
        }
        utils->lastPressTime = 0;
        board->nextTurn();
    }

    // "GO!" on the open dice dialog, then a tap on the rolling dice that stops it on face d.
    void throwDice(int d) {
        TurnAlert* dice = board->turnAlert;
        ASSERT_NE(dice, nullptr);
        h.tap(dice->getMainButton());
        h.advance(0.2);
        // Spare copies: whatever else draws a number before the tap gets the same face.
        h.scriptRandom(std::vector<uint32_t>(8, static_cast<uint32_t>(d - 1)));
        h.tap(dice->getTapArea());
        ASSERT_EQ(dice->getThrow(), d);
    }

    // Where a token stands on a path index with k tokens there before it.
    engine::Vec2 standPoint(int pathIndex, int k) const {
        return board->tilePositions[pathIndex] + engine::Vec2{32, 45 + 4.0f * k};
    }

    bool turnEnded() const { return board->gameBar->getTurnButton()->isVisible(); }

    // How many times an effect was played since the test began.
    static int timesPlayed(const std::string& file) {
        const auto& calls = engine::Audio::recordedCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
            return c.op == engine::AudioOp::PlayEffect && c.file == file;
        }));
    }
};

} // namespace kqtest
