// Memory: the deal, the clock, pairs and mismatches, the end, and the final game's score.
#include "board/TurnAlert.hpp"
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/drawing/SpriteFrame.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/GameButton.hpp"

#include <SDL.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Plays the memory game through its real scene: cards are tapped, the clock is set by hand, and
// faces, tags, sounds and the board's match are checked. A test that needs a board calls
// startMatch or startFinalRound before the game is opened, because the board pointer is handed
// over at that point and is null otherwise. playMemory then opens a scripted deal and runs out the
// intro, after which pairs can be addressed by cell number. A card's tag carries its state: the
// pair number face down, 100 more while it is open, and kMatchedTag once its pair is found.
struct Memory : kqtest::MinigamesTest {
    MemoryScene* memory = nullptr;

    // Opens Memory without the how-to-play box. Scripted: every draw of the deal is 0, so cell i gets
    // slot i and cells 2k and 2k + 1 hold pair k + 1.
    void openMemory(int difficulty, bool scripted = true) {
        // With this count stored the how-to-play box is skipped and the countdown needs no tap on
        // GO.
        setOpenings(MinigameScene::kMemory, LoadingAnim::kBoxedOpenings);
        if (scripted) {
            // The largest grid has 24 cells, so 48 draws cover two deals of it. A draw of 0 for a
            // slot already taken moves on to the next free one, which is how cell i ends up with
            // slot i.
            h.scriptRandom(std::vector<uint32_t>(48, 0)); // the deal at set-up and the one on entering
        }
        open(MemoryScene::createScene(MinigameScene::kMemory, difficulty, board));
        memory = h.find<MemoryScene>();
        ASSERT_NE(memory, nullptr);
    }
    // Leaves the game with its clock running and its cards open to taps. Called after startMatch
    // or startFinalRound when the result matters.
    void playMemory(int difficulty) {
        openMemory(difficulty);
        skipIntro();
        ASSERT_TRUE(memory->isPlaying());
    }
    // Lists the cards in cell order, lower left first. The cast is unchecked, so the game menu
    // must hold nothing but cards. A list taken before a new deal no longer describes the grid.
    std::vector<GameCard*> cards() const {
        std::vector<GameCard*> out;
        for (Node* node : memory->getGameMenu()->getChildren()) {
            out.push_back(static_cast<GameCard*>(node));
        }
        return out;
    }
    void tapCard(GameCard* card) {
        // Without this a second tap soon after the first would be dropped by the click debounce.
        freshPress();
        h.tap(card);
    }
    // Opens a pair by taps and lets it settle.
    void matchPair(int pair) {
        const std::vector<GameCard*> all = cards();
        // Pair 3 lies in cells 4 and 5: 2 * 3 - 2 and 2 * 3 - 1. This holds for the scripted deal
        // alone.
        tapCard(all[static_cast<size_t>(2 * pair - 2)]);
        tapCard(all[static_cast<size_t>(2 * pair - 1)]);
        // The extra 0.05 s takes the clock past the check of the pair. After the last pair the
        // game may have left, so memory must not be used unless the test holds a reference.
        fastForward(MemoryScene::kMatchDelay + 0.05);
    }
    // Searches for the scene afresh, because the memory pointer is not cleared when the game
    // leaves.
    bool memoryShown() const { return h.find<MemoryScene>() != nullptr; }
    std::string shownTime() const { return memory->getTimerDisplay()->getLabel()->getString(); }

    // A final round between the two players of a new match; player `player` plays now.
    void startFinalRound(int player) {
        startMatch(2);
        // The new match opens with its dice dialog. It is removed and the board's pointer to it
        // cleared, so that the board does not refer to a dialog that has left the scene.
        if (board->turnAlert) {
            board->turnAlert->removeFromParent();
            board->turnAlert = nullptr;
        }
        editMatch([player](MatchState& s) {
            for (MatchPlayer& p : s.players) {
                // With everyone on the last tile both players are finishers, so the turn can pass
                // from one final game to the next.
                p.tile = s.lastTile;
            }
            // Makes the current round the last one: once its last player has reported, the match
            // is over.
            s.finalRound = s.round;
            s.currentPlayer = player;
            s.phase = TurnPhase::InFinalGame;
        });
    }
    // Progress along the path plus the final game's score.
    int tileOf(int player) const { return match().progress(player); }
};

} // namespace

