// The real program's command line: --help and --version answer on standard output; every bad value of
// every option is refused in one line on standard error naming the option, with exit code 2, at
// once (no frame run, no store made); good values start the game.
#include "tests/hardening/RealProgram.hpp"
#include "tests/hardening/TempFolder.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace kqtest {
namespace {

// Runs the real program once for each row of a table and judges the run by its exit code and what
// it printed. SetUp() prepares a file, an unwritable folder and an overlong path in a fresh
// temporary folder, and expand() puts those paths into the row's arguments before the run. The
// row's exitCode and says then choose between three sets of checks: a refusal, an answer on
// standard output, or a game that started and left its files behind.
struct CommandLineCase {
    const char* name;
    // The arguments; "{dir}" is a fresh folder, "{file}" a file in it, "{readonly}" a folder nothing
    // can be written in, "{long}" a folder whose store path is longer than SQLite opens.
    std::vector<std::string> args;
    int exitCode;
    // With exit code 0 an empty text chooses the check for the files the game leaves, and no
    // output is looked at.
    const char* says; // a piece of the one line on standard error, or of standard output for exit 0
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as the
// struct; without it a failure would show the raw bytes of the row.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// The large numbers sit just past a type's range: 2147483648 is 2^31, 4294967296 is 2^32 and would
// become 0 if cut to 32 bits, and 18446744073709551616 is 2^64, one more than the seed the last
// row expects to be accepted.
const CommandLineCase kCases[] = {
    {"Help", {"--help"}, 0, "--frames N"},
    {"Version", {"--version"}, 0, "kinquest " KQ_VERSION},
    {"FramesPastSixtyFourBits", {"--frames", "99999999999999999999"}, 2, "--frames takes a whole number"},
    {"FramesPastThirtyOneBits", {"--frames", "2147483648"}, 2, "--frames takes a whole number"},
    {"FramesOfThirtyTwoBitsExactly", {"--frames", "4294967296"}, 2, "--frames takes a whole number"},
    {"FramesNegative", {"--frames", "-1"}, 2, "--frames takes a whole number"},
    {"FramesWithTrailingText", {"--frames", "10x"}, 2, "not \"10x\""},
    {"FramesWithLeadingBlank", {"--frames", " 10"}, 2, "--frames takes a whole number"},
    {"FramesEmptyAfterEquals", {"--frames="}, 2, "--frames takes a whole number"},
    {"FramesWithoutValue", {"--frames"}, 2, "--frames needs a value"},
    {"FramesFollowedByAnOption", {"--frames", "--headless"}, 2, "--frames needs a value"},
    {"SeedPastSixtyFourBits", {"--seed", "18446744073709551616"}, 2, "--seed takes a whole number"},
    {"SeedNegative", {"--seed", "-1"}, 2, "--seed takes a whole number"},
    {"SeedWithTrailingText", {"--seed", "12a"}, 2, "--seed takes a whole number"},
    {"WindowWithTrailingText", {"--window", "640x480junk"}, 2, "--window takes WIDTHxHEIGHT"},
    {"WindowZeroByZero", {"--window", "0x0"}, 2, "--window takes WIDTHxHEIGHT"},
    {"WindowAbsurdlyLarge", {"--window", "100000x100000"}, 2, "--window takes WIDTHxHEIGHT"},
    {"WindowTooSmall", {"--window", "64x64"}, 2, "--window takes WIDTHxHEIGHT"},
    {"WindowWithoutHeight", {"--window", "960x"}, 2, "--window takes WIDTHxHEIGHT"},
    {"WindowNegative", {"--window", "-960x640"}, 2, "--window takes WIDTHxHEIGHT"},
    {"ScreenshotInAMissingFolder", {"--screenshot", "{dir}/missing/shot.png"}, 2, "cannot be written"},
    {"ScreenshotInAFolderNothingCanBeWrittenIn",
     {"--screenshot", "{readonly}/shot.png"},
     2,
     "cannot be written"},
    {"ScreenshotIsAFolder", {"--screenshot", "{dir}"}, 2, "is a folder"},
    {"DataDirIsAFile", {"--data-dir", "{file}"}, 2, "is a file, not a folder"},
    {"DataDirNothingCanBeWrittenIn", {"--data-dir", "{readonly}"}, 2, "cannot be written"},
    {"DataDirInsideAFile", {"--data-dir", "{file}/data"}, 2, "cannot be made"},
    {"DataDirTooLongForTheStore", {"--data-dir", "{long}"}, 2, "is too long a path"},
    {"LanguageNotACode", {"--lang", "klingon"}, 2, "--lang takes a two-letter language code"},
    {"SwitchGivenAValue", {"--headless=yes"}, 2, "--headless takes no value"},
    {"UnknownOption", {"--fast"}, 2, "unknown option --fast"},
    {"StrayArgument", {"play"}, 2, "unexpected argument \"play\""},
    {"GoodValuesStartTheGame",
     {"--headless", "--frames", "2", "--seed", "18446744073709551615", "--window=640x480", "--lang", "pt_BR",
      "--data-dir", "{dir}/data", "--screenshot", "{dir}/shot.png"},
     0,
     ""},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the program runs.
        std::ofstream(dir_ / "file") << "not a folder";
        // Root writes anywhere permissions say no; /proc takes no new files from anyone.
        readonly_ = geteuid() == 0 ? fs::path("/proc/self") : dir_ / "readonly";
        if (geteuid() != 0) {
            fs::create_directory(readonly_);
            // Replaces all permission bits: the owner may list and enter the folder but not create
            // anything in it.
            fs::permissions(readonly_, fs::perms::owner_read | fs::perms::owner_exec);
        }
        long_ = dir_;
        // Each round adds a separator and 100 letters, so a 20-character folder grows to 121, 222,
        // 323, 424 and then 525, where the loop stops. Short parts keep each name within the usual
        // 255-byte limit, so only the whole path is too long. These folders are not created here.
        while (long_.string().size() < 520) {
            long_ /= std::string(100, 'd');
        }
    }
    std::string expand(std::string arg) const {
        const std::pair<const char*, std::string> places[] = {{"{dir}", dir_.string()},
                                                              {"{file}", (dir_ / "file").string()},
                                                              {"{readonly}", readonly_.string()},
                                                              {"{long}", long_.string()}};
        for (const auto& [place, value] : places) {
            // Searches from the start after each replacement, so a repeated placeholder is
            // replaced too. It ends only if no value contains its own placeholder. With /tmp/a as
            // the folder, "{dir}/shot.png" becomes "/tmp/a/shot.png".
            for (size_t at; (at = arg.find(place)) != std::string::npos;) {
                arg.replace(at, std::strlen(place), value);
            }
        }
        return arg;
    }

