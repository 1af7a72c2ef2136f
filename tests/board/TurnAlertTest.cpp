// The dice dialog: badges, the throw and the movement it asks for, the shortcut offer, the rolling
// sound, the final round and the back key.
#include "board/TurnAlert.hpp"
#include "board/PauseAlert.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Sprite.hpp"
#include "minigames/MinigameScene.hpp"
#include "tests/board/DialogsFixture.hpp"

using namespace engine;

namespace {

// Plays the dice dialog on a real board. A test calls startMatch first, because openDice needs the
// board and its token; roll then takes the opened dialog from "GO!" to a chosen throw, and the
// badge checks go through shows.
struct Dice : kqtest::DialogsTest {
    // A dice dialog for player 0 holding a modifier and a bonus, slid in; the first press is accepted.
    TurnAlert* openDice(int modifier, int bonus) {
        // The board has one slot for a dice dialog, so one that is already up goes first. That
        // lets a test call openDice again and again within one match.
        dropTurnAlert();
        TokenItem* token = board->tokens[0];
        // The match gets the same modifier and bonus as the dialog below, so what is shown and
        // what is reckoned cannot differ.
        editMatch([&](MatchState& s) {
            s.players[0].modifier = modifier;
            s.players[0].bonus = bonus;
        });
        setCurrent(0);
        board->turnAlert = show(TurnAlert::createTurnAlert(0, token, board, modifier, bonus));
        freshPress();
        return board->turnAlert;
    }
    // "GO!" and then a tap that stops the dice on face d.
    void roll(TurnAlert* dice, int d) {
        h.tap(dice->getMainButton());
        h.advance(0.2);
        // The face has to be set before the tap, because the throw is read right after it with no
        // time passing in between.
        nextFace(d);
        h.tap(dice->getTapArea());
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // next checks still run.
        ASSERT_EQ(dice->getThrow(), d);
    }
    static bool shows(const Sprite* sprite, const char* frame) {
        // Visibility is part of the answer: a hidden sprite with the right frame does not count as
        // shown.
        return sprite->isVisible() && sprite->getSpriteFrame() == SpriteFrameCache::get(frame);
    }
};

} // namespace

TEST_F(Dice, TheBadgesShowTheModifierWithItsSignAndTheLollipop) {
    struct Case {
        int modifier, bonus;
        const char* badge; // nullptr: no modifier badge
        const char* text;
        bool lollipop;
    };
    // The two badges are independent: -2 with 21 shows both, 0 with 21 only the lollipop. A
    // modifier of 0 hides its badge instead of showing a zero.
    const Case cases[] = {
        {0, 0, nullptr, "", false},
        {-1, 0, "dice_malus.png", "-1", false},
        {3, 0, "dice_bonus.png", "+3", false},
        {0, 21, nullptr, "", true},
        {-2, 21, "dice_malus.png", "-2", true},
        {2, 19, "dice_bonus.png", "+2", false}, // a held shield is not shown on the dice
    };
    startMatch(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modifier " << c.modifier << " bonus " << c.bonus);
        TurnAlert* dice = openDice(c.modifier, c.bonus);
        h.tap(dice->getMainButton());
        h.advance(0.2);
        EXPECT_TRUE(dice->getDiceLayer()->isVisible());
        EXPECT_FALSE(dice->getBox()->isVisible());
        if (c.badge) {
            EXPECT_TRUE(shows(dice->getModifierBadge(), c.badge));
            EXPECT_EQ(dice->getModifierLabel()->getString(), c.text);
        } else {
            EXPECT_FALSE(dice->getModifierBadge()->isVisible());
        }
        EXPECT_EQ(dice->getLollipopBadge()->isVisible(), c.lollipop);
    }
}