TEST_F(Memory, TitleAndDescriptionKeepClearOfTheTimerThroughLiveResizes) {
    // 960 x 640 shrunk to 640 x 480 (853 wide), to a square (640 wide) and back: the labels wrap
    // for each new width, centred, ending short of the timer.
    playMemory(1);
    const auto check = [&] {
        // The size is read again on each call, since win was taken at set-up and does not follow a
        // resize.
        const Size now = Director::instance().getWinSize();
        const Rect timer = memory->getTimerDisplay()->getWorldBoundingBox();
        for (const Label* label : {memory->getTitleLabel(), memory->getDescriptionLabel()}) {
            const Rect box = label->getBoundingBox();
            EXPECT_NEAR(box.midX(), now.width / 2, 0.5f);
            EXPECT_LT(box.maxX(), timer.minX()) << "short of the timer";
            const Rect text = label->nodeToWorldTransform().applyToRect(label->getTextBounds());
            EXPECT_GE(text.minX(), box.minX() - 0.5f);
            EXPECT_LE(text.maxX(), box.maxX() + 0.5f) << "the lines break for the new width";
        }
        // The wrap width goes back to the caller, which compares it with the width before the
        // resizes.
        return memory->getDescriptionLabel()->getDimensions().width;
    };
    const float wide = check();
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{640, 640}, std::pair{960, 640}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        ASSERT_TRUE(h.resize(width, height));
        const float now = check();
        // The last size equals the starting one, so the wrap width must return exactly; the two
        // before it are narrower.
        if (width == 960) {
            EXPECT_FLOAT_EQ(now, wide) << "back as it was";
        } else {
            EXPECT_LT(now, wide);
        }
    }
}

TEST_F(Memory, EachDifficultyDealsItsGridAndTime) {
    struct Case {
        int difficulty, rows, columns;
        const char* time;
    };
    for (const Case c :
         {Case{1, 3, 4, "0:40"}, Case{2, 4, 4, "0:50"}, Case{3, 4, 6, "1:10"}, Case{4, 4, 6, "1:20"}}) {
        // This deal is left unscripted, so the pair counts below have to hold for whatever order
        // is drawn.
        openMemory(c.difficulty, false);
        const std::vector<GameCard*> all = cards();
        const int pairs = c.rows * c.columns / 2;
        ASSERT_EQ(static_cast<int>(all.size()), c.rows * c.columns) << c.difficulty;
        // Cards in one column share an x and cards in one row share a y, so the sizes of these
        // sets give the number of columns and rows.
        std::set<float> xs, ys;
        std::map<int, int> perPair;
        for (GameCard* card : all) {
            xs.insert(card->getPositionX());
            ys.insert(card->getPositionY());
            // Face-down cards carry their plain pair number as tag, which is why it can be counted
            // and used as a picture index here.
            ++perPair[card->getTag()];
            EXPECT_EQ(card->kind, GameCard::kSmall);
            EXPECT_EQ(card->side, GameCard::kFaceDown);
            EXPECT_FLOAT_EQ(card->getScale(), 0.5f);
            // The card shows picture list entry p of its pair number p.
            ASSERT_NE(card->getPicture(), nullptr);
            EXPECT_EQ(card->getPicture()->getSpriteFrame(),
                      SpriteFrameCache::get(kq::art::kMemoryPictures[static_cast<size_t>(card->getTag())]));
        }
        EXPECT_EQ(static_cast<int>(ys.size()), c.rows) << c.difficulty;
        EXPECT_EQ(static_cast<int>(xs.size()), c.columns) << c.difficulty;
        ASSERT_EQ(static_cast<int>(perPair.size()), pairs) << c.difficulty;
        for (const auto& [pair, count] : perPair) {
            EXPECT_GE(pair, 1);
            EXPECT_LE(pair, pairs);
            EXPECT_EQ(count, 2) << "pair " << pair << " at difficulty " << c.difficulty;
        }
        // Cell 0 at the lower left, filled row by row upwards, 120 apart.
        EXPECT_FLOAT_EQ(all[0]->getPositionX(), (win.width - c.columns * 120 + 120) / 2);
        // There is no half-cell correction here as there is for x, so the grid's middle lies 60
        // below the window's. In a window 640 high, three rows stand at 140, 260 and 380.
        EXPECT_FLOAT_EQ(all[0]->getPositionY(), (win.height - c.rows * 120) / 2);
        // The index equal to the number of columns is the first card of the second row.
        EXPECT_FLOAT_EQ(all[static_cast<size_t>(c.columns)]->getPositionY(), all[0]->getPositionY() + 120);
        EXPECT_FLOAT_EQ(all[1]->getPositionX(), all[0]->getPositionX() + 120);
        EXPECT_EQ(shownTime(), c.time);
        // The game is popped before the next difficulty opens, so that the search for the scene
        // finds the new one.
        Director::instance().popScene();
        h.step();
    }
}

