// The settings store under I/O faults, a full disk and damage: earlier data is never lost, the store
// always passes its check afterwards, and nothing reaches the caller as a crash.
#include "engine/base/Log.hpp"
#include "engine/services/Settings.hpp"
#include "tests/engine/FaultyVfs.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using engine::Settings;
using kqtest::FaultyVfs;

namespace {

// Owns a fresh directory for one test or one round of a loop and removes it with everything
// inside. Declare it before the Settings that use it, so that they are destroyed first.
struct TempDir {
    std::string path;
    TempDir() {
        // A writable array, because mkdtemp puts the final name over the X characters in place.
        char pattern[] = "/tmp/kq-settings-faults-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string store() const { return path + "/" + Settings::kFileName; }
};

// Asks SQLite itself, through a read-only connection of its own. Only a first row reading "ok"
// counts as a pass; a file that cannot be opened or queried gives false.
bool passesIntegrityCheck(const std::string& file) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        }
        sqlite3_finalize(st);
    }
    // Needed even when the open failed, since SQLite usually hands out a connection in that case
    // too.
    sqlite3_close_v2(db);
    return ok;
}

// Sets the profiles from `from` up to but not including `to`. Nothing is flushed here, so the
// caller decides which writes share a commit.
void writeProfiles(Settings& s, int from, int to) {
    for (int i = from; i < to; ++i) {
        s.setString("saved_user_" + std::to_string(i),
                    std::to_string(i) + "|NAME " + std::to_string(i) + "|112|3|1|");
    }
}

struct Faults : ::testing::Test {
    void SetUp() override {
        engine::setLogToStderr(false);
        FaultyVfs::install();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with a fault still armed; disarming here
        // keeps it out of the next test.
        FaultyVfs::disarm();
        engine::setLogToStderr(true);
    }
};

} // namespace

// Moves the fault one operation further each round: n = 1 breaks the first counted operation, n =
// 2 the second, and so on. The loop ends with the first round in which the fault did not fire, as
// the work then needs fewer than n operations. The limit of 200 only stops a loop that would not
// end.
TEST_F(Faults, TheNthWriteSyncOrTruncateFailingNeverLosesEarlierData) {
    for (const auto failure : {FaultyVfs::Failure::IoError, FaultyVfs::Failure::DiskFull}) {
        bool completed = false;
        int failedFlushes = 0;
        for (int n = 1; n < 200 && !completed; ++n) {
            SCOPED_TRACE("failing operation " + std::to_string(n));
            TempDir dir;
            {
                Settings s;
                s.open(dir.path);
                writeProfiles(s, 0, 5);
                // The baseline of five profiles is committed and closed before a fault is armed,
                // so it must survive every round.
                ASSERT_TRUE(s.flush());
            }
            bool flushed = false;
            {
                // Armed before open(), so the operations of opening the store are hit as well as
                // those of the flush.
                FaultyVfs::arm(n, failure);
                Settings s;
                s.open(dir.path);
                writeProfiles(s, 5, 30);
                s.setInt("saved_num_users", 30);
                flushed = s.flush();
                // Closed while the fault is still armed, so that the operations of closing count
                // too; fired() is read before disarm().
                s.close();
                completed = !FaultyVfs::fired();
                FaultyVfs::disarm();
            }
            // A flush may fail only in a round where the fault fired.
            EXPECT_TRUE(!completed || flushed);
            failedFlushes += !flushed;
            ASSERT_TRUE(passesIntegrityCheck(dir.store()));
            Settings again;
            again.open(dir.path);
            for (int i = 0; i < 5; ++i) {
                // Numbers below 5 have one digit, so two characters, such as "3|", identify the
                // profile.
                EXPECT_EQ(again.getString("saved_user_" + std::to_string(i)).substr(0, 2),
                          std::to_string(i) + "|");
            }
            // The second group is all there or not at all.
            const bool later = again.contains("saved_num_users");
            // `later` is not compared with `flushed`: the 25 profiles only have to share the fate
            // of the count written with them.
            for (int i = 5; i < 30; ++i) {
                EXPECT_EQ(again.contains("saved_user_" + std::to_string(i)), later);
            }
        }
        EXPECT_TRUE(completed) << "the operation never got past the injected faults";
        // Without this the test could pass with faults that hit only the opening or closing and
        // never a flush.
        EXPECT_GT(failedFlushes, 0) << "no fault ever reached the commit";
    }
}

