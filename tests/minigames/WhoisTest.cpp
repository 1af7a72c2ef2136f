// Who Is: the parade behind the curtains, different pictures in it and on the wrong cards, the
// timing of a round, one judged answer per round, and games played to a win and to a loss by taps.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/text/Label.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/WhoisScene.hpp"
#include "tests/minigames/StageGamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

namespace {

struct Whois : kqtest::StageGamesTest {
    WhoisScene* game = nullptr;

    // Scripts one round: the asked position, the same picture and position draw for every parade
    // character, the right slot and the wrong cards' picture draws.
    void scriptRound(int parade, uint32_t asked, uint32_t pictureDraw, uint32_t slot, uint32_t wrongDraw) {
        std::vector<uint32_t> draws{asked};
        for (int i = 0; i < parade; ++i) {
            draws.insert(draws.end(), {pictureDraw, 0, 0, 0, 0});
        }
        draws.insert(draws.end(), {slot, wrongDraw, wrongDraw});
        h.scriptRandom(draws);
    }
    void start(int difficulty) { game = play<WhoisScene>(MinigameScene::kWhois, difficulty); }
    // The parade characters still on the stage (the game menu's items that are not answer cards).
    std::vector<MenuItemSprite*> walkers() const {
        std::vector<MenuItemSprite*> out;
        for (Node* node : game->getGameMenu()->getChildren()) {
            if (!dynamic_cast<GameCard*>(node)) {
                out.push_back(static_cast<MenuItemSprite*>(node));
            }
        }
        return out;
    }
    static bool showsPicture(const Node* image, int picture) {
        return shows(dynamic_cast<const Sprite*>(image),
                     kq::art::kWhoisPictures[static_cast<size_t>(picture)]);
    }
    bool cardsUp() const { return game->getCard(0) && game->getCard(0)->isVisible(); }
    double untilCards() {
        return runUntil([&] { return cardsUp(); });
    }
    void tapSlot(int slot) {
        freshPress();
        h.tap(game->getCard(slot));
    }
    // The slot of a right (tag 1) or wrong (tag 0) card.
    int slotTagged(int tag) const {
        for (int j = 0; j < 3; ++j) {
            if (game->getCard(j)->getTag() == tag) {
                return j;
            }
        }
        return -1;
    }
    // The answer mark a card shows: "yes", "no", or "" when none.
    static std::string answerMark(const GameCard* card) {
        const Sprite* mark = card->getFrontMark();
        if (!mark->isVisible()) {
            return "";
        }
        return shows(mark, "card_yes.png") ? "yes" : shows(mark, "card_no.png") ? "no" : "?";
    }
    int curtains() const { return game->getBackground()->getCurtainState(); }
    // The pictures of a round as the cards and the parade show them.
    void expectDistinctPictures() {
        const std::vector<int>& parade = game->getParade();
        ASSERT_EQ(static_cast<int>(parade.size()), game->getParadeLength());
        EXPECT_EQ(std::set<int>(parade.begin(), parade.end()).size(), parade.size())
            << "a character crossed twice";
        std::set<int> wrong;
        for (int j = 0; j < 3; ++j) {
            const GameCard* card = game->getCard(j);
            const int picture = game->getAnswerPictures()[static_cast<size_t>(j)];
            EXPECT_TRUE(showsPicture(card->getPicture(), picture));
            const bool inParade = std::find(parade.begin(), parade.end(), picture) != parade.end();
            if (j == game->getRightSlot()) {
                EXPECT_EQ(card->getTag(), WhoisScene::kRightTag);
                EXPECT_EQ(picture, parade[static_cast<size_t>(game->getAskedPosition())]);
            } else {
                EXPECT_EQ(card->getTag(), WhoisScene::kWrongTag);
                EXPECT_FALSE(inParade) << "wrong card " << j << " shows a parade character";
                EXPECT_TRUE(wrong.insert(picture).second) << "both wrong cards show " << picture;
            }
        }
    }
    void untilEnded() {
        runUntil([&] { return !stillShown<WhoisScene>(); });
    }
    // Runs until the next round has begun or the game has ended.
    void untilNextRound() {
        const int round = game->getRound();
        runUntil([&] { return !stillShown<WhoisScene>() || game->getRound() > round; });
    }
};

} // namespace