TEST_F(Memory, TheDealIsDrawnSlotBySlotFromTheSharedRandomSource) {
    // Draws 5, 5, 0 for the first three cells of twelve: slots 5, 6 (5 is taken) and 0.
    setOpenings(MinigameScene::kMemory, LoadingAnim::kBoxedOpenings);
    // Twelve cells take one draw each. The zeros after the first three send the other cards to the
    // lowest free slots.
    std::vector<uint32_t> draws(12, 0);
    draws[0] = 5;
    draws[1] = 5;
    draws.insert(draws.end(), draws.begin(), draws.end()); // the deal on entering repeats it
    h.scriptRandom(draws);
    open(MemoryScene::createScene(MinigameScene::kMemory, 1, nullptr));
    memory = h.find<MemoryScene>();
    const std::vector<GameCard*> all = cards();
    // Two neighbouring slots form a pair, numbered slot / 2 + 1 in whole numbers: slot 5 gives 3,
    // slot 6 gives 4 and slot 0 gives 1.
    EXPECT_EQ(all[0]->getTag(), 3); // slot 5
    EXPECT_EQ(all[1]->getTag(), 4); // slot 6
    EXPECT_EQ(all[2]->getTag(), 1); // slot 0
}

TEST_F(Memory, EnteringTheSceneDealsAgain) {
    setOpenings(MinigameScene::kMemory, LoadingAnim::kBoxedOpenings);
    Scene* scene = MemoryScene::createScene(MinigameScene::kMemory, 1, nullptr);
    auto* layer = dynamic_cast<MemoryScene*>(scene->getChildren().front());
    // Holding the old card keeps its memory in use. Otherwise a new card could be placed at the
    // same address and the comparison below would take it for the old one.
    RefPtr<Node> first(layer->getGameMenu()->getChildren().front());
    open(scene);
    // Still twelve: the second deal replaces the first and is not added to it.
    EXPECT_EQ(layer->getGameMenu()->getChildrenCount(), 12u);
    EXPECT_NE(layer->getGameMenu()->getChildren().front(), first.get());
}

TEST_F(Memory, CardsCannotBeTurnedBeforePlayStarts) {
    openMemory(1);
    // One second in, the countdown of about 3.9 s is still running.
    fastForward(1.0);
    tapCard(cards()[0]);
    EXPECT_EQ(cards()[0]->side, GameCard::kFaceDown);
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 0);
}

TEST_F(Memory, AMatchStaysOpenAfterPointTwoSecondsWithTheYesSound) {
    playMemory(1);
    GameCard* a = cards()[0];
    GameCard* b = cards()[1];
    tapCard(a);
    EXPECT_EQ(a->side, GameCard::kFaceUp);
    // An open card's tag is its pair number plus 100, so pair 1 reads 101.
    EXPECT_EQ(a->getTag(), 101);
    tapCard(b);
    EXPECT_EQ(b->getTag(), 101);
    // The checks at 0.15 and 0.25 s enclose the 0.2 s delay before a pair is settled.
    fastForward(0.15);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 0);
    EXPECT_EQ(a->getTag(), 101);
    fastForward(0.1);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 1);
    EXPECT_EQ(a->getTag(), MemoryScene::kMatchedTag);
    EXPECT_EQ(b->getTag(), MemoryScene::kMatchedTag);
    EXPECT_EQ(a->side, GameCard::kFaceUp);
    EXPECT_EQ(b->side, GameCard::kFaceUp);
    EXPECT_EQ(memory->getPairsFound(), 1);
}

