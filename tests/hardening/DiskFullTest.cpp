// Saving a profile while the disk is full: the settings store's commit fails (SQLite reports
// SQLITE_FULL from the file layer), the save is reported as failed, the list of users stays as the
// store has it, the game says so in its log and goes on running, and the next start finds the
// profiles exactly as they were before the save.
#include "core/LocalizedString.hpp"
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "tests/engine/FaultyVfs.hpp"
#include "tests/hardening/GameStart.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/TutorialAlert.hpp"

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
    std::function<bool(Utils*)> run; // what editUser answered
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
         const bool saved = utils->editUser(-1, &user);
         EXPECT_EQ(user.id, -1) << "the refused user kept an id";
         return saved;
     }},
    {"CountAMatch",
     [](Utils* utils) {
         User copy = *utils->getUser(2);
         copy.games += 1;
         copy.wins += 1;
         return utils->editUser(copy.id, &copy);
     }},
    {"EditTheListedProfileItself",
     [](Utils* utils) {
         User* listed = utils->getUser(2); // as the player editor does
         listed->name = "RENAMED";
         return utils->editUser(listed->id, listed);
     }},
    {"DeleteAProfile", [](Utils* utils) { return utils->editUser(3, nullptr); }},
    {"CountAFinishedMatch",
     [](Utils*) {
         return SavedMatch::countFinished({1, 2, 3}, 2);
     }},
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
    game->start(); // the first start writes the ready-made profiles: the family and the computers
    Utils* utils = Utils::sharedUtils();
    ASSERT_EQ(utils->users.size(), 7u);
    const std::string before = profileLines(utils->users);

    FaultyVfs::arm(1, FaultyVfs::Failure::DiskFull);
    EXPECT_FALSE(GetParam().run(utils)) << "a save the store did not keep was reported as done";
    EXPECT_TRUE(FaultyVfs::fired()) << "the save wrote nothing";
    FaultyVfs::disarm();
    EXPECT_EQ(profileLines(utils->users), before) << "the list shows what the store did not keep";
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

// The player editor: a save the store cannot keep is said in words, the edits stay on screen and a
// second try, once there is room again, keeps them.
TEST_F(DiskFullTest, ThePlayerEditorSaysTheSaveFailedAndKeepsTheEditsForAnotherTry) {
    game->start();
    Utils* utils = Utils::sharedUtils();
    const std::string stored = engine::Settings::instance().getString(SettingsKeys::userKey(2));
    engine::Director::instance().pushScene(NameScene::createScene(utils->getUser(2)));
    harness->step();
    auto* editor = harness->find<NameScene>();
    ASSERT_NE(editor, nullptr);
    editor->getTextBox()->setText("GRANNY");
    editor->getProfile()->name = "GRANNY";

    FaultyVfs::arm(1, FaultyVfs::Failure::DiskFull);
    utils->lastPressTime = 0;
    harness->tap(editor->getYesButton());
    harness->step();
    FaultyVfs::disarm();
    auto* dialog = harness->find<GenericAlert>();
    ASSERT_NE(dialog, nullptr) << "the failed save was not said";
    EXPECT_EQ(dialog->getTextLabel()->getString(), LocalizedString("0093", ""));
    EXPECT_EQ(harness->find<NameScene>(), editor) << "the editor closed on a failed save";
    EXPECT_EQ(editor->getProfile()->name, "GRANNY");
    EXPECT_EQ(engine::Settings::instance().getString(SettingsKeys::userKey(2)), stored);

    utils->lastPressTime = 0;
    dialog->closeAlert(0);
    harness->advance(1.0);
    ASSERT_EQ(harness->find<GenericAlert>(), nullptr);
    utils->lastPressTime = 0;
    harness->tap(editor->getYesButton());
    harness->advance(1.0);
    EXPECT_EQ(harness->find<NameScene>(), nullptr);
    EXPECT_EQ(utils->getUser(2)->name, "GRANNY");
    EXPECT_NE(engine::Settings::instance().getString(SettingsKeys::userKey(2)).find("|GRANNY|"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfSave, DiskFullTest, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<Save>& info) { return info.param.name; });

} // namespace
} // namespace kqtest
