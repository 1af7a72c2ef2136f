/*
 * Checks the settings store through real files: typed values go in, are flushed or closed, and are
 * mostly read back by a second Settings object, so that the answer comes from disk. The fixture
 * gives each test its own directory and counts logged warnings and errors, which lets a test
 * demand silence or exactly one warning. Some tests kill a child process to see what a flush
 * guarantees, and others ruin the file to see it moved aside and replaced. A Settings object is
 * closed, mostly by leaving its block, before its file is altered or a child is forked.
 */
#include "engine/services/Settings.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh data directory per test, and a count of the warning and error lines logged meanwhile.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kq_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The trailing slash matters: store() and the tests append file names directly.
        dir_ = pattern + "/";
        // The sink holds `this`, so TearDown must remove it before the fixture is destroyed. Each
        // comparison adds 0 or 1.
        setLogSink([this](LogLevel level, std::string_view) {
            warnings_ += level == LogLevel::Warning;
            errors_ += level == LogLevel::Error;
        });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogSink({});
        setLogToStderr(true);
        fs::remove_all(dir_);
    }

    std::string store() const { return dir_ + Settings::kFileName; }

    // The files beside the store whose names say they were moved aside.
    std::vector<fs::path> movedAside() const {
        // rfind at position 0 is a prefix test. The -wal and -shm companions are left out, so one
        // moved store counts once however many files went with it.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir_;
    int warnings_ = 0;
    int errors_ = 0;
};

// Stores one value of each kind and reads it through each getter. Numbers and booleans convert
// into one another, while texts never become numbers and numbers never become texts.
TEST_F(SettingsTest, TypedReadsConvertNumbersAndFallBackToDefaults) {
    Settings s;
    ASSERT_TRUE(s.open(dir_));
    s.setInt("int", 42);
    s.setInt("zero", 0);
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setBool("yes", true);
    s.setBool("no", false);
    s.setDouble("real", 2.75);
    s.setDouble("negative", -2.75);
    s.setDouble("huge", 1e20);
    s.setDouble("nan", std::nan(""));
    s.setString("digits", "12");
    s.setString("empty", "");
    ASSERT_TRUE(s.flush());

    struct IntCase {
        const char* key;
        int expected;
    };
    // The default, -7, is no stored value, so it marks the keys that fell back. Fractions are cut
    // towards zero (2.75 gives 2, -2.75 gives -2), while 1e20, which no int can hold, and NaN give
    // the default.
    for (const IntCase& c : {IntCase{"int", 42},
                             {"zero", 0},
                             {"min", INT_MIN},
                             {"max", INT_MAX},
                             {"yes", 1},
                             {"no", 0},
                             {"real", 2},
                             {"negative", -2},
                             {"huge", -7},
                             {"nan", -7},
                             {"digits", -7},
                             {"empty", -7},
                             {"missing", -7}}) {
        EXPECT_EQ(s.getInt(c.key, -7), c.expected) << c.key;
    }
    struct BoolCase {
        const char* key;
        bool expected;
    };
    for (const BoolCase& c : {BoolCase{"int", true},
                              {"zero", false},
                              {"yes", true},
                              {"no", false},
                              {"real", true},
                              {"digits", true},
                              {"missing", true}}) {
        EXPECT_EQ(s.getBool(c.key, true), c.expected) << c.key;
    }
    // In the table above the default was true, so a fallback looked the same as a conversion. With
    // false as the default the two can be told apart.
    EXPECT_FALSE(s.getBool("digits", false)) << "text never converts";
    struct DoubleCase {
        const char* key;
        double expected;
    };
    for (const DoubleCase& c : {DoubleCase{"real", 2.75},
                                {"huge", 1e20},
                                {"int", 42.0},
                                {"max", double(INT_MAX)},
                                {"yes", 1.0},
                                {"nan", 0.5},
                                {"digits", 0.5},
                                {"missing", 0.5}}) {
        EXPECT_DOUBLE_EQ(s.getDouble(c.key, 0.5), c.expected) << c.key;
    }
    EXPECT_EQ(s.getString("digits", "x"), "12");
    EXPECT_EQ(s.getString("empty", "x"), "") << "an empty text is a value, not a missing key";
    EXPECT_EQ(s.getString("int", "x"), "x");
    EXPECT_EQ(s.getString("missing", "x"), "x");
    EXPECT_TRUE(s.contains("empty"));
    EXPECT_FALSE(s.contains("missing"));
    // Falling back to a default is ordinary use and must not be logged.
    EXPECT_EQ(warnings_ + errors_, 0);
}