TEST_F(Memory, AWrongPairTurnsBackAfterOneSecond) {
    playMemory(1);
    GameCard* a = cards()[0]; // pair 1
    GameCard* c = cards()[2]; // pair 2
    tapCard(a);
    tapCard(c);
    // The checks at 0.9 and 1.05 s enclose the second for which a wrong pair stays open.
    fastForward(0.9);
    EXPECT_EQ(a->side, GameCard::kFaceUp);
    EXPECT_EQ(c->getTag(), 102);
    fastForward(0.15);
    EXPECT_EQ(a->side, GameCard::kFaceDown);
    EXPECT_EQ(c->side, GameCard::kFaceDown);
    // The tags drop back from 101 and 102 to the plain pair numbers along with the faces.
    EXPECT_EQ(a->getTag(), 1);
    EXPECT_EQ(c->getTag(), 2);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 0);
    EXPECT_EQ(memory->getPairsFound(), 0);
}

TEST_F(Memory, OpenCardsAThirdCardAndRefusedTapsAreIgnored) {
    playMemory(1);
    const std::vector<GameCard*> all = cards();
    tapCard(all[0]);
    // If this tap counted, the card would be paired with itself.
    tapCard(all[0]); // already open
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 1);
    tapCard(all[2]);
    tapCard(all[4]); // two are open
    EXPECT_EQ(all[4]->side, GameCard::kFaceDown);
    // Cell 4 belongs to pair 3, and the missing 100 shows that the card was not opened.
    EXPECT_EQ(all[4]->getTag(), 3);
    EXPECT_EQ(timesPlayed("sfx_card_flip.mp3"), 2);

    fastForward(1.1); // the wrong pair turned back
    utils->clickDelayer();
    // Called directly, with no freshPress in between and no other card open, so the debounce is
    // the one thing left to refuse it.
    memory->memoryPressed(all[4], 3); // the debounce refuses it
    EXPECT_EQ(all[4]->side, GameCard::kFaceDown);
}

TEST_F(Memory, TheLastPairWins) {
    // The match comes first, so that the game gets a board to report to.
    startMatch(2);
    playMemory(2);
    // Difficulty 2 deals 4 x 4 cards, hence eight pairs.
    for (int pair = 1; pair <= 8; ++pair) {
        matchPair(pair);
    }
    h.step();
    EXPECT_FALSE(memoryShown());
    EXPECT_EQ(resultDialogs(), 1);
    // A win reports the difficulty as a positive modifier; a loss reports it as a negative one.
    EXPECT_EQ(reportedModifier(), +2);
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}

TEST_F(Memory, TheWarningPlaysOnceInTheFrameThatPassesBelowFiveSeconds) {
    playMemory(1);
    // Two and a half frames above the limit: two frames leave 5 s plus half a frame and the third
    // leaves half a frame less than 5 s. The half frame keeps float rounding from deciding the
    // result.
    memory->setTimeLeft(5.0f + 2.5f / 60.0f);
    h.step(2);
    EXPECT_EQ(timesPlayed("sfx_memory.mp3"), 0);
    h.step();
    EXPECT_LT(memory->getTimeLeft(), 5.0f);
    EXPECT_EQ(timesPlayed("sfx_memory.mp3"), 1);
    // The time stays below five seconds from here on, so a warning tied to the level and not to
    // the crossing would sound again.
    h.advance(2.0);
    EXPECT_EQ(timesPlayed("sfx_memory.mp3"), 1);
}

TEST_F(Memory, TheDisplayShowsWholeSecondsAsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c :
         {Case{70, "1:10"}, Case{59.9f, "0:59"}, Case{60, "1:00"}, Case{5.5f, "0:05"}, Case{0.4f, "0:00"}}) {
        // Fractions are cut off and not rounded: 59.9 gives 0:59, and 0.4 already shows 0:00.
        // Seconds below ten get a leading zero.
        EXPECT_EQ(MemoryScene::formatTime(c.seconds), c.text) << c.seconds;
    }
    playMemory(3);
    // The added sixtieth is used up by the one frame that follows, so the display is set from
    // about 59.9 s.
    memory->setTimeLeft(59.9f + 1.0f / 60.0f);
    h.step();
    EXPECT_EQ(shownTime(), "0:59");
}