// Makes a good copy, ruins the store's first bytes and expects open() to bring the profiles back
// while the ruined file stays in the directory.
TEST_F(Faults, ADamagedStoreIsReplacedByItsLastGoodCopy) {
    TempDir dir;
    {
        Settings s;
        s.open(dir.path);
        writeProfiles(s, 0, 4);
        ASSERT_TRUE(s.flush());
    }
    {
        Settings s; // found sound, the store becomes the good copy with the four profiles
        ASSERT_TRUE(s.open(dir.path));
        ASSERT_TRUE(s.refreshLastGoodCopy());
    }
    {
        std::fstream f(dir.store(), std::ios::in | std::ios::out | std::ios::binary);
        // Opened for both reading and writing, the file is not truncated: 31 bytes at the front
        // change, which covers the 16-byte signature SQLite looks for, and the rest stays.
        f.seekp(0);
        f << "this is not a database any more";
    }
    // A leftover write-ahead log could supply intact pages in place of the ruined ones and hide
    // the damage.
    std::filesystem::remove(dir.store() + "-wal");
    Settings s;
    EXPECT_TRUE(s.open(dir.path));
    EXPECT_EQ(s.getString("saved_user_3"), "3|NAME 3|112|3|1|");
    int damaged = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        damaged += e.path().filename().string().find(".damaged-") != std::string::npos &&
                   e.path().extension() != ".db-wal";
    }
    EXPECT_GE(damaged, 1); // kept, never deleted
}

TEST(SettingsPaths, AStorePathLongerThanSqliteOpensIsSaidAtOnceToKeepNothing) {
    TempDir dir;
    // SQLite also needs room for the name of the rollback journal, which is the store's path plus
    // these 8 bytes.
    const size_t longest = Settings::maxPathBytes() - std::strlen("-journal");
    for (const size_t length : {longest, longest + 1}) {
        SCOPED_TRACE(length);
        // A folder such that its store's full path has exactly this many bytes.
        std::string folder = dir.path + "/" + std::to_string(length);
        const size_t wanted = length - std::strlen("/settings.db");
        while (folder.size() < wanted) {
            // Adds a slash and at most 100 letters at a time, as file systems commonly limit one
            // name to 255 bytes. With 250 bytes to go it adds 101, 101 and 48.
            folder += "/" + std::string(std::min<size_t>(100, wanted - folder.size() - 1), 'p');
        }
        ASSERT_EQ(folder.size(), wanted);
        std::vector<std::string> warnings;
        engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) {
                warnings.emplace_back(text);
            }
        });
        Settings s;
        const bool persistent = s.open(folder);
        s.setInt("saved_startup_count", 3);
        s.flush();
        // The sink refers to `warnings`, which ends with this round, so it must be taken out
        // first.
        engine::setLogSink({});
        if (length == longest) {
            EXPECT_TRUE(persistent);
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            EXPECT_TRUE(std::filesystem::exists(folder + "/settings.db"));
        } else {
            EXPECT_FALSE(persistent);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("profiles and settings will not be kept after this run"),
                      std::string::npos)
                << warnings[0];
            EXPECT_EQ(s.getInt("saved_startup_count"), 3) << "the run itself keeps its settings in memory";
        }
    }
}

// A group written together (a saved match beside the profiles it counts) under the same faults:
// write() says true exactly when the whole group is stored, and a failed group leaves nothing of
// itself behind, while what was stored before stays.
TEST_F(Faults, AGroupOfChangesUnderFaultsIsStoredWholeOrNotAtAll) {
    // Mixes replaced texts, a new number and a removal, so that a partly stored group would show
    // in at least one key.
    const std::vector<Settings::Change> group = {
        Settings::Change::text("saved_user_1", "1|NAME 1|112|4|2|"),
        Settings::Change::text("saved_user_2", "2|NAME 2|112|4|1|"),
        Settings::Change::integer("saved_num_users", 2),
        Settings::Change::removal("saved_match"),
    };
    bool completed = false;
    int failedGroups = 0;
    for (int n = 1; n < 100 && !completed; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        TempDir dir;
        {
            Settings s;
            s.open(dir.path);
            s.setString("saved_user_1", "1|NAME 1|112|3|1|");
            s.setString("saved_user_2", "2|NAME 2|112|3|1|");
            s.setString("saved_match", "{}");
            ASSERT_TRUE(s.flush());
        }
        bool stored = false;
        {
            FaultyVfs::arm(n, FaultyVfs::Failure::DiskFull);
            Settings s;
            s.open(dir.path);
            // The result is taken before close(). If close() stored a group that write() had
            // reported as failed, `counted` would differ from `stored` below.
            stored = s.write(group);
            s.close();
            completed = !FaultyVfs::fired();
            FaultyVfs::disarm();
        }
        failedGroups += !stored;
        ASSERT_TRUE(passesIntegrityCheck(dir.store()));
        Settings again;
        again.open(dir.path);
        // The first profile tells which state the store is in: "4|2" is the group's text, "3|1"
        // the earlier one. The other keys must agree with it.
        const bool counted = again.getString("saved_user_1") == "1|NAME 1|112|4|2|";
        EXPECT_EQ(counted, stored);
        EXPECT_EQ(again.getString("saved_user_2"), counted ? "2|NAME 2|112|4|1|" : "2|NAME 2|112|3|1|");
        EXPECT_EQ(again.contains("saved_num_users"), counted);
        EXPECT_EQ(again.contains("saved_match"), !counted);
    }
    EXPECT_TRUE(completed) << "the group never got past the injected faults";
    EXPECT_GT(failedGroups, 0) << "no fault ever reached the group";
}
