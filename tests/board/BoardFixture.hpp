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
#include "tests/board/model/MatchFixture.hpp"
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

    // The board's match.
    Match& match() const { return board->getMatch(); }
    const MatchPlayer& player(int p) const { return match().player(p); }
    // Changes the match by hand; the result must still be a state a match can be in.
    template <typename Edit> void editMatch(Edit change) { MatchTest::edit(match(), change); }
    // Puts player p's token on a path index (the match's state; the picture stays where it is).
    void setTile(int p, int tile) {
        editMatch([&](MatchState& s) { s.players[static_cast<size_t>(p)].tile = tile; });
    }
    // Makes it player p's turn without passing the turn (no dialog opens).
    void setCurrent(int p) {
        editMatch([&](MatchState& s) {
            s.currentPlayer = p;
            s.phase = p < 0 ? TurnPhase::BeforeFirstTurn : TurnPhase::AwaitingThrow;
        });
    }

    // Gives every path tile below the finish the same building kind.
    void setAllBuildings(int kind) {
        for (int i = 0; i < match().lastTile(); ++i) {
            match().setBuilding(i, kind);
        }
    }

    // Starts a turn of player p from scratch: any dice dialog goes, and nextTurn picks p.
    void beginTurn(int p) {
        if (board->turnAlert) {
            board->turnAlert->removeFromParent();
            board->turnAlert = nullptr;
        }
        setCurrent(p - 1);
        utils->lastPressTime = 0;
        board->nextTurn();
        ASSERT_EQ(match().currentPlayer(), p);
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
        nextFace(d);
        h.tap(dice->getTapArea());
        ASSERT_EQ(dice->getThrow(), d);
    }

    // The match's next throw shows face d.
    void nextFace(int d) { MatchTest::nextFace(match(), d); }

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
