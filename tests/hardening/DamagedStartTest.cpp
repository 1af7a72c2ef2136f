// The game started with one damaged or missing file at a time. Every case plays two clean starts
// first (the very first start, which makes the ready-made profiles, and a later one, whose settings
// store becomes the last good copy), then breaks one file and starts again. Each time the game must
// reach the main menu, take a tap there, keep every saved profile, and log one clear line about the
// damage and nothing else but the missing assets that follow from it.
#include "board/GameScene.hpp"
#include "board/TurnAlert.hpp"
#include "core/LocalizedString.hpp"
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"
#include "engine/text/Label.hpp"
#include "menus/BoardScene.hpp"
#include "menus/LogoScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "tests/hardening/GameStart.hpp"
#include "tests/support/PictureBytes.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/ToastAlert.hpp"
#include "ui/TutorialAlert.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace kqtest {
namespace {

class DamagedStartTest;

// One kind of damage and what the game must say about it.
struct Damage {
    const char* name;
    // Breaks the file between the clean starts and the damaged one.
    std::function<void(DamagedStartTest&)> apply;
    // Text of the one line that reports the damage ("" when nothing may be reported).
    const char* report;
    engine::LogLevel reportLevel;
    // Start of the further warning lines that may follow (one per missing asset), "" for none.
    const char* consequence;
    // The asset counter that must have counted the damage.
    std::optional<engine::MissingKind> counted;
    // Checks of the case itself, run after the common ones; may go on playing.
    std::function<void(DamagedStartTest&)> check;
};

std::string profileLines(const std::vector<User>& users) {
    std::string lines;
    for (const User& user : users) {
        lines += formatUserLine(user) + "\n";
    }
    return lines;
}

void overwriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that are no SQLite file: a repeating pattern over two pages.
std::string garbage() {
    std::string bytes(8192, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
    }
    return bytes;
}

class DamagedStartTest : public GameStartTest, public ::testing::WithParamInterface<Damage> {
public:
    MenuScene* menu() const { return harness->find<MenuScene>(); }

    // Closes an open tutorial bubble by a tap beside its spot, so the menu takes the next tap.
    void closeTutorial() {
        for (int tries = 0; tries < 3; ++tries) {
            TutorialAlert* bubble = harness->find<TutorialAlert>();
            if (!bubble || !bubble->isOpen()) {
                return;
            }
            harness->tapAt({5, 5});
            harness->advance(1.0);
        }
        FAIL() << "the tutorial bubble does not close";
    }

    // Seats the first two profiles and opens the board choice.
    void openBoardChoice() {
        auto* players = harness->find<MultiplayerScene>();
        ASSERT_NE(players, nullptr);
        for (int seat = 0; seat < 2; ++seat) {
            auto* card = dynamic_cast<ScrollItem*>(players->getList()->getContainer()->getChildByTag(seat));
            ASSERT_NE(card, nullptr) << "no card for profile " << seat;
            harness->tap(card->getSelectButton());
            harness->advance(0.3);
            harness->tap(players->getSeatButton(seat));
            harness->advance(0.3);
        }
        harness->tap(players->getPlayButton());
        harness->advance(1.0);
        ASSERT_NE(harness->find<BoardScene>(), nullptr) << "the board choice did not open";
    }

    // Taps the play button of board n and lets a transition finish.
    void tapBoard(int n) {
        auto* boards = harness->find<BoardScene>();
        ASSERT_NE(boards, nullptr);
        ASSERT_NE(boards->getCard(n), nullptr);
        harness->tap(boards->getCard(n)->getSelectButton());
        harness->advance(1.0);
    }

    // The main menu of the damaged start (it stays below the scenes it pushes).
    MenuScene* mainMenu = nullptr;
};

// The board choice after a damaged map: choosing that board only sounds a refusal, and another board
// still starts a match whose first dice opens.
void boardWithoutMapStaysHarmless(DamagedStartTest& t) {
    t.openBoardChoice();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    engine::Audio::clearRecordedCalls();
    t.tapBoard(1);
    EXPECT_EQ(t.harness->find<GameScene>(), nullptr) << "a match started on a board without a map";
    EXPECT_NE(t.harness->find<BoardScene>(), nullptr);
    const auto& calls = engine::Audio::recordedCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const engine::AudioCall& c) {
        return c.op == engine::AudioOp::PlayEffect && c.file == "sfx_no.mp3";
    }));
    auto* toast = ToastAlert::getInstance();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isShowing()) << "the refusal is not said in words";
    EXPECT_EQ(toast->getTextLabel()->getString(), LocalizedString("0094", ""));
    t.tapBoard(1); // a second try says nothing new
    t.tapBoard(2);
    ASSERT_NE(t.harness->find<GameScene>(), nullptr) << "the board choice no longer starts a match";
    EXPECT_EQ(Utils::sharedUtils()->chosenBoard, 2);
    t.harness->advance(2.0);
    EXPECT_NE(t.harness->find<TurnAlert>(), nullptr) << "the first turn's dice did not open";
}

