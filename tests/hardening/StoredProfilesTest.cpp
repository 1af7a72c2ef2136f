// The real game started on a store whose profile lines disagree with the rest: a damaged id counter,
// lines naming ids other than their keys', names far longer than the editor allows. Each time the
// stored lines are the truth: every stored profile is listed, the ready-made family is not made
// again, the disagreement is repaired in one log line, a new profile takes a free id and overwrites
// no line, and the next start finds nothing left to repair.
#include "core/SettingsKeys.hpp"
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/services/Settings.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/UsersScene.hpp"
#include "tests/hardening/GameStart.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kqtest {
namespace {

// The stored user lines by key number.
using Lines = std::map<int, std::string>;

// The two profiles of every case: ANNA with twelve games and ZOE, and between them the three
// computers every store of this game holds.
const std::string kAnna = "1|ANNA|112|12|7|";
const std::string kZoe = "5|ZOE|105|2|0|";
const Lines kComputers = {{2, "2|PIP|141|0|0|"}, {3, "3|ZORB|142|0|0|"}, {4, "4|VOLTA|143|0|0|"}};

bool isComputerLine(const std::string& line) {
    const auto user = parseUserLine(line);
    return user && user->character >= 141 && user->character <= 143;
}

// The stored lines of the people (the computers' are checked on their own).
Lines storedLines() {
    Lines lines;
    for (int id = 0; id <= 99; ++id) {
        const std::string line = engine::Settings::instance().getString(SettingsKeys::userKey(id));
        if (!line.empty() && !isComputerLine(line)) {
            lines[id] = line;
        }
    }
    return lines;
}

// The computers' stored lines.
Lines storedComputers() {
    Lines lines;
    for (int id = 0; id <= 99; ++id) {
        const std::string line = engine::Settings::instance().getString(SettingsKeys::userKey(id));
        if (isComputerLine(line)) {
            lines[id] = line;
        }
    }
    return lines;
}

std::string sqlText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? "''" : std::string(1, c);
    }
    return quoted + "'";
}

class StoredProfilesTest : public GameStartTest {
protected:
    // Stores the lines and the counter (an SQL value, or nothing for no counter) as the store of an
    // earlier run of the game would hold them.
    void store(const Lines& lines, const char* counter) {
        // The earlier run went through the tutorial, so no bubble stands in front of the buttons.
        std::string sql = "BEGIN;";
        for (const char* step : {SettingsKeys::kTutorialGotoSingle, SettingsKeys::kTutorialGotoMulti,
                                 SettingsKeys::kTutorialGotoUsers, SettingsKeys::kTutorialGotoCreate}) {
            sql += "INSERT OR REPLACE INTO settings VALUES (" + sqlText(step) + ", 1);";
        }
        Lines all = kComputers;
        for (const auto& [key, line] : lines) {
            all[key] = line;
        }
        for (const auto& [key, line] : all) {
            sql += "INSERT OR REPLACE INTO settings VALUES (" + sqlText(SettingsKeys::userKey(key)) + ", " +
                   sqlText(line) + ");";
        }
        sql += counter ? "INSERT OR REPLACE INTO settings VALUES ('saved_num_users', " +
                             std::string(counter) + ");"
                       : std::string("DELETE FROM settings WHERE key = 'saved_num_users';");
        runSqlOn(storePath().string(), sql + "COMMIT");
    }

    // The warning lines of the start that contain this text.
    int linesWith(const std::string& text) const {
        int n = 0;
        for (const LoggedLine& line : game->lines()) {
            n += line.text.find(text) != std::string::npos;
        }
        return n;
    }

    // The people listed, in order.
    std::vector<std::string> listed() const {
        std::vector<std::string> lines;
        for (const User& user : Utils::sharedUtils()->users) {
            if (!isComputerLine(formatUserLine(user))) {
                lines.push_back(formatUserLine(user));
            }
        }
        return lines;
    }

    // A second start on the same store: nothing is left to repair.
    void startAgainCleanly() {
        const Lines before = storedLines();
        game->quit();
        game->start();
        EXPECT_TRUE(game->lines().empty()) << "the next start still repairs: " << game->lines().front().text;
        EXPECT_EQ(storedLines(), before);
    }
};

