// The pause dialog: its buttons, the sound switch with its remembered pair, replay, menu, help,
// continue and the standings.
#include "board/PauseAlert.hpp"
#include "board/ChartBox.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/services/Settings.hpp"
#include "tests/board/DialogsFixture.hpp"

#include <set>

using namespace engine;

namespace {

// Every test here begins in a three-player match on board 3 with the turn dialog taken away. The
// dialog is then opened through the bar's pause button when the way in matters, or built directly
// with createPauseAlert when only its state does. Results are read from the stored settings, the
// recorded audio calls and the scene tree, so a tap is judged by its effects and not by a return
// value.
struct Pause : kqtest::DialogsTest {
    void SetUp() override {
        DialogsTest::SetUp();
        startMatch(3, 3);
        freezeBuildings();
        dropTurnAlert(); // between two turns: the bar takes taps
        freshPress();
    }
    PauseAlert* openPause() {
        freshPress();
        // Cleared just before the tap, so a test that counts sounds after openPause counts only
        // what the tap on the pause button set off.
        Audio::clearRecordedCalls();
        h.tap(board->gameBar->getPauseButton());
        h.advance(0.3);
        // The result is null when no dialog came up, so a test should check it before using it.
        return h.find<PauseAlert>();
    }
    // A key that was never written reads as true. An expected false therefore proves that the
    // switch really stored it, while an expected true would also pass on a missing key.
    static bool setting(const char* key) { return Settings::instance().getBool(key, true); }
    static bool showsOn(const PauseAlert* pause) {
        // If the normal image is no Sprite the cast gives null and the answer is false, so false
        // means "not the sound-on picture" and not strictly "the sound-off picture".
        const auto* picture = dynamic_cast<Sprite*>(pause->getSoundSwitch()->getNormalImage());
        return picture && picture->getSpriteFrame() == SpriteFrameCache::get("button_sound_on_small.png");
    }
};

} // namespace

TEST_F(Pause, ThePauseButtonOpensItWithItsButtonsAndTheStandings) {
    PauseAlert* pause = openPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getParent(), board);
    EXPECT_EQ(timesPlayed("sfx_push_button.mp3"), 1);
    EXPECT_EQ(pause->getTitleLabel()->getString(), "PAUSED");
    EXPECT_EQ(pause->getMainButton()->getLabel()->getString(), "Continue");
    ASSERT_NE(pause->getChartBox(), nullptr);
    EXPECT_EQ(pause->getChartBox()->getPlaces().size(), 3u);
    // The four small buttons in a row, left to right.
    const float y = pause->getMenuButton()->getPositionY();
    // Starting from 0 also demands that the first button stands at a positive x; after that each
    // button must lie strictly to the right of the one before.
    float x = 0;
    for (MenuItemSprite* button : {pause->getMenuButton(), pause->getReplayButton(),
                                   pause->getHelpSmallButton(), pause->getSoundSwitch()}) {
        EXPECT_EQ(button->getPositionY(), y);
        EXPECT_GT(button->getPositionX(), x);
        x = button->getPositionX();
    }
}

TEST_F(Pause, TheSoundSwitchShowsOnOnlyWhenEffectsAndMusicAreBothOn) {
    struct Case {
        bool sound, music, on;
    };
    // All four combinations are listed because one setting alone is not enough: sound on with
    // music off must still show the off picture and carry tag 0.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        setSound(c.sound, c.music);
        PauseAlert* pause = show(PauseAlert::createPauseAlert(board));
        EXPECT_EQ(showsOn(pause), c.on);
        EXPECT_EQ(pause->getSoundSwitch()->getTag(), c.on ? 1 : 0);
        // Taken off by hand before the next pair, so that two pause dialogs are never open
        // together.
        pause->removeFromParent();
    }
}

TEST_F(Pause, SwitchingOnBringsTheRememberedPairBackAndTwoRememberedOffsGiveTwoOns) {
    struct Case {
        bool muteSound, muteMusic, sound, music;
    };
    // In spite of the key names, a remembered true means "comes back on": saved_mute_sound true
    // with saved_mute_music false gives sound on and music off. Only the pair false/false is not
    // taken literally, since it would leave the switch on with nothing to hear; it gives
    // true/true.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, true},
        {false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remembered " << c.muteSound << "/" << c.muteMusic);
        // Both live settings must be off first, so that the single tap below is a switch-on that
        // has to consult the remembered pair.
        setSound(false, false);
        Settings::instance().setBool("saved_mute_sound", c.muteSound);
        Settings::instance().setBool("saved_mute_music", c.muteMusic);
        Settings::instance().flush();
        Audio::clearRecordedCalls();
        PauseAlert* pause = show(PauseAlert::createPauseAlert(board));
        freshPress();
        h.tap(pause->getSoundSwitch());
        EXPECT_EQ(setting("saved_sound"), c.sound);
        EXPECT_EQ(setting("saved_music"), c.music);
        EXPECT_TRUE(showsOn(pause));
        EXPECT_EQ(pause->getSoundSwitch()->getTag(), 1);
        // The music count follows the restored music setting and not the switch: for the
        // remembered pair true/false the switch shows on, yet no track may start.
        EXPECT_EQ(musicStarted("music_game1.mp3"), c.music ? 1 : 0)
            << "the game music plays when music is on";
        EXPECT_EQ(pause->getParent(), board) << "the dialog stays open";
        pause->removeFromParent();
    }
}

