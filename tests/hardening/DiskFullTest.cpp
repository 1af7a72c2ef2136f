// Saving a profile while the disk is full: the settings store's commit fails (SQLite reports
// SQLITE_FULL from the file layer), the game says so in its log and goes on running, and the next
// start finds the profiles exactly as they were before the save.
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/DeviceLanguage.hpp"
#include "engine/Menu.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/TutorialAlert.hpp"
#include "tests/engine/FaultyVfs.hpp"
#include "tests/hardening/GameStart.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kqtest {
namespace {

// One way of saving a profile.
struct Save {
    const char* name;
    std::function<void(Utils*)> run;
};

void PrintTo(const Save& save, std::ostream* out) {
    *out << save.name;
}

std::string profileLines(const std::vector<User>& users) {
    std::string lines;
    for (const User& user : users) {
        lines += formatUserLine(user) + "\n";
    }
    return lines;
}

const Save kSaves[] = {
    {"AddAProfile",
     [](Utils* utils) {
         User user{-1, "ZOE", 105, 0, 0};
         utils->editUser(-1, &user);
     }},
    {"CountAMatch",
     [](Utils* utils) {
         User copy = *utils->getUser(2);
         copy.games += 1;
         copy.wins += 1;
         utils->editUser(copy.id, &copy);
     }},
    {"DeleteAProfile", [](Utils* utils) { utils->editUser(3, nullptr); }},
};

class DiskFullTest : public ::testing::TestWithParam<Save> {
public:
    void SetUp() override {
        // The file layer must be SQLite's default before the harness opens the store.
        FaultyVfs::install();
        engine::setDeviceLanguageOverride("en");
        harness = std::make_unique<Harness>();
        game = std::make_unique<GameStart>(*harness);
    }
    void TearDown() override {
        FaultyVfs::disarm();
        game.reset();
        harness.reset();
        engine::setDeviceLanguageOverride("");
    }

    std::unique_ptr<Harness> harness;
    std::unique_ptr<GameStart> game;
};

TEST_P(DiskFullTest, TheSaveFailsTheGameRunsOnAndTheStoreKeepsThePreviousProfiles) {
    game->start(); // the first start writes the ready-made profiles
    Utils* utils = Utils::sharedUtils();
    ASSERT_EQ(utils->users.size(), 4u);
    const std::string before = profileLines(utils->users);

    FaultyVfs::arm(1, FaultyVfs::Failure::DiskFull);
    GetParam().run(utils);
    EXPECT_TRUE(FaultyVfs::fired()) << "the save wrote nothing";
    FaultyVfs::disarm();
    int commitFailures = 0;
    for (const LoggedLine& line : game->lines()) {
        commitFailures += line.text.rfind("settings: cannot commit", 0) == 0;
    }
    EXPECT_EQ(commitFailures, 1) << "the failed save is logged once";

    // The game goes on: frames run and the menu still answers a tap.
    harness->step(30);
    auto* menu = harness->find<MenuScene>();
    ASSERT_NE(menu, nullptr);
    while (auto* bubble = harness->find<TutorialAlert>()) {
        if (!bubble->isOpen()) {
            break;
        }
        harness->tapAt({5, 5});
        harness->advance(1.0);
    }
    harness->tap(menu->getButton(MenuScene::kMultiPlayer));
    harness->advance(1.0);
    EXPECT_NE(harness->find<MultiplayerScene>(), nullptr);

    game->quit();
    game->start();
    EXPECT_EQ(profileLines(Utils::sharedUtils()->users), before) << "the store lost its previous state";
    for (const LoggedLine& line : game->lines()) {
        EXPECT_EQ(line.text.find("damaged"), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKindOfSave, DiskFullTest, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<Save>& info) { return info.param.name; });

} // namespace
} // namespace kqtest