TEST_F(Memory, RunningOutOfTimeLoses) {
    startMatch(2);
    playMemory(3);
    // A pair found before the time runs out does not soften the loss: the modifier is still the
    // full -3.
    matchPair(1);
    memory->setTimeLeft(0.5f);
    fastForward(0.45);
    EXPECT_TRUE(memoryShown());
    fastForward(0.1);
    EXPECT_FALSE(memoryShown());
    EXPECT_EQ(resultDialogs(), 1);
    EXPECT_EQ(reportedModifier(), -3);
}

TEST_F(Memory, TheClockEndingWhileTheLastPairIsCheckedReportsOnce) {
    startMatch(2);
    playMemory(1);
    for (int pair = 1; pair <= 5; ++pair) {
        matchPair(pair);
    }
    // Cells 10 and 11 hold pair 6, the last of the twelve cards.
    tapCard(cards()[10]);
    tapCard(cards()[11]);
    // The clock runs out in the next frame's updates and the last pair's check follows in its actions.
    memory->setTimeLeft(0.001f);
    // Puts a check into the same frame as the end of the clock, without waiting for the usual
    // delay. The action runs on the scene itself, so the captured pointer is valid when it fires.
    memory->runAction(CallFunc::create([m = memory] { m->checkGame(); }));
    // The five pairs found so far have already played the yes sound, so the count has to start
    // afresh for the last check.
    Audio::clearRecordedCalls();
    h.step();
    // Half a second is longer than the 0.2 s delay, which gives the check started by the last tap
    // time to come due as well.
    h.advance(0.5);
    EXPECT_FALSE(memoryShown());
    EXPECT_EQ(resultDialogs(), 1);
    // The loss stands although all six pairs were open, because the clock ended first.
    EXPECT_EQ(reportedModifier(), -1);
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 0) << "the late check changes nothing";
}

TEST_F(Memory, TheFinalGameHidesTheCloseButtonAndShowsItsOwnTexts) {
    startFinalRound(0);
    playMemory(4);
    EXPECT_FALSE(memory->getCloseButton()->isVisible());
    EXPECT_EQ(memory->getTitleLabel()->getString(), "FINAL GAME");
    EXPECT_EQ(memory->getDescriptionLabel()->getString(), "The faster wins the game!");
    EXPECT_EQ(memory->getGameMenu()->getChildrenCount(), 24u);
    freshPress();
    h.tap(memory->getCloseButton());
    EXPECT_TRUE(memoryShown()) << "a hidden button takes no tap";
}

TEST_F(Memory, AWonFinalGameScoresPairsPlusTenthsLeft) {
    startFinalRound(0);
    playMemory(4);
    // Taken before the game reports, so that the difference afterwards is the score alone.
    const int tile = tileOf(0);
    for (int pair = 1; pair <= 11; ++pair) {
        matchPair(pair);
    }
    // The last pair is tapped by hand and not through matchPair, because the clock must be set
    // between the taps and the check.
    tapCard(cards()[22]);
    tapCard(cards()[23]);
    // 23.47 s are left when the last pair is settled 0.2 s from now.
    memory->setTimeLeft(23.47f + MemoryScene::kMatchDelay);
    fastForward(MemoryScene::kMatchDelay + 0.05);
    // Twelve pairs give 12 points and 23.47 s give 234 whole tenths, the rest being cut off: 246
    // in total.
    EXPECT_EQ(tileOf(0) - tile, 12 + 234);
    EXPECT_FALSE(memoryShown()) << "the other finisher plays next, so the game leaves";
    EXPECT_EQ(match().currentPlayer(), 1);
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 1);
}

TEST_F(Memory, AFinalGameLostOnTimeScoresItsPairs) {
    startFinalRound(0);
    playMemory(4);
    const int tile = tileOf(0);
    for (int pair = 1; pair <= 7; ++pair) {
        matchPair(pair);
    }
    memory->setTimeLeft(0.3f);
    fastForward(0.5);
    // No time is left, so the score is the seven pairs and nothing more.
    EXPECT_EQ(tileOf(0) - tile, 7);
}

