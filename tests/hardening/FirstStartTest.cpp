// The real program's very first start ended by a kill at each moment the settings store makes a
// commit durable (KillAtSync.cpp). Whatever the moment, the store holds the whole ready-made family
// and the computers or none of them, and the next start leaves exactly those: never a part for good.
#include "tests/hardening/RealProgram.hpp"
#include "tests/hardening/StoreReader.hpp"
#include "tests/hardening/TempFolder.hpp"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kqtest {
namespace {

// The ready-made profiles as the first start makes them: brother, mum, sister and dad, ids 1 to 4,
// then the three computers, ids 5 to 7.
const std::vector<std::string> kFamilyCharacters = {"|113|0|0|", "|112|0|0|", "|106|0|0|", "|127|0|0|",
                                                    "|141|0|0|", "|142|0|0|", "|143|0|0|"};

void expectTheWholeFamily(const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), kFamilyCharacters.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::to_string(i + 1) + "|", 0), 0u) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(kFamilyCharacters[i])) << lines[i];
    }
}

class FirstStartKilled : public ::testing::TestWithParam<int> {
protected:
    std::vector<std::string> game() const {
        return {"--headless", "--frames", "400", "--data-dir", dir_.path().string()};
    }
    std::string store() const { return (dir_.path() / "settings.db").string(); }

    TempFolder dir_{"kqfirst"};
};

TEST_P(FirstStartKilled, LeavesTheWholeFamilyOrNoneAndTheNextStartCompletesIt) {
    const int sync = GetParam();
    const ProgramResult killed =
        RealProgram::run(game(), 60,
                         {{"LD_PRELOAD", KQ_KILL_AT_SYNC_LIBRARY},
                          {"KQ_KILL_AT_SYNC", std::to_string(sync)},
                          // A sanitizer build accepts a library loaded before its runtime.
                          {"ASAN_OPTIONS", std::string(getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "") +
                                               ":verify_asan_link_order=0"}});
    ASSERT_FALSE(killed.timedOut);
    EXPECT_EQ(killed.signal, SIGKILL) << "the start was not cut short at commit " << sync;

    const std::vector<std::string> afterKill = storedUserLines(store());
    if (!afterKill.empty()) {
        expectTheWholeFamily(afterKill);
        EXPECT_EQ(storedInteger(store(), "saved_num_users"), 7);
    } else {
        EXPECT_FALSE(storedInteger(store(), "saved_num_users").value_or(0))
            << "a counter without its profiles";
    }

    const ProgramResult next = RealProgram::run(game(), 60);
    ASSERT_FALSE(next.timedOut);
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(next.err.empty()) << next.err;
    expectTheWholeFamily(storedUserLines(store()));
    EXPECT_EQ(storedInteger(store(), "saved_num_users"), 7);
}

// Commit 3 of a first start is the family's; the later ones count the start and its first bubbles.
INSTANTIATE_TEST_SUITE_P(AtEachCommit, FirstStartKilled, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Commit" + std::to_string(info.param);
                         });

} // namespace
} // namespace kqtest