TEST_F(Whois, ScriptedDrawsThatRepeatStillGiveDifferentPicturesWithTheRightOneAtTheAskedPosition) {
    struct Case {
        uint32_t asked, pictureDraw, slot, wrongDraw;
        std::vector<int> parade;
        std::vector<int> cards;
    };
    const Case cases[] = {
        {0, 5, 2, 5, {5, 6, 7, 8, 9}, {10, 11, 5}},
        {3, 11, 1, 11, {11, 0, 1, 2, 3}, {4, 2, 5}},
        {4, 0, 0, 3, {0, 1, 2, 3, 4}, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        scriptRound(5, c.asked, c.pictureDraw, c.slot, c.wrongDraw);
        start(3);
        EXPECT_EQ(game->getParade(), c.parade);
        EXPECT_EQ(game->getAskedPosition(), static_cast<int>(c.asked));
        EXPECT_EQ(game->getRightSlot(), static_cast<int>(c.slot));
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(showsPicture(game->getCard(j)->getPicture(), c.cards[static_cast<size_t>(j)])) << j;
        }
        // The stage shows the parade in order of entry, tag by position.
        const std::vector<MenuItemSprite*> stage = walkers();
        ASSERT_EQ(stage.size(), 5u);
        for (size_t i = 0; i < stage.size(); ++i) {
            EXPECT_EQ(stage[i]->getTag(), static_cast<int>(i));
            EXPECT_TRUE(showsPicture(stage[i]->getNormalImage(), c.parade[i]));
        }
        expectDistinctPictures();
        close();
    }
}

TEST_F(Whois, TheDebugLogCannotTellTheAnswerBeforeItIsGiven) {
    // The same parade asked about another character with the right card in another slot: until a card
    // is tapped the debug lines are the same, so the debug log gives nothing away while playing.
    auto linesUntilTheAnswer = [this](uint32_t asked, uint32_t slot) {
        std::vector<std::string> lines;
        engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Debug) {
                lines.emplace_back(line.substr(line.find("> ") + 2)); // without the time stamp
            }
        });
        scriptRound(5, asked, 5, slot, 5);
        start(3);
        untilCards();
        std::vector<std::string> before = lines;
        tapSlot(game->getRightSlot());
        engine::setLogSink({});
        EXPECT_GT(lines.size(), before.size()) << "the answer is logged once given";
        close();
        return before;
    };
    const std::vector<std::string> first = linesUntilTheAnswer(0, 2);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, linesUntilTheAnswer(3, 0));
}

TEST_F(Whois, NoCharacterCrossesTwiceAndNoWrongCardShowsAParadeCharacter) {
    h.scriptRandom({}); // the fixed seed
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        start(difficulty);
        EXPECT_EQ(game->getParadeLength(), difficulty + 2);
        const int rounds = game->getRounds();
        EXPECT_EQ(rounds, difficulty + 1);
        for (int round = 0; round < rounds; ++round) {
            ASSERT_EQ(game->getRound(), round);
            expectDistinctPictures();
            untilCards();
            tapSlot(game->getRightSlot());
            untilNextRound();
        }
        EXPECT_FALSE(stillShown<WhoisScene>());
    }
}

TEST_F(Whois, OverManySeededRoundsOnlyTheRightCardShowsACharacterWhoCrossedTheStage) {
    // Each picture is its own character: a second pose of a parade character on a "wrong" card would
    // be a right answer judged wrong.
    const std::set<int> characters(kq::art::kWhoisCharacters.begin(), kq::art::kWhoisCharacters.end());
    EXPECT_EQ(characters.size(), kq::art::kWhoisPictures.size()) << "a character has two pictures";
    auto characterOf = [](int picture) { return kq::art::kWhoisCharacters[static_cast<size_t>(picture)]; };
    int rounds = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::useSeed(seed);
        start(3);
        const int roundsOfGame = game->getRounds(); // the game goes after its last round
        for (int round = 0; round < roundsOfGame; ++round) {
            std::set<int> crossed;
            for (int picture : game->getParade()) {
                crossed.insert(characterOf(picture));
            }
            int showingCrossed = 0;
            for (int j = 0; j < 3; ++j) {
                const int character = characterOf(game->getAnswerPictures()[static_cast<size_t>(j)]);
                if (crossed.count(character)) {
                    ++showingCrossed;
                    EXPECT_EQ(j, game->getRightSlot())
                        << "wrong card " << j << " shows character " << character;
                }
            }
            EXPECT_EQ(showingCrossed, 1);
            ++rounds;
            untilCards();
            tapSlot(game->getRightSlot());
            untilNextRound();
        }
    }
    EXPECT_EQ(rounds, 80);
}