TEST_F(Pause, SwitchingOffRemembersThePairAndOffAndOnAgainLeavesBothOn) {
    struct Case {
        bool sound, music;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        setSound(c.sound, c.music);
        PauseAlert* pause = show(PauseAlert::createPauseAlert(board));
        // Only the pair true/true makes the switch show on, so only then is there an off step to
        // test. The mixed pairs already show off, and for them the tap after this block is the
        // first one.
        if (c.sound && c.music) {
            freshPress();
            h.tap(pause->getSoundSwitch()); // on → off
            EXPECT_FALSE(showsOn(pause));
            EXPECT_FALSE(setting("saved_sound"));
            EXPECT_FALSE(setting("saved_music"));
            EXPECT_TRUE(setting("saved_mute_sound"));
            EXPECT_TRUE(setting("saved_mute_music"));
            EXPECT_EQ(Audio::recordedCalls().back().op, AudioOp::PauseMusic) << "the music stops";
        }
        // Drops the calls of the off step, so the one start of the game music expected below
        // belongs to the tap that switches on.
        Audio::clearRecordedCalls();
        freshPress();
        h.tap(pause->getSoundSwitch()); // off → on
        EXPECT_TRUE(setting("saved_sound"));
        EXPECT_TRUE(setting("saved_music"));
        EXPECT_EQ(musicStarted("music_game1.mp3"), 1);
        pause->removeFromParent();
    }
}

TEST_F(Pause, ContinueClosesItFromEveryWayInAndAcceptsTheNextPressAtOnce) {
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        PauseAlert* pause = openPause();
        ASSERT_NE(pause, nullptr);
        // Continuing takes the dialog out of the tree. This reference keeps the object alive so
        // that its parent can still be read at the end of the round.
        RefPtr<PauseAlert> keep(pause);
        freshPress();
        switch (way) {
        case 0:
            h.tap(pause->getMainButton());
            break;
        case 1:
            h.tap(pause->getCloseButton());
            break;
        case 2:
            // The x is derived from the board's width, so the point stays 20 from the right edge
            // at any width; the case relies on it lying outside the dialog's box.
            h.tapAt({board->getContentSize().width - 20, 20});
            break;
        default:
            h.pressBack();
            break;
        }
        // The delayer is asked in every round because it stands on the left of the "or", but its
        // answer counts only for the three taps; for the back key the check passes either way.
        EXPECT_TRUE(utils->clickDelayer() || way == 3) << "the press after continue is not held back";
        h.advance(0.3);
        EXPECT_EQ(pause->getParent(), nullptr);
    }
}

TEST_F(Pause, ReplayStartsANewMatchWithTheSameRosterAndBoard) {
    // A multiset compares the rosters without regard to play order and still counts repeats. It is
    // filled now because the tokens belong to the board that replay throws away.
    std::multiset<int> players;
    for (int i = 0; i < board->getMatch().numPlayers(); ++i) {
        players.insert(board->tokens[i]->itemId);
    }
    // Holding the old board keeps its memory in use, so the new scene cannot get the same address
    // and the inequality check further down means something.
    RefPtr<GameScene> old(board);
    PauseAlert* pause = openPause();
    freshPress();
    h.tap(pause->getReplayButton());
    h.advance(0.3);
    ASSERT_NE(pause->getReplayQuestion(), nullptr) << "replay throws the match away: it asks first";
    freshPress();
    h.tap(pause->getReplayQuestion()->getYesButton());
    freshPress();
    h.tap(pause->getReplayQuestion()->getYesButton()); // a second yes while it leaves
    h.advance(0.7);
    EXPECT_EQ(Director::instance().getSceneCount(), 1u);
    // Looked up again in the running scene, since the checks that follow must read the new board
    // and not the one held in old.
    auto* fresh = h.find<GameScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(fresh->getMatch().numPlayers(), 3);
    std::multiset<int> again;
    for (int i = 0; i < fresh->getMatch().numPlayers(); ++i) {
        again.insert(fresh->tokens[i]->itemId);
        EXPECT_EQ(fresh->getMatch().player(i).tile, 0);
    }
    EXPECT_EQ(again, players);
    EXPECT_EQ(utils->chosenBoard, 3);
    EXPECT_NE(fresh->turnAlert, nullptr) << "the new match has started its first turn";
}

TEST_F(Pause, MenuLeavesTheBoardForTheMainMenuWithItsMusic) {
    PauseAlert* pause = openPause();
    freshPress();
    Audio::clearRecordedCalls();
    h.tap(pause->getMenuButton());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
    // Either menu track may be the one that starts, so the two counts are added: a sum of 1 means
    // exactly one start, whichever it was.
    EXPECT_EQ(musicStarted("music_menu1.mp3") + musicStarted("music_menu2.mp3"), 1);
    freshPress();
    // The recorded calls are not cleared between the two taps, so a second departure would raise
    // the transition sound's count to 2.
    h.tap(pause->getMenuButton());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1) << "it leaves once";
    h.advance(0.7);
    EXPECT_EQ(Director::instance().getSceneCount(), 1u);
    EXPECT_EQ(h.find<GameScene>(), nullptr);
}

TEST_F(Pause, HelpOpensOverTheBoardAndThePauseDialogIsStillThereAfterwards) {
    PauseAlert* pause = openPause();
    RefPtr<PauseAlert> keep(pause);
    freshPress();
    h.tap(pause->getHelpSmallButton());
    EXPECT_EQ(timesPlayed("sfx_trans_in.mp3"), 1);
    h.advance(0.7);
    EXPECT_EQ(Director::instance().getSceneCount(), 2u);
    // With help on top the back key must remove only that scene: the count goes from 2 to 1 and
    // the dialog is still a child of the board.
    h.pressBack();
    h.advance(0.7);
    EXPECT_EQ(Director::instance().getSceneCount(), 1u);
    EXPECT_EQ(pause->getParent(), board);
}