TEST_F(SettingsTest, KeysAndValuesAreDataNotSql) {
    const std::string nasty = "it's\"; DROP TABLE settings; --";
    // The length is given because the text holds a zero byte, at which construction from a plain
    // literal would stop after "a".
    const std::string binary("a\0b\xff\xfe", 5);
    const std::string unicode = "Игрок 名前 لاعب";
    {
        Settings s;
        ASSERT_TRUE(s.open(dir_));
        s.setString(nasty, nasty);
        s.setString("binary", binary);
        s.setString(unicode, unicode);
        // The percent sign belongs to the key and must not be taken as a format.
        s.setInt("saved_user_%03d", 5);
        ASSERT_TRUE(s.flush());
    }
    Settings s;
    ASSERT_TRUE(s.open(dir_));
    EXPECT_EQ(s.getString(nasty), nasty);
    EXPECT_EQ(s.getString("binary"), binary);
    EXPECT_EQ(s.getString(unicode), unicode);
    EXPECT_EQ(s.getInt("saved_user_%03d"), 5);
}

TEST_F(SettingsTest, FlushedWritesSurviveAndDeletesArePersisted) {
    {
        Settings s;
        ASSERT_TRUE(s.open(dir_));
        EXPECT_TRUE(s.isPersistent());
        EXPECT_EQ(s.getPath(), store());
        s.setInt("a", 1);
        s.setString("b", "two");
        s.setInt("gone", 3);
        ASSERT_TRUE(s.flush());
        // Both changes touch keys that are already committed, so reads must prefer the pending
        // removal and the pending 10 to what the file holds.
        s.remove("gone");
        s.setInt("a", 10);
        EXPECT_EQ(s.getInt("a"), 10) << "pending writes are visible before the flush";
        EXPECT_FALSE(s.contains("gone"));
        s.close(); // commits what is pending
        EXPECT_FALSE(s.isOpen());
    }
    Settings s;
    ASSERT_TRUE(s.open(dir_));
    EXPECT_EQ(s.getInt("a"), 10);
    EXPECT_EQ(s.getString("b"), "two");
    EXPECT_FALSE(s.contains("gone"));
    EXPECT_EQ(warnings_ + errors_, 0);
}

TEST_F(SettingsTest, AGroupOfChangesIsCommittedTogetherWithThePendingWrites) {
    Settings s;
    ASSERT_TRUE(s.open(dir_));
    s.setString("saved_match", "{\"version\":1}");
    s.setString("saved_user_001", "1|ANNA|112|0|0|");
    ASSERT_TRUE(s.flush());
    // Left unflushed on purpose: the write() below must commit it along with the group.
    s.setInt("pending", 7);
    const Settings::Change group[] = {
        Settings::Change::text("saved_user_001", "1|ANNA|112|1|1|"),
        Settings::Change::integer("saved_num_users", 1),
        Settings::Change::removal("saved_match"),
        Settings::Change::removal("never_there"),
    };
    // Removing a key that is not there does not make the group fail.
    EXPECT_TRUE(s.write(group));
    EXPECT_TRUE(s.write({})) << "an empty group is a plain flush";

    // A second connection sees only what is committed: the group is, while s is still open.
    Settings other;
    ASSERT_TRUE(other.open(dir_));
    EXPECT_EQ(other.getString("saved_user_001"), "1|ANNA|112|1|1|");
    EXPECT_EQ(other.getInt("saved_num_users"), 1);
    EXPECT_FALSE(other.contains("saved_match"));
    EXPECT_EQ(other.getInt("pending"), 7);
    EXPECT_EQ(warnings_ + errors_, 0);
}

TEST_F(SettingsTest, TheSharedStoreOpensInTheWritableDirectoryOnFirstUse) {
    FileSystem::setWritableDir(dir_);
    Settings& shared = Settings::instance();
    // An earlier use in this process may have left the shared store open elsewhere. Once it is
    // closed, the next read opens it in the directory just set.
    shared.close();
    EXPECT_EQ(shared.getInt("saved_language", -1), -1);
    EXPECT_TRUE(shared.isPersistent());
    EXPECT_EQ(shared.getPath(), store());
    shared.setInt("saved_language", 3);
    EXPECT_TRUE(shared.flush());
    // The shared object outlives the test, so it is closed before TearDown deletes its directory.
    shared.close();
    Settings again;
    ASSERT_TRUE(again.open(dir_));
    EXPECT_EQ(again.getInt("saved_language", -1), 3);
}