TEST_F(Memory, TheBackKeyEndsTheFinalGameWithItsScore) {
    startFinalRound(0);
    playMemory(4);
    const int tile = tileOf(0);
    matchPair(1);
    matchPair(2);
    // The 0.05 s above 10 is room for a few frames to pass while the count of whole tenths stays
    // at 100.
    memory->setTimeLeft(10.05f);
    h.pressBack();
    h.step();
    // Leaving early still pays for the time left: 2 pairs and 100 tenths make 102.
    EXPECT_EQ(tileOf(0) - tile, 2 + 100);
}

TEST_F(Memory, TheMemorySceneStaysWhenItsReportEndsTheMatch) {
    startFinalRound(1); // the last player of the final round
    playMemory(4);
    // The game is inspected after the match has ended, so the test keeps it alive whatever happens
    // to the scene stack.
    RefPtr<MemoryScene> keep(memory);
    const size_t scenes = Director::instance().getSceneCount();
    memory->setTimeLeft(0.02f);
    fastForward(1.0);
    EXPECT_GT(match().round(), match().finalRound()) << "the match is over";
    EXPECT_TRUE(board->isMatchOver());
    // One scene more than before means that the game-over scene was pushed above the memory scene
    // and did not take its place.
    EXPECT_EQ(Director::instance().getSceneCount(), scenes + 1) << "the game-over scene came on top";
    EXPECT_EQ(memory->getScene()->getParent(), nullptr);
    EXPECT_NE(Director::instance().getRunningScene(), memory->getScene());
    EXPECT_EQ(timesPlayed("sfx_trans_out.mp3"), 0);
    EXPECT_EQ(memory->getPairsFound(), 0);
}

// The focus walks the card grid by rows and columns; in Arabic the reading order runs right to left.
TEST_F(Memory, TheFocusWalksTheGridRowByRowMirroredInArabic) {
    struct Case {
        int language;
        const char* order; // row and column of each card in Tab order (row 0 at the top)
        // The cell where the focus starts, which is also the first entry of the order.
        const char* start;
    };
    const Case cases[] = {
        {kLanguageEnglish, "00 01 02 03 10 11 12 13 20 21 22 23", "00"},
        {kLanguageArabic, "03 02 01 00 13 12 11 10 23 22 21 20", "03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ForceLanguage(c.language);
        LocalizedString("0035", "OK");
        playMemory(1);
        std::vector<float> xs, ys;
        for (GameCard* card : cards()) {
            xs.push_back(card->getPositionX());
            ys.push_back(card->getPositionY());
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        // Descending, because y grows upwards and row 0 is the top row.
        std::sort(ys.begin(), ys.end(), std::greater<>());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
        auto cell = [&](const Node* n) {
            // The exact float comparison works because the lists were filled from these same card
            // positions.
            const auto row = std::find(ys.begin(), ys.end(), n->getPositionY()) - ys.begin();
            const auto column = std::find(xs.begin(), xs.end(), n->getPositionX()) - xs.begin();
            return std::to_string(row) + std::to_string(column);
        };
        std::string order;
        for (const Node* n : Focus::order()) {
            // The focus order can hold other controls besides the cards, and those are left out of
            // the comparison.
            if (dynamic_cast<const GameCard*>(n)) {
                order += (order.empty() ? "" : " ") + cell(n);
            }
        }
        EXPECT_EQ(order, c.order);
        // Tells the focus that a pointer was in use, so that the Tab below shows the starting card
        // and does not move past it.
        Focus::usedPointer();
        h.pressKey(SDLK_TAB); // shows the ring where the focus starts: the first card
        EXPECT_EQ(cell(Focus::current()), c.start);
        h.pressKey(SDLK_DOWN);
        // Down changes the row and keeps the column, from 00 to 10 or from 03 to 13.
        EXPECT_EQ(cell(Focus::current()), std::string("1") + c.start[1]);
        h.pressKey(SDLK_RIGHT);
        // The arrow follows the screen and not the reading order. English moves from column 0 to
        // 1; Arabic already stands in the rightmost column and stays at 13.
        EXPECT_EQ(cell(Focus::current()), c.language == kLanguageEnglish ? "11" : "13");
        engine::Director::instance().popScene();
        h.step();
    }
    // The reading direction is shared state that outlives the test, so it is put back for the
    // tests that follow.
    Focus::setRightToLeft(false);
}