const Damage kDamages[] = {
    {"NothingDamaged", [](DamagedStartTest&) {}, "", engine::LogLevel::Warning, "", std::nullopt,
     [](DamagedStartTest&) { EXPECT_EQ(engine::Diagnostics::missingCount(engine::MissingKind::Text), 0); }},

    {"SettingsStoreOverwrittenWithGarbage",
     [](DamagedStartTest& t) { overwriteFile(t.storePath(), garbage()); }, "its last good copy restored",
     engine::LogLevel::Warning, "", std::nullopt,
     [](DamagedStartTest& t) {
         int aside = 0;
         for (const auto& entry : fs::directory_iterator(t.harness->dataDir())) {
             aside += entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0;
         }
         EXPECT_EQ(aside, 1) << "the damaged store is kept aside, once";
     }},

    {"SettingsStoreCutInHalf",
     [](DamagedStartTest& t) { fs::resize_file(t.storePath(), fs::file_size(t.storePath()) / 2); },
     "its last good copy restored",
     engine::LogLevel::Warning,
     "",
     std::nullopt,
     {}},

    {"SettingsStoreEmptiedToNoBytes",
     [](DamagedStartTest& t) {
         for (const char* companion : {"-wal", "-shm"}) {
             fs::remove(t.storePath().string() + companion);
         }
         fs::resize_file(t.storePath(), 0);
     },
     "(it holds no settings); it was moved to",
     engine::LogLevel::Warning,
     "",
     std::nullopt,
     {}},

    {"SettingsStoreWithItsSettingsGone",
     [](DamagedStartTest& t) { runSqlOn(t.storePath(), "DELETE FROM settings"); },
     "(it holds no settings); it was moved to",
     engine::LogLevel::Warning,
     "",
     std::nullopt,
     {}},

    {"SettingsStoreReplacedByAnotherProgramsDatabase",
     [](DamagedStartTest& t) {
         fs::remove(t.storePath());
         runSqlOn(t.storePath(),
                  "CREATE TABLE notes (title TEXT, body TEXT); INSERT INTO notes VALUES ('a', 'b')");
     },
     "(a database of another program); it was moved to", engine::LogLevel::Warning, "", std::nullopt,
     [](DamagedStartTest& t) {
         for (const auto& entry : fs::directory_iterator(t.harness->dataDir())) {
             const std::string name = entry.path().filename().string();
             if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                 !name.ends_with("-shm") && !name.ends_with("-journal")) {
                 sqlite3* db = nullptr;
                 ASSERT_EQ(sqlite3_open_v2(entry.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                           SQLITE_OK);
                 EXPECT_EQ(sqlite3_exec(db, "SELECT * FROM notes", nullptr, nullptr, nullptr), SQLITE_OK)
                     << "the other program's database is kept as it was";
                 EXPECT_NE(sqlite3_exec(db, "SELECT * FROM settings", nullptr, nullptr, nullptr), SQLITE_OK)
                     << "nothing of ours was written into it";
                 sqlite3_close(db);
                 return;
             }
         }
         ADD_FAILURE() << "the other program's database was not kept aside";
     }},

    {"ProfileCountNotANumber",
     [](DamagedStartTest& t) {
         runSqlOn(t.storePath(), "UPDATE settings SET value = 'abc' WHERE key = 'saved_num_users'");
     },
     "the profile count held no number a count can be", engine::LogLevel::Warning, "", std::nullopt,
     [](DamagedStartTest&) {
         EXPECT_EQ(engine::Settings::instance().getInt("saved_num_users"), 8) << "repaired from the lines";
     }},

    {"SplashLogoClaimsThirtyThousandPixelsASide",
     [](DamagedStartTest& t) { t.game->shadow("zblogo.png", pngClaiming(30000, 30000)); },
     "claims 30000 × 30000 pixels, beyond",
     engine::LogLevel::Error,
     "missing picture: zblogo.png",
     engine::MissingKind::Picture,
     {}},

    {"LanguageFileMissing", [](DamagedStartTest& t) { t.game->hide("Localized_en"); },
     "the language file Localized_en cannot be read; texts show their keys", engine::LogLevel::Warning,
     "missing text: ", engine::MissingKind::Text,
     [](DamagedStartTest& t) {
         EXPECT_STREQ(LocalizedString("0041", "Loading ..."), "0041");
         EXPECT_EQ(t.mainMenu->getButtonLabel(MenuScene::kMultiPlayer)->getString(), "0061");
     }},

    {"LanguageFileCutInsideAnEntry",
     [](DamagedStartTest& t) {
         // Cut three bytes into the entry of the splash's text: the entries before it stay whole.
         const std::string texts = GameStart::shippedBytes("Localized_en");
         const size_t cut = texts.find("\"0041\"");
         ASSERT_NE(cut, std::string::npos);
         t.game->shadow("Localized_en", texts.substr(0, cut + 3));
     },
     "missing text: 0041", engine::LogLevel::Warning, "missing text: ", engine::MissingKind::Text,
     [](DamagedStartTest& t) {
         EXPECT_STREQ(LocalizedString("0035", "OK"), "OK") << "a text before the cut is kept";
         EXPECT_STREQ(LocalizedString("0041", "Loading ..."), "0041");
         EXPECT_EQ(t.mainMenu->getButtonLabel(MenuScene::kSinglePlayer)->getString(), "0060");
     }},

    {"HelpAtlasMissing", [](DamagedStartTest& t) { t.game->hide("menu-2.plist"); },
     "missing picture: menu-2.plist", engine::LogLevel::Warning,
     "missing picture: ", engine::MissingKind::Picture,
     [](DamagedStartTest&) {
         const engine::Sprite* page = engine::Sprite::create("help00.png");
         EXPECT_EQ(page->getContentSize().width, 0) << "a picture of the missing atlas is empty";
         EXPECT_EQ(engine::Diagnostics::missingCount(engine::MissingKind::Picture), 2)
             << "the atlas and the one picture asked for";
     }},

    {"BoardMapMissing", [](DamagedStartTest& t) { t.game->hide("board1.tmx"); }, "missing map: board1.tmx",
     engine::LogLevel::Warning, "", engine::MissingKind::Map, boardWithoutMapStaysHarmless},

    {"BoardMapCutShort",
     [](DamagedStartTest& t) {
         const std::string map = GameStart::shippedBytes("board1.tmx");
         t.game->shadow("board1.tmx", map.substr(0, map.size() / 2));
     },
     "cannot load the map board1.tmx", engine::LogLevel::Error, "", std::nullopt,
     boardWithoutMapStaysHarmless},

    {"SoundEffectCutShort",
     [](DamagedStartTest& t) {
         // Less than one frame of sound is left: nothing can be decoded.
         t.game->shadow("sfx_trans_in.mp3", GameStart::shippedBytes("sfx_trans_in.mp3").substr(0, 1000));
         t.game->decodeSounds();
     },
     "missing sound: sfx_trans_in.mp3",
     engine::LogLevel::Warning,
     "",
     engine::MissingKind::Sound,
     {}},

    {"MenuMusicCutShort",
     [](DamagedStartTest& t) {
         // Both themes, so whichever the start draws is the damaged one.
         for (const char* theme : {"music_menu1.mp3", "music_menu2.mp3"}) {
             t.game->shadow(theme, GameStart::shippedBytes(theme).substr(0, 1000));
         }
         t.game->decodeSounds();
     },
     "missing sound: music_menu",
     engine::LogLevel::Warning,
     "",
     engine::MissingKind::Sound,
     {}},
};

