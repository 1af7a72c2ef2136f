// Two copies of the real program on one data folder. Only one game runs per folder: a second start
// says so in one line and ends with exit code 0 without touching the store, so the family is made
// once and every start of the running game is counted once. The lock goes with its process.
#include "tests/hardening/RealProgram.hpp"
#include "tests/hardening/StoreReader.hpp"
#include "tests/hardening/TempFolder.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace kqtest {
namespace {

constexpr const char kAlreadyRunning[] = "Kinquest is already running on the data folder";

class TwoInstances;

struct Scenario {
    const char* name;
    std::function<void(TwoInstances&)> play;
    long long startsCounted; // saved_startup_count at the end
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.name;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TwoInstances : public ::testing::TestWithParam<Scenario> {
public:
    std::string store() const { return (dir / "settings.db").string(); }

    // A game that runs until it is told to quit (about half an hour of frames). The time limits below
    // only catch a hang: a loaded machine may be many times slower than an idle one.
    std::unique_ptr<RealProgram> startLongGame() {
        return std::make_unique<RealProgram>(
            std::vector<std::string>{"--headless", "--frames", "100000000", "--data-dir", dir.string()});
    }
    std::vector<std::string> shortGame(int frames = 400) const {
        return {"--headless", "--frames", std::to_string(frames), "--data-dir", dir.string()};
    }

    // Waits until the running game has reached its main menu: its start is counted.
    void waitForTheMenu() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!storedInteger(store(), "saved_startup_count")) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game never reached its menu";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // A second start refused: one line, exit code 0, soon.
    static void expectRefused(const ProgramResult& second) {
        ASSERT_FALSE(second.timedOut);
        EXPECT_EQ(second.exitCode, 0);
        ASSERT_EQ(second.errLines().size(), 1u) << second.err;
        EXPECT_NE(second.err.find(kAlreadyRunning), std::string::npos) << second.err;
    }

    // A game that ran and quit without a complaint.
    static void expectRanCleanly(const ProgramResult& game) {
        ASSERT_FALSE(game.timedOut);
        EXPECT_EQ(game.exitCode, 0) << game.err;
        EXPECT_TRUE(game.err.empty()) << game.err;
    }

    TempFolder folder{"kqtwo"};
    const fs::path& dir = folder.path();
};

const Scenario kScenarios[] = {
    {"ASecondStartWhileTheFirstRunsLeavesTheStoreAlone",
     [](TwoInstances& t) {
         auto first = t.startLongGame();
         t.waitForTheMenu();
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         // Held still, the first game cannot write: whatever changes now is the second start's doing.
         first->signal(SIGSTOP);
         std::map<std::string, std::string> before;
         for (const auto& entry : fs::directory_iterator(t.dir)) {
             before[entry.path().filename().string()] = bytesOf(entry.path());
         }
         TwoInstances::expectRefused(RealProgram::run(t.shortGame(), 120));
         std::map<std::string, std::string> after;
         for (const auto& entry : fs::directory_iterator(t.dir)) {
             after[entry.path().filename().string()] = bytesOf(entry.path());
         }
         EXPECT_TRUE(before == after) << "the second start changed the data folder";
         first->signal(SIGCONT);
         first->signal(SIGTERM);
         TwoInstances::expectRanCleanly(first->wait(120));
     },
     1},

    {"TwoStartedTogetherMakeOneGame",
     [](TwoInstances& t) {
         RealProgram a(t.shortGame(20000)), b(t.shortGame(20000));
         const ProgramResult ra = a.wait(180), rb = b.wait(180);
         const bool aRefused = ra.err.find(kAlreadyRunning) != std::string::npos;
         const bool bRefused = rb.err.find(kAlreadyRunning) != std::string::npos;
         EXPECT_NE(aRefused, bRefused) << "exactly one of the two may run:\n" << ra.err << "\n" << rb.err;
         TwoInstances::expectRefused(aRefused ? ra : rb);
         TwoInstances::expectRanCleanly(aRefused ? rb : ra);
     },
     1},

    {"AStartAfterTheFirstWasKilledRuns",
     [](TwoInstances& t) {
         auto first = t.startLongGame();
         t.waitForTheMenu();
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         first->signal(SIGKILL);
         EXPECT_EQ(first->wait(120).signal, SIGKILL);
         TwoInstances::expectRanCleanly(RealProgram::run(t.shortGame(), 120));
     },
     2},

    {"AStartAfterTheFirstQuitRuns",
     [](TwoInstances& t) {
         TwoInstances::expectRanCleanly(RealProgram::run(t.shortGame(), 120));
         TwoInstances::expectRanCleanly(RealProgram::run(t.shortGame(), 120));
     },
     2},
};

TEST_P(TwoInstances, OneGamePerDataFolder) {
    GetParam().play(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(storedInteger(store(), "saved_startup_count"), GetParam().startsCounted);
    EXPECT_EQ(storedUserLines(store()).size(), 7u) << "the ready-made family and computers must be made once";
    EXPECT_EQ(storedInteger(store(), "saved_num_users"), 7);
}

INSTANTIATE_TEST_SUITE_P(OneFolder, TwoInstances, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
} // namespace kqtest