TEST_F(Whois, TheParadeEntersEveryThreeQuartersOfASecondAndWalksBetweenTheHalvesOfTheStage) {
    struct Case {
        int difficulty;
        float walk;
    };
    for (const Case c : {Case{1, 1.7f}, Case{2, 1.5f}}) {
        SCOPED_TRACE(c.difficulty);
        h.scriptRandom({});
        start(c.difficulty);
        EXPECT_FLOAT_EQ(game->walkTime(), c.walk);
        const std::vector<MenuItemSprite*> stage = walkers();
        ASSERT_EQ(static_cast<int>(stage.size()), game->getParadeLength());
        for (size_t i = 0; i < stage.size(); ++i) {
            MenuItemSprite* walker = stage[i];
            EXPECT_FALSE(walker->isEnabled());
            EXPECT_FLOAT_EQ(walker->getScale(), 0.5f);
            EXPECT_EQ(walker->getOpacity(), 0);
            const Vec2 p = walker->getPosition();
            // Even characters start in the left half of the stage, odd ones in the right half.
            const bool rightwards = i % 2 == 0;
            EXPECT_GE(p.x,
                      rightwards ? static_cast<int>(0.3f * win.width) : static_cast<int>(0.5f * win.width));
            EXPECT_LE(p.x,
                      rightwards ? static_cast<int>(0.5f * win.width) : static_cast<int>(0.8f * win.width));
            EXPECT_GE(p.y, win.height / 2 - 20);
            EXPECT_LE(p.y, win.height / 2 + 20);
        }
        // Traced frame by frame from the start of the round (the intro was skipped a little past it):
        // character i appears from 1 + 0.75 i s for 0.3 s with the walking sound, walks to its end
        // point, fades for 0.5 s and leaves the stage.
        std::vector<RefPtr<MenuItemSprite>> traced(stage.begin(), stage.begin() + 2);
        const int sounds = timesPlayed("sfx_whois.mp3");
        struct Trace {
            double appears = -1, shown = -1, arrives = -1, leaves = -1;
            Vec2 last;
        };
        std::vector<Trace> traces(2);
        for (size_t i = 0; i < 2; ++i) {
            traces[i].last = traced[i]->getPosition();
        }
        int soundsAtFirstShown = -1;
        for (double t = kIntroOvershoot; t < 4.5; t += kFrame) {
            fastForward(kFrame);
            for (size_t i = 0; i < 2; ++i) {
                MenuItemSprite* w = traced[i].get();
                Trace& tr = traces[i];
                if (tr.appears < 0 && w->getOpacity() > 0) {
                    tr.appears = t;
                }
                if (tr.shown < 0 && w->getOpacity() == 255) {
                    tr.shown = t;
                    EXPECT_FLOAT_EQ(w->getScale(), 1);
                    if (i == 0) {
                        soundsAtFirstShown = timesPlayed("sfx_whois.mp3") - sounds;
                    }
                }
                if (w->getPosition() != tr.last) {
                    tr.arrives = t + kFrame;
                    tr.last = w->getPosition();
                }
                if (tr.leaves < 0 && !w->getParent()) {
                    tr.leaves = t + kFrame;
                }
            }
        }
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const double enters = 1.0 + 0.75 * static_cast<double>(i);
            EXPECT_NEAR(traces[i].appears, enters, 1.5 * kFrame);
            EXPECT_NEAR(traces[i].shown, enters + 0.3, 1.5 * kFrame);
            EXPECT_NEAR(traces[i].arrives, enters + 0.3 + c.walk, 1.5 * kFrame);
            EXPECT_NEAR(traces[i].leaves, enters + 0.3 + c.walk + 0.5, 1.5 * kFrame);
        }
        EXPECT_EQ(soundsAtFirstShown, 1);
        // Even characters end in the right half of the stage, odd ones in the left half.
        EXPECT_GE(traces[0].last.x, static_cast<int>(0.5f * win.width));
        EXPECT_LE(traces[0].last.x, static_cast<int>(0.8f * win.width));
        EXPECT_GE(traces[1].last.x, static_cast<int>(0.3f * win.width));
        EXPECT_LE(traces[1].last.x, static_cast<int>(0.5f * win.width));
        EXPECT_GE(timesPlayed("sfx_whois.mp3") - sounds, 2);
        close();
    }
}

