// Not a check but pictures for people: the intro box, the countdown and Memory in play, in English,
// Arabic and Hindi, written to the build folder (shots/minigames/).
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/Menu.hpp"
#include "minigames/GameCard.hpp"
#include "minigames/GameHole.hpp"
#include "minigames/MemoryScene.hpp"
#include "tests/minigames/MinigamesFixture.hpp"
#include "ui/BackgroundAnim.hpp"
#include "ui/GameButton.hpp"

#include <filesystem>

using namespace engine;

namespace {

// Drives the minigames to chosen moments and saves a screenshot of each. The tests pick a language
// and difficulty and hand them to tour, which walks one Memory game from intro to open cards
// through shoot; the last test lays out holes and cards by hand instead. What the pictures look
// like is not judged, so a test fails here mainly when an image can't be saved.
struct Shots : kqtest::MinigamesTest {
    void SetUp() override {
        MinigamesTest::SetUp();
        std::filesystem::create_directories(KQ_SHOTS_DIR);
    }
    void shoot(const std::string& name) {
        // Runs a frame first, so that changes made just before the call are in the picture.
        h.step();
        EXPECT_TRUE(h.screenshot(std::string(KQ_SHOTS_DIR) + "/" + name + ".png")) << name;
    }
    // The intro box, the countdown's "2" and a Memory game with a few cards open.
    void tour(const std::string& suffix, int difficulty) {
        // With no earlier openings the game shows its intro box, whose button is tapped below.
        setOpenings(MinigameScene::kMemory, 0);
        open(MemoryScene::createScene(MinigameScene::kMemory, difficulty, board));
        auto* memory = h.find<MemoryScene>();
        fastForward(0.5);
        shoot("intro" + suffix);
        // The click delayer refuses a press that follows another too closely, and without the tap
        // the countdown would not start.
        freshPress();
        h.tap(memory->getIntro()->getGoButton());
        fastForward(1.35);
        shoot("countdown" + suffix);
        fastForward(LoadingAnim::kCountdownTime);
        int opened = 0;
        for (Node* node : memory->getGameMenu()->getChildren()) {
            // Opens children 0, 5, 10 and so on. The cast below is unchecked, so the game menu
            // must hold nothing but cards.
            if (opened++ % 5 == 0) {
                static_cast<GameCard*>(node)->flipCard(GameCard::kFaceUp);
            }
        }
        fastForward(1);
        shoot("memory" + suffix);
        // The pop and the frame after it clear the game away, so a test can call tour again.
        Director::instance().popScene();
        h.step();
    }
};

} // namespace

TEST_F(Shots, English) {
    tour("_en", 1);
    tour("_en_hard", 3);
    startMatch(2);
    // Makes the current round the last one, so the next pictures show a game of the final round.
    editMatch([](MatchState& s) { s.finalRound = s.round; });
    tour("_en_final", 4);
}

TEST_F(Shots, Arabic) {
    ForceLanguage(kLanguageArabic);
    tour("_ar", 2);
}

TEST_F(Shots, Hindi) {
    ForceLanguage(kLanguageHindi);
    tour("_hi", 2);
}

TEST_F(Shots, HolesAndBigCards) {
    base->addChild(BackgroundAnim::createBackgroundAnim(12));
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    base->addChild(menu);
    for (int i = 0; i < 3; ++i) {
        GameHole* hole = GameHole::createGameHole();
        hole->setPosition(win.width / 2 - 200 + 200 * i, win.height / 2 + 150);
        menu->addChild(hole);
        // Hole 0 stays empty, hole 1 shows a character, and hole 2 a character with a mark.
        if (i > 0) {
            hole->startHole(kq::art::kHolesPictures[static_cast<size_t>(i)], 5, 1);
        }
        if (i == 2) {
            hole->getMark()->setSpriteFrame("card_yes.png");
            hole->getMark()->setVisible(true);
        }
    }
    for (int i = 0; i < 4; ++i) {
        GameCard* card =
            GameCard::createGameCard(GameCard::kBig, kq::art::kSequencePictures[static_cast<size_t>(i)],
                                     i == 3 ? GameCard::kFaceDown : GameCard::kFaceUp);
        card->setScale(0.5f);
        // Offsets of -165, -55, 55 and 165 centre the four cards.
        card->setPosition(win.width / 2 - 165 + 110 * i, win.height / 2 - 130);
        if (i == 1) {
            card->showAnswerMark(false);
        }
        menu->addChild(card);
    }
    fastForward(0.5);
    shoot("holes_and_cards");
}