TEST_P(DamagedStartTest, TheGameStartsUsableKeepsTheProfilesAndSaysWhatIsWrong) {
    const Damage& damage = GetParam();

    // The very first start makes the ready-made profiles; a player adds one more.
    game->start();
    ASSERT_NE(menu(), nullptr) << "a clean start does not reach the main menu";
    User extra{-1, "ZOE", 105, 3, 1};
    ASSERT_TRUE(Utils::sharedUtils()->editUser(-1, &extra));
    const std::string saved = profileLines(Utils::sharedUtils()->users);
    ASSERT_EQ(Utils::sharedUtils()->users.size(), 8u); // the family, the three computers, ZOE
    game->quit();
    // The next start checks the store and keeps it as the last good copy.
    game->start();
    ASSERT_EQ(profileLines(Utils::sharedUtils()->users), saved);
    game->quit();

    damage.apply(*this);
    ASSERT_FALSE(HasFatalFailure());
    game->start();

    EXPECT_EQ(harness->find<LogoScene>(), nullptr) << "the splash did not hand over";
    mainMenu = menu();
    ASSERT_NE(mainMenu, nullptr) << "the main menu is not running";
    harness->step(10);
    closeTutorial();
    ASSERT_FALSE(HasFatalFailure());
    harness->tap(mainMenu->getButton(MenuScene::kMultiPlayer));
    harness->advance(1.0);
    ASSERT_NE(harness->find<MultiplayerScene>(), nullptr) << "the multi-player button does not answer";
    EXPECT_EQ(profileLines(Utils::sharedUtils()->users), saved) << "a saved profile was lost";
    if (damage.counted) {
        EXPECT_GE(engine::Diagnostics::missingCount(*damage.counted), 1) << "the damage is not counted";
    }
    if (damage.check) {
        damage.check(*this);
    }

    int reports = 0;
    for (const LoggedLine& line : game->lines()) {
        if (*damage.report && line.text.find(damage.report) != std::string::npos) {
            ++reports;
            EXPECT_EQ(line.level, damage.reportLevel) << line.text;
        } else {
            EXPECT_TRUE(*damage.consequence && line.level == engine::LogLevel::Warning &&
                        line.text.rfind(damage.consequence, 0) == 0)
                << "unexpected line: " << line.text;
        }
    }
    EXPECT_EQ(reports, *damage.report ? 1 : 0) << "the damage must be reported in exactly one line";
}

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

INSTANTIATE_TEST_SUITE_P(OneFileAtATime, DamagedStartTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

} // namespace
} // namespace kqtest