TEST_F(Dice, TheThrowPlusTheModifierIsTheMovementAndLollipopDoublesTheThrow) {
    struct Case {
        int modifier, bonus, face, steps;
    };
    // The lollipop (21) doubles the throw before the modifier is added: 4 with modifier 2 is 4 * 2
    // + 2 = 10, not 12, and 1 with modifier -2 is 1 * 2 - 2 = 0.
    const Case cases[] = {
        {-1, 0, 1, 0}, {0, 0, 5, 5}, {2, 0, 3, 5}, {-2, 21, 1, 0}, {2, 21, 4, 10}, {-3, 0, 6, 3},
    };
    startMatch(1, 2);
    // The longest row walks 10 tiles from tile 12. On a shorter board the finish would cut the
    // walk off and the tile checks would fail.
    ASSERT_GE(match().lastTile(), 12 + 10) << "room for every throw";
    // With a building on each tile, the rows of 0 steps have one to open where the token stands.
    setAllBuildings(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "modifier " << c.modifier << " bonus " << c.bonus << " throw " << c.face);
        setTile(0, 12);
        TurnAlert* dice = openDice(c.modifier, c.bonus);
        // The board closes the dialog in the middle of the row, so this reference keeps the object
        // alive until the row ends.
        RefPtr<TurnAlert> keep(dice);
        roll(dice, c.face);
        EXPECT_EQ(dice->getSteps(), c.steps);
        EXPECT_EQ(player(0).tile, 12) << "the token waits a second after the throw";
        // The two waits bracket the one second: at 0.95 s the token is still on tile 12, at 1.05 s
        // the match already has it on the final tile, although the walk on screen has just begun.
        h.advance(0.95);
        EXPECT_EQ(player(0).tile, 12);
        h.advance(0.1);
        EXPECT_EQ(player(0).tile, 12 + c.steps);
        EXPECT_EQ(board->turnAlert, nullptr) << "the board closes the dice when the movement starts";
        if (c.steps == 0) {
            EXPECT_NE(board->levelAlert, nullptr) << "no movement: the building opens at once";
        }
        for (GenericAlert* alert : h.findAll<GenericAlert>()) {
            alert->removeFromParent();
        }
        // An old pointer here would let the second row of 0 steps pass on the dialog that the
        // first one opened.
        board->levelAlert = nullptr;
        // Whatever is left of the walk is stopped on the map, the token and the board before the
        // token is put back, or it could carry on into the next row.
        board->getMapLayer()->stopAllActions();
        board->tokens[0]->stopAllActions();
        board->stopAllActions();
        board->tokens[0]->setPosition(standPoint(12, 0));
    }
}

TEST_F(Dice, AnOfferedShortcutOpensOnAnEvenThrowBeforeTheTokenMoves) {
    startMatch(1, 3);
    setAllBuildings(-1);
    // Board 1's first shortcut starts at 2: player 0 is the only one not past it.
    editMatch([](MatchState& s) {
        s.players[0].tile = 1;
        s.players[1].tile = 4;
        s.players[2].tile = 6;
    });
    // The odd throw has to come first: the even one leaves the shortcut open, and the check that
    // it is closed would then fail.
    for (int face : {3, 4}) {
        SCOPED_TRACE(face);
        TurnAlert* dice = openDice(0, 0);
        RefPtr<TurnAlert> keep(dice);
        // The offer is an index into the match's shortcuts, with -1 for none.
        ASSERT_EQ(dice->getShortcut(), 0);
        ASSERT_NE(dice->getShortcutLabel(), nullptr);
        EXPECT_EQ(dice->getShortcutLabel()->getString(), "An even number unlocks a shortcut");
        roll(dice, face);
        EXPECT_EQ(player(0).tile, 1) << "nothing has moved yet";
        if (face % 2 == 0) {
            EXPECT_TRUE(match().shortcuts()[0].open);
            EXPECT_EQ(dice->getShortcutLabel()->getString(), "Shortcut opened!");
            EXPECT_EQ(dice->getShortcutLabel()->getNumberOfRunningActions(), 0u) << "it stops pulsing";
        } else {
            EXPECT_FALSE(match().shortcuts()[0].open);
            EXPECT_EQ(dice->getShortcutLabel()->getString(), "");
        }
        // This also drops the pending movement, so player 0 is still on tile 1 for the second
        // face.
        dice->stopAllActions(); // this test is about the dialog, not the walk
    }

    // Two players behind the start: no offer.
    editMatch([](MatchState& s) {
        // Closed again, so that the missing offer below comes from the second player and not from
        // a shortcut that is already open.
        s.shortcuts[0].open = false;
        // Tile 2 is the start itself: a player standing on it counts as not yet past it.
        s.players[1].tile = 2;
    });
    TurnAlert* dice = openDice(0, 0);
    EXPECT_EQ(dice->getShortcut(), -1);
    EXPECT_EQ(dice->getShortcutLabel(), nullptr);
}