    // Must stay above dir_, which is initialized from it: members are built in the order they are
    // declared.
    TempFolder folder_{"kqcli"};
    const fs::path& dir_ = folder_.path();
    fs::path readonly_, long_;
};

TEST_P(CommandLine, AnswersOrRefusesInOneLine) {
    const CommandLineCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
        args.push_back(expand(arg));
    }
    // A refusal comes before anything starts: the home folder the game would use stays empty.
    const fs::path home = dir_ / "home";
    // Created empty before the run, so anything found in it afterwards came from the program.
    fs::create_directory(home);
    const ProgramResult result = RealProgram::run(args, 30, {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}});
    // Stops the case here, because the exit code of a run that was cut off says nothing about the
    // command line.
    ASSERT_FALSE(result.timedOut) << "the program did not end";
    EXPECT_EQ(result.signal, 0) << "the program crashed";
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    if (c.exitCode == 2) {
        // Has to be an ASSERT: the next check reads the first line, which does not exist when
        // nothing was printed.
        ASSERT_EQ(result.errLines().size(), 1u) << result.err;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(result.errLines()[0].rfind("kinquest: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_TRUE(fs::is_empty(home)) << "something was started";
    } else if (*c.says) {
        EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
        EXPECT_TRUE(result.err.empty()) << result.err;
    } else {
        // Both paths come from the row's own --screenshot and --data-dir values, so they also show
        // that those options were obeyed.
        EXPECT_TRUE(fs::exists(dir_ / "shot.png")) << "the game did not run: " << result.err;
        EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) {
                             // Becomes part of the test's name, so each row needs a unique name
                             // made of letters, digits or underscores.
                             return info.param.name;
                         });

} // namespace
} // namespace kqtest
