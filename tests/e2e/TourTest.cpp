// The screen tour: the bot plays through every screen it can reach and a picture of each is written
// to the tour folder for people to look at (it checks nothing on its own beyond the bot's checks).
// The main menu and every minigame are shown in each of the nine languages; every picture is checked
// for legibility as it is taken.
#include "core/Languages.hpp"
#include "core/LocalizedString.hpp"
#include "engine/scene/Menu.hpp"
#include "menus/HelpScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/OptionsScene.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "tests/e2e/BotFixture.hpp"
#include "tests/support/LayoutCheck.hpp"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace {

struct Tour : kqtest::BotTest {
    std::map<std::string, int> seen;
    int shots = 0;
    // What the pictures' names start with; the test's name when empty.
    std::string prefix;

    void SetUp() override {
        kqtest::BotTest::SetUp();
        std::filesystem::create_directories(KQ_TOUR_DIR);
        // The first picture of each screen name only: one of every kind is what people review.
        bot->onScreen([this](const std::string& name) {
            if (seen[name]++ == 0) {
                shoot(name);
            }
        });
    }
    void shoot(const std::string& name) {
        const std::string test =
            prefix.empty() ? ::testing::UnitTest::GetInstance()->current_test_info()->name() : prefix;
        const std::string number = std::to_string(++shots);
        const std::string file =
            test + "-" + std::string(3 - std::min<size_t>(3, number.size()), '0') + number;
        EXPECT_TRUE(h.screenshot(std::string(KQ_TOUR_DIR) + "/" + file + "-" + name + ".png")) << name;
        for (const std::string& fault :
             kqtest::layoutFaults(h.scene(), engine::Director::instance().getWinSize())) {
            ADD_FAILURE() << name << ": " << fault;
        }
    }
};

// The tracking games at EASY, whose texts speak of a single sought card; the others at MEDIUM.
int tourDifficulty(int index) {
    return index == MinigameScene::kInout || index == MinigameScene::kWhereis ? 1 : 2;
}

} // namespace

TEST_F(Tour, MenuInEveryLanguageOptionsAndHelp) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    for (const int language : kLanguageCycle) {
        ForceLanguage(language);
        engine::Director::instance().replaceScene(MenuScene::scene());
        bot->wait(1.5); // the opening animation
        shoot(std::string("menu-") + languageTexts(language).code);
    }
    ForceLanguage(kLanguageEnglish);
    engine::Director::instance().replaceScene(MenuScene::scene());
    bot->wait(1.5);
    MenuScene* menu = bot->menu("the tour");
    ASSERT_NE(menu, nullptr);
    bot->tap(menu->getButton(MenuScene::kOptions));
    OptionsScene* options = bot->waitFor<OptionsScene>(2.0, "the options");
    ASSERT_NE(options, nullptr);
    bot->wait(2.0); // the language button is the last to slide in, 1.2 s after the slide of the scene
    shoot("options");
    bot->tap(options->getBackButton());
    bot->wait(1.0);
    bot->tap(menu->getButton(MenuScene::kHelp));
    HelpScene* help = bot->waitFor<HelpScene>(2.0, "the help pages");
    ASSERT_NE(help, nullptr);
    const engine::Size win = engine::Director::instance().getWinSize();
    for (int page = 0; page < 3; ++page) {
        bot->wait(1.0);
        shoot("help-" + std::to_string(page));
        bot->wait(0.2);
        h.tapAt({win.width / 2, win.height / 2});
    }
    bot->tap(help->getBackButton());
    bot->wait(1.0);
    bot->tap(menu->getButton(MenuScene::kQuit));
    bot->wait(1.0);
    shoot("quit-dialog");
    expectClean();
}

TEST_F(Tour, EveryMinigameFromSinglePlayerMode) {
    bot->launch();
    for (int index = 0; index < MinigameScene::kCount; ++index) {
        if (Minigames::exists(index)) {
            bot->playSinglePlayer(index, tourDifficulty(index), index % 2 == 0);
        }
    }
    expectClean();
}

// Every minigame's screens again in each of the other eight languages, for the legibility check
// (and pictures named <language>-<number>-<screen>).
struct TourInLanguage : Tour, ::testing::WithParamInterface<int> {
    void SetUp() override {
        Tour::SetUp();
        prefix = languageTexts(GetParam()).code;
    }
};

TEST_P(TourInLanguage, EveryMinigameFromSinglePlayerMode) {
    ASSERT_TRUE(bot->launch());
    bot->dismissBubbles();
    ForceLanguage(GetParam());
    engine::Director::instance().replaceScene(MenuScene::scene());
    bot->wait(1.5);
    for (int index = 0; index < MinigameScene::kCount; ++index) {
        if (Minigames::exists(index)) {
            bot->playSinglePlayer(index, tourDifficulty(index), index % 2 == 0);
        }
    }
    ForceLanguage(kLanguageEnglish);
    expectClean();
}

INSTANTIATE_TEST_SUITE_P(
    OtherLanguages, TourInLanguage,
    ::testing::ValuesIn(std::vector<int>(kLanguageCycle.begin() + 1, kLanguageCycle.end())),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(languageTexts(info.param).code); });

TEST_F(Tour, MatchScreens) {
    bot->launch();
    bot->firstStartProfile("Anna", 9);
    bot->seatFromMenu(3, 2);
    bot->playMatch(30);
    // The turns are shown as far as the match could go; its end is the match suite's business, but
    // a missing asset or an error line on the way fails the tour.
    bot->checkHealth("end of the tour");
    for (const std::string& problem : bot->problems()) {
        if (problem.find("missing") != std::string::npos || problem.find("error line") != std::string::npos) {
            ADD_FAILURE() << problem;
        } else {
            std::printf("tour: %s\n", problem.c_str());
        }
    }
}

// The focus ring, for people to look at: the first start by pad (the tutorial bubbles, the editor and
// its on-screen letters), then by keyboard the menu, the exit dialog and a card game.
TEST_F(Tour, TheFocusRingByPadAndByKeyboard) {
    bot->setInput(kqbot::Bot::Input::Pad);
    ASSERT_TRUE(bot->launch());
    bot->firstStartProfile("BO", 9);
    bot->setInput(kqbot::Bot::Input::Keyboard);
    MenuScene* menu = bot->menu("the focus tour");
    ASSERT_NE(menu, nullptr);
    bot->dismissBubbles();
    h.pressKey(SDLK_TAB);
    bot->wait(0.5);
    shoot("menu-focus");
    bot->back();
    bot->wait(0.8);
    shoot("quit-dialog-focus");
    bot->back();
    bot->wait(0.8);
    bot->playSinglePlayer(MinigameScene::kMemory, 2, true);
    expectClean();
}