struct CounterCase {
    const char* name;
    const char* stored; // the counter as an SQL value, or nothing
    int repairedTo;     // the counter after the start
    bool repaired;      // one log line says so
    int nextId;         // the id a new profile takes
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedCounter : public StoredProfilesTest, public ::testing::WithParamInterface<CounterCase> {};

const CounterCase kCounters[] = {
    {"AgreesWithTheLines", "5", 5, false, 6},
    {"AboveTheLinesAfterDeletions", "50", 50, false, 51},
    {"Missing", nullptr, 5, true, 6},
    {"Zero", "0", 5, true, 6},
    {"BelowTheHighestId", "3", 5, true, 6},
    {"NotANumber", "'abc'", 5, true, 6},
    {"ANumberStoredAsText", "'5'", 5, true, 6},
    {"BeyondThirtyTwoBits", "3000000000", 5, true, 6},
    {"MinusOne", "-1", 5, true, 6},
    {"TheLargestInt", "2147483647", 5, true, 6},
    {"AMillion", "1000000", 5, true, 6},
    {"OneHundred", "100", 5, true, 6},
};

TEST_P(DamagedCounter, ListsEveryStoredProfileAndIsRepairedFromTheLines) {
    const CounterCase& c = GetParam();
    store({{1, kAnna}, {5, kZoe}}, c.stored);
    game->start();
    ASSERT_NE(harness->find<MenuScene>(), nullptr) << "the start did not reach the main menu";

    EXPECT_EQ(listed(), (std::vector<std::string>{kAnna, kZoe}))
        << "a profile is hidden or the family was made";
    EXPECT_EQ(storedComputers(), kComputers) << "the computers were made again or lost";
    EXPECT_EQ(engine::Settings::instance().getInt(SettingsKeys::kNumUsers, -7), c.repairedTo);
    EXPECT_EQ(linesWith("the profile count held"), c.repaired ? 1 : 0);
    EXPECT_EQ(game->lines().size(), c.repaired ? 1u : 0u);

    User added{-1, "LEO", 110, 0, 0};
    ASSERT_TRUE(Utils::sharedUtils()->editUser(-1, &added)) << "a new profile is refused";
    EXPECT_EQ(added.id, c.nextId);
    EXPECT_EQ(storedLines(), (Lines{{1, kAnna}, {5, kZoe}, {c.nextId, formatUserLine(added)}}))
        << "a stored line was overwritten";
    startAgainCleanly();
    EXPECT_EQ(Utils::sharedUtils()->users.size(), 6u) << "ANNA, ZOE, LEO and the three computers";
}

INSTANTIATE_TEST_SUITE_P(Counters, DamagedCounter, ::testing::ValuesIn(kCounters),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

struct IdCase {
    const char* name;
    Lines stored;
    int renumbered; // lines whose id is repaired
};

void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.name;
}

class MismatchedIds : public StoredProfilesTest, public ::testing::WithParamInterface<IdCase> {};

const IdCase kIds[] = {
    {"ZoeNamesAnnasId", {{1, kAnna}, {5, "1|ZOE|105|2|0|"}}, 1},
    {"ZoeNamesAnIdNoOneHas", {{1, kAnna}, {5, "7|ZOE|105|2|0|"}}, 1},
    {"ZoeNamesANegativeId", {{1, kAnna}, {5, "-3|ZOE|105|2|0|"}}, 1},
    {"BothNameTheSameThirdId", {{1, "9|ANNA|112|12|7|"}, {5, "9|ZOE|105|2|0|"}}, 2},
    {"EveryIdIsItsKeys", {{1, kAnna}, {5, kZoe}}, 0},
};

TEST_P(MismatchedIds, TakeTheirKeysNumberAndDeletingOneKeepsTheOther) {
    const IdCase& c = GetParam();
    store(c.stored, "5");
    game->start();
    ASSERT_NE(harness->find<MenuScene>(), nullptr);

    EXPECT_EQ(listed(), (std::vector<std::string>{kAnna, kZoe}));
    EXPECT_EQ(storedLines(), (Lines{{1, kAnna}, {5, kZoe}})) << "the repair is stored";
    EXPECT_EQ(linesWith(std::to_string(c.renumbered) + " stored profiles named an id other than their key's"),
              c.renumbered ? 1 : 0);
    EXPECT_EQ(game->lines().size(), c.renumbered ? 1u : 0u);
    startAgainCleanly();

    ASSERT_TRUE(Utils::sharedUtils()->editUser(5, nullptr));
    EXPECT_EQ(storedLines(), (Lines{{1, kAnna}})) << "deleting ZOE touched another line";
    EXPECT_EQ(listed(), (std::vector<std::string>{kAnna}));
}

INSTANTIATE_TEST_SUITE_P(Ids, MismatchedIds, ::testing::ValuesIn(kIds),
                         [](const ::testing::TestParamInfo<IdCase>& info) { return info.param.name; });

struct NameCase {
    const char* name;
    std::string stored; // ZOE's stored name
    std::string loaded; // the name once loaded
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

class LongNames : public StoredProfilesTest, public ::testing::WithParamInterface<NameCase> {};

const NameCase kNames[] = {
    {"SixteenLettersStayWhole", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
    {"SeventeenLetters", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
    {"TwoThousandLetters", repeated("Z", 2000), repeated("Z", 16)},
    {"AHundredThousandAccentedLetters", repeated("é", 100000), repeated("é", 16)},
    {"TenThousandWordsOfTwoLetters", repeated("AB ", 10000), "AB AB AB AB AB A"},
};

TEST_P(LongNames, AreCutToTheEditorsLimitWhenLoadedAndTheSeatsScreenOpens) {
    const NameCase& c = GetParam();
    store({{1, kAnna}, {5, "5|" + c.stored + "|105|2|0|"}}, "5");
    game->start();
    auto* menu = harness->find<MenuScene>();
    ASSERT_NE(menu, nullptr);

    const std::string zoe = "5|" + c.loaded + "|105|2|0|";
    EXPECT_EQ(listed(), (std::vector<std::string>{kAnna, zoe}));
    EXPECT_EQ(storedLines(), (Lines{{1, kAnna}, {5, zoe}})) << "the cut name is stored";
    const bool cut = c.stored != c.loaded;
    EXPECT_EQ(linesWith("1 stored profile names were longer than 16 characters"), cut ? 1 : 0);
    EXPECT_EQ(game->lines().size(), cut ? 1u : 0u);

    harness->step(10);
    harness->tap(menu->getButton(MenuScene::kMultiPlayer));
    harness->advance(1.0);
    EXPECT_NE(harness->find<MultiplayerScene>(), nullptr) << "the seats screen did not open";
    startAgainCleanly();
}

INSTANTIATE_TEST_SUITE_P(Names, LongNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

} // namespace
} // namespace kqtest