TEST_F(SettingsTest, UnflushedWritesOfAKilledProcessAreLostWhole) {
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process.
        Settings s;
        ASSERT_TRUE(s.open(dir_));
        s.setInt("a", 1);
        s.setInt("b", 1);
        ASSERT_TRUE(s.flush());
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // SIGKILL ends the child without running destructors, so closing the store cannot commit
        // the two pending values.
        Settings s;
        s.open(dir_);
        s.setInt("a", 2);
        s.setInt("b", 2);
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill failed; the parent would then see a normal exit and stop at
        // WIFSIGNALED.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Proves that the child died from the signal and not by leaving early.
    ASSERT_TRUE(WIFSIGNALED(status));
    Settings s;
    ASSERT_TRUE(s.open(dir_));
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_EQ(s.getInt("b"), 1);
}

// A child process makes flushed writes and reports each returned flush through a pipe; it is killed
// with SIGKILL at a random moment. Each write changes three keys in one transaction: "seq", one of
// 100 slots and that slot's text. After every kill the store must open cleanly and hold exactly the
// state after some write at or after the last reported one: nothing flushed lost, nothing torn.
TEST_F(SettingsTest, SigkillAtRandomMomentsNeverLosesOrTearsFlushedWrites) {
    constexpr int kWritesPerChild = 1000;
    constexpr int kSlots = 100;
    constexpr int kKills = 8;
    const unsigned seed = std::random_device{}();
    // Printed with a failure, so that the random choices of that run can be repeated.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto slotKey = [](int slot) { return "slot_" + std::to_string(slot); };
    const auto textKey = [](int slot) { return "text_" + std::to_string(slot); };

    int next = 0; // the first write index of the next child
    int killedMidway = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Settings s;
            if (!s.open(dir_)) {
                _exit(2);
            }
            // Indices go on from round to round, so "seq" alone tells how far the writing got.
            for (int i = next; i < next + kWritesPerChild; ++i) {
                s.setInt("seq", i);
                s.setInt(slotKey(i % kSlots), i);
                s.setString(textKey(i % kSlots), "value " + std::to_string(i));
                // The report goes out only after flush() has returned true, so each number the
                // parent reads stands for a finished commit. An int is small enough for a pipe to
                // take it whole.
                if (!s.flush() || ::write(fds[1], &i, sizeof i) != sizeof i) {
                    _exit(3);
                }
            }
            _exit(0);
        }
        ::close(fds[1]);
        // Wait for a random number of returned flushes, then a random fraction of a flush more.
        const int reportsBeforeKill = static_cast<int>(random() % kWritesPerChild);
        // Stays at the previous round's last write if the child is killed before it reports
        // anything.
        int lastReported = next - 1;
        int reports = 0;
        int value = 0;
        // Blocks until the next report. It also ends if the child exits early, because the parent
        // has closed its own writing end and the pipe then reports its end.
        while (reports < reportsBeforeKill && ::read(fds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
            ++reports;
        }
        ::usleep(random() % 2000);
        ::kill(pid, SIGKILL);
        while (::read(fds[0], &value, sizeof value) == sizeof value) {
            lastReported = value; // sent before the kill: that flush had returned
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        killedMidway += WIFSIGNALED(status) ? 1 : 0;
        // A fast child may finish its 1,000 writes before the signal arrives, which is a valid
        // round. Exit codes 2 and 3 mean that open, flush or the report failed.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "child failed with status " << status;

        Settings s;
        ASSERT_TRUE(s.open(dir_)) << "round " << round;
        ASSERT_TRUE(s.isPersistent());
        // The default covers a first child killed before its first commit: "seq" is missing and
        // next - 1 is -1.
        const int seq = s.getInt("seq", next - 1);
        // The write after the last report may have committed before the kill stopped its report.
        ASSERT_GE(seq, lastReported) << "round " << round;
        // At most one write can be ahead of the reports, since the child reports each write before
        // it starts another.
        ASSERT_LE(seq, lastReported + 1) << "round " << round;
        for (int slot = 0; slot < kSlots; ++slot) {
            // Steps back from seq to the latest index that falls on this slot. With seq = 250,
            // slot 49 gives 250 - 1 = 249 and slot 60 gives 250 - 90 = 160. With seq = 30, slot 40
            // gives -60: never written.
            int expected = seq - ((seq % kSlots) - slot + kSlots) % kSlots; // last write to this slot
            if (expected < 0) {
                EXPECT_FALSE(s.contains(slotKey(slot))) << "round " << round << " slot " << slot;
                continue;
            }
            EXPECT_EQ(s.getInt(slotKey(slot), -1), expected) << "round " << round << " slot " << slot;
            EXPECT_EQ(s.getString(textKey(slot)), "value " + std::to_string(expected)) << "round " << round;
        }
        // Goes on from what the store holds, not from the last report, because an unreported write
        // may have been committed.
        next = seq + 1;
    }
    EXPECT_EQ(warnings_ + errors_, 0);
    EXPECT_TRUE(movedAside().empty());
    // If every child had finished first, the rounds would have shown nothing about kills.
    EXPECT_GT(killedMidway, 0);
}