TEST_F(Dice, TheRollingSoundLoopsUntilTheTapAndNeverStartsWithSoundOff) {
    startMatch(1, 2);
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        setSound(sound, true);
        // Cleared after the setting is changed and before the dialog opens, so the calls counted
        // below belong to this pass alone.
        Audio::clearRecordedCalls();
        TurnAlert* dice = openDice(0, 0);
        RefPtr<TurnAlert> keep(dice);
        h.tap(dice->getMainButton());
        h.advance(0.2);
        const auto& calls = Audio::recordedCalls();
        const auto click = std::find_if(calls.begin(), calls.end(), [](const AudioCall& c) {
            return c.op == AudioOp::PlayEffect && c.file == "sfx_click.mp3";
        });
        EXPECT_EQ(click != calls.end(), sound);
        // The id is copied now because the next tap records more calls, after which the iterator
        // may no longer be valid.
        const unsigned id = click != calls.end() ? click->id : 0;
        if (sound) {
            EXPECT_TRUE(click->loop);
            EXPECT_EQ(dice->getRollingSound(), id);
        }
        nextFace(3);
        h.tap(dice->getTapArea());
        EXPECT_EQ(audioCalls(AudioOp::StopEffect), sound ? 1 : 0);
        if (sound) {
            // The stop is the last call recorded, so any sound the tap itself starts comes before
            // it.
            EXPECT_EQ(Audio::recordedCalls().back().op, AudioOp::StopEffect);
            const auto stop = std::find_if(Audio::recordedCalls().begin(), Audio::recordedCalls().end(),
                                           [](const AudioCall& c) { return c.op == AudioOp::StopEffect; });
            EXPECT_EQ(stop->id, id);
        }
        dice->stopAllActions();
    }
}

TEST_F(Dice, AfterTheThrowNothingIsPressableAnyMore) {
    startMatch(1, 2);
    TurnAlert* dice = openDice(0, 0);
    RefPtr<TurnAlert> keep(dice);
    roll(dice, 5);
    EXPECT_FALSE(dice->getStopHint()->isVisible());
    EXPECT_FALSE(dice->getDiceGlow()->isVisible());
    EXPECT_FALSE(dice->getTapMenu()->isVisible());
    EXPECT_EQ(dice->getDice()->getSpriteFrame(), SpriteFrameCache::get("dice_5.png"));
    // Full opacity and no running action mean the dice has come to rest on its face, not that it
    // was caught halfway through an effect.
    EXPECT_EQ(dice->getDice()->getOpacity(), 255);
    EXPECT_EQ(dice->getDice()->getNumberOfRunningActions(), 0u);
    h.advance(0.3);
    // At 0.3 s the dialog is still up, as the movement starts only after a second. Renewing the
    // press before each tap makes sure that the finished throw is what refuses it, not the delay
    // between presses.
    freshPress();
    h.tapAt({30, 30});
    freshPress();
    h.tap(dice->getDice());
    EXPECT_EQ(dice->getThrow(), 5);
    // The count is needed beside the throw, since a second throw could happen to land on 5 again.
    EXPECT_EQ(timesPlayed("sfx_dice.mp3"), 1) << "the dice was thrown once";
}

TEST_F(Dice, InTheFinalRoundGoLeadsToTheFinalGameAfterOneSecond) {
    startMatch(1, 2);
    editMatch([](MatchState& s) {
        // The round is final when its number equals finalRound.
        s.round = 2;
        s.finalRound = 2;
    });
    TurnAlert* dice = openDice(0, 0);
    h.tap(dice->getMainButton());
    h.advance(0.9);
    EXPECT_FALSE(dice->getDiceLayer()->isVisible()) << "no dice in the final round";
    EXPECT_EQ(timesPlayed("sfx_click.mp3"), 0);
    EXPECT_EQ(board->turnAlert, dice);
    // This second "GO!" comes 0.9 s after the first. The board closes the dice by 1.1 s, so the
    // second press has not restarted the wait, and the further second runs past the moment when it
    // would have started a game of its own.
    freshPress();
    h.tap(dice->getMainButton());
    h.advance(0.2);
    EXPECT_EQ(board->turnAlert, nullptr) << "the board closed the dice when the final game started";
    h.advance(1.0);
    auto* game = h.find<MinigameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getIndex(), 2);
    EXPECT_EQ(game->getDifficulty(), 4);
    // The two scenes are the board's and the game's; a third would be a second final game.
    EXPECT_EQ(Director::instance().getSceneCount(), 2u) << "GO! counts once: one final game";
}

TEST_F(Dice, TheBackKeyOverTheDiceOpensThePauseDialogAndTheNextOneClosesIt) {
    startMatch(1, 2);
    TurnAlert* dice = openDice(0, 0);
    h.pressBack();
    h.advance(0.3);
    PauseAlert* pause = h.find<PauseAlert>();
    ASSERT_NE(pause, nullptr);
    // The pause dialog lies over the dice dialog and does not take its slot on the board.
    EXPECT_EQ(board->turnAlert, dice);
    // Without this, the second press could be refused for following the first too closely.
    freshPress();
    h.pressBack();
    h.advance(0.3);
    EXPECT_EQ(h.find<PauseAlert>(), nullptr);
    // Each press of the back key reaches only the topmost dialog, so closing the pause leaves the
    // dice in place.
    EXPECT_EQ(dice->getParent(), board) << "the dice dialog is still waiting for GO!";
}