TEST_F(Whois, AnswerCardsShowAfterTheParadeBehindClosedCurtains) {
    struct Case {
        int difficulty;
        double answerAt;
    };
    for (const Case c : {Case{3, 7.55}, Case{1, 6.05}, Case{2, 6.8}}) {
        SCOPED_TRACE(c.difficulty);
        start(c.difficulty);
        const int k = game->getParadeLength();
        EXPECT_NEAR(game->answerTime(), c.answerAt, 1e-5);
        // Dealt at the start of the round: face down, hidden, disabled, side by side.
        for (int j = 0; j < 3; ++j) {
            GameCard* card = game->getCard(j);
            EXPECT_EQ(card->kind, GameCard::kBig);
            EXPECT_EQ(card->side, GameCard::kFaceDown);
            EXPECT_FALSE(card->isVisible());
            EXPECT_FALSE(card->isEnabled());
            EXPECT_EQ(card->getAnchorPoint(), Vec2(0, 0.5f));
            EXPECT_EQ(card->getPosition(), Vec2(j * 220 + (win.width - 660) / 2, win.height / 2));
        }
        // Curtains: closed, open at 0.8 s, closed again at 0.75 k + 2.8 s, open with the cards.
        double t = kIntroOvershoot;
        EXPECT_EQ(curtains(), 0);
        t += runUntil([&] { return curtains() == 1; });
        EXPECT_NEAR(t, 0.8, 1.5 * kFrame);
        t += runUntil([&] { return curtains() == 0; });
        EXPECT_NEAR(t, 0.75 * k + 2.8, 1.5 * kFrame);
        EXPECT_FALSE(cardsUp());
        t += untilCards();
        EXPECT_NEAR(t, c.answerAt, 1.5 * kFrame);
        EXPECT_EQ(curtains(), 1);
        EXPECT_EQ(game->getDescriptionLabel()->getString(), "Tap the card that appeared");
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(game->getCard(j)->isEnabled());
            EXPECT_EQ(game->getCard(j)->side, GameCard::kFaceUp);
        }
        // The next round starts with the description of the game again and the curtains closed.
        tapSlot(game->getRightSlot());
        runUntil([&] { return game->getRound() == 1; });
        EXPECT_EQ(curtains(), 0);
        EXPECT_EQ(game->getDescriptionLabel()->getString(),
                  "Check all the characters that appear during the sequence, you need to find exactly who "
                  "appeared.");
        EXPECT_NEAR(untilCards(), c.answerAt, 1.5 * kFrame);
        close();
    }
}

TEST_F(Whois, AWrongAnswerStillMarksTheRightCardAndLoses) {
    openBoard();
    start(2);
    untilCards();
    const int wrong = slotTagged(WhoisScene::kWrongTag);
    const int right = game->getRightSlot();
    tapSlot(wrong);
    EXPECT_EQ(answerMark(game->getCard(wrong)), "no");
    EXPECT_EQ(answerMark(game->getCard(right)), "yes");
    EXPECT_EQ(answerMark(game->getCard(3 - wrong - right)), "");
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 1);
    EXPECT_EQ(game->getWrongAnswers(), 1);
    fastForward(WhoisScene::kJudgeDelay - 2 * kFrame);
    EXPECT_TRUE(stillShown<WhoisScene>());
    fastForward(3 * kFrame);
    expectReported<WhoisScene>(-2);
}

TEST_F(Whois, ARoundIsJudgedOnceAndSchedulesOneNextRound) {
    start(1);
    untilCards();
    const int right = game->getRightSlot();
    tapSlot(right);
    tapSlot(right);
    tapSlot(slotTagged(WhoisScene::kWrongTag));
    EXPECT_EQ(timesPlayed("sfx_yes.mp3"), 1);
    EXPECT_EQ(timesPlayed("sfx_no.mp3"), 0);
    EXPECT_EQ(game->getWrongAnswers(), 0);
    fastForward(WhoisScene::kJudgeDelay + 0.5);
    // One next round only: three judged taps would have run the two rounds out and ended the game.
    ASSERT_TRUE(stillShown<WhoisScene>());
    EXPECT_EQ(game->getRound(), 1);
}

TEST_F(Whois, PlayedByTapsToAWin) {
    openBoard();
    start(2);
    int rounds = 0;
    while (stillShown<WhoisScene>() && rounds < 10) {
        untilCards();
        tapSlot(slotTagged(WhoisScene::kRightTag));
        ++rounds;
        untilNextRound();
    }
    EXPECT_EQ(rounds, 3);
    expectReported<WhoisScene>(+2);
}

TEST_F(Whois, PlayedByTapsToALoss) {
    openBoard();
    start(3);
    untilCards();
    tapSlot(slotTagged(WhoisScene::kRightTag));
    untilNextRound();
    untilCards();
    tapSlot(slotTagged(WhoisScene::kWrongTag));
    untilEnded();
    expectReported<WhoisScene>(-3);
}

TEST_F(Whois, Pictures) {
    struct Tour {
        int language;
        const char* suffix;
    };
    for (const Tour t :
         {Tour{kLanguageEnglish, "en"}, Tour{kLanguageArabic, "ar"}, Tour{kLanguageHindi, "hi"}}) {
        ForceLanguage(t.language);
        h.scriptRandom({});
        start(3);
        fastForward(2.6); // three characters on the stage
        shoot(std::string("whois_parade_") + t.suffix);
        untilCards();
        fastForward(0.5);
        tapSlot(slotTagged(WhoisScene::kWrongTag));
        fastForward(0.1);
        shoot(std::string("whois_answer_") + t.suffix);
        close();
    }
}