TEST_F(SettingsTest, DamagedStoresAreMovedAsideAndReplacedByAFreshOne) {
    // A store with enough rows for several pages, so that cutting it loses tree pages.
    const auto makeStore = [this] {
        Settings s;
        ASSERT_TRUE(s.open(dir_));
        // 2,000 texts of 40 bytes are 80,000 bytes, far more than one page. The object is closed
        // when the lambda returns, before the caller cuts the file.
        for (int i = 0; i < 2000; ++i) {
            s.setString("key_" + std::to_string(i), std::string(40, 'a' + i % 26));
        }
        ASSERT_TRUE(s.flush());
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage", [&] { std::ofstream(store(), std::ios::binary) << std::string(5000, '\x5a'); }},
        {"truncated to half",
         [&] {
             makeStore();
             fs::resize_file(store(), fs::file_size(store()) / 2);
         }},
        {"truncated inside the header",
         [&] {
             makeStore();
             // An SQLite header takes 100 bytes, so 60 leave it incomplete.
             fs::resize_file(store(), 60);
         }},
        {"a page overwritten",
         [&] {
             makeStore();
             std::fstream f(store(), std::ios::in | std::ios::out | std::ios::binary);
             // Byte 12,288, where the fourth page starts if pages have 4,096 bytes. The header
             // stays intact, so looking at the start of the file is not enough to find this
             // damage.
             f.seekp(4096 * 3);
             f << std::string(4096, '\x07');
         }},
        {"another program's database",
         [&] {
             // A sound database whose "settings" table has other columns: here the layout is
             // wrong, not the bytes.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
             EXPECT_EQ(
                 sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty directory keeps files moved aside in an earlier case out of this
        // count.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage();
        // Taken before open(), which moves the file, so that the moved copy can be compared byte
        // for byte.
        const std::string damaged = contents(store());
        warnings_ = errors_ = 0;

        Settings s;
        EXPECT_TRUE(s.open(dir_));
        EXPECT_TRUE(s.isPersistent());
        EXPECT_EQ(warnings_, 1);
        EXPECT_EQ(errors_, 0);
        const std::vector<fs::path> aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary contents.
        EXPECT_TRUE(contents(aside[0]) == damaged) << "moved, not rewritten";
        // No case made a last good copy, so the replacement starts empty.
        EXPECT_FALSE(s.contains("key_1"));
        s.setInt("after", 7);
        EXPECT_TRUE(s.flush());
        s.close();
        ASSERT_TRUE(s.open(dir_));
        EXPECT_EQ(s.getInt("after"), 7);
        // Still the one warning: the fresh store opens the second time without complaint.
        EXPECT_EQ(warnings_, 1);
    }
}

TEST_F(SettingsTest, RepeatedDamageKeepsEveryMovedCopy) {
    for (int i = 0; i < 3; ++i) {
        // Replaces the store that the previous round left behind. The temporary stream closes at
        // the end of the statement, so the bytes are in the file before open().
        std::ofstream(store(), std::ios::binary) << "not a store " << i << std::string(600, '#');
        Settings s;
        EXPECT_TRUE(s.open(dir_));
    }
    // Three copies from rounds that may fall within the same moment need three different names; a
    // clash would overwrite an earlier copy.
    EXPECT_EQ(movedAside().size(), 3u);
    EXPECT_EQ(warnings_, 3);
}

TEST_F(SettingsTest, AnUnusableDirectoryFallsBackToMemoryWithOneWarning) {
    // A regular file stands where the first case needs a directory, and a directory stands where
    // the second case needs the store file.
    std::ofstream(dir_ + "file") << "x";
    fs::create_directories(dir_ + "store-is-a-dir/" + Settings::kFileName);
    for (const std::string& dir : {dir_ + "file/sub", dir_ + "store-is-a-dir", std::string()}) {
        SCOPED_TRACE(dir);
        warnings_ = 0;
        Settings s;
        EXPECT_FALSE(s.open(dir));
        // open() returned false, yet the object is usable: false says only that nothing will be
        // kept.
        EXPECT_TRUE(s.isOpen());
        EXPECT_FALSE(s.isPersistent());
        EXPECT_EQ(warnings_, 1);
        s.setInt("k", 3);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(s.getInt("k"), 3);
        // Setting and flushing in memory succeed and must not repeat the warning.
        EXPECT_EQ(warnings_, 1);
    }
    EXPECT_TRUE(fs::is_directory(dir_ + "store-is-a-dir/" + Settings::kFileName)) << "nothing was moved";
    EXPECT_EQ(errors_, 0);
}

} // namespace
