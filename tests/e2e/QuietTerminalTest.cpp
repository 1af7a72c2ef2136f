// What a default run writes on the terminal: nothing but warnings and errors, and in a healthy run
// nothing at all — no debug line, no map dump, no minigame answer — through a whole bot match.
#include "core/Utils.hpp"
#include "engine/base/Log.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

// Sends standard error into a temporary file while it lives.
class StderrCapture {
public:
    // Redirects descriptor 2 itself, not just the stderr stream, so output that bypasses stdio is
    // caught too. The flush comes first so that text buffered earlier still goes to the old
    // target.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDERR_FILENO);
    }
    // Also gives standard error back when a failed ASSERT leaves the test before text() is called.
    ~StderrCapture() { restore(); }
    std::string text() {
        // Ends the capture: the flush in here moves the last buffered output into the file, and
        // anything written later is not part of the text.
        restore();
        // The redirected descriptor shares its offset with file_, so the position stands after the
        // last byte written.
        std::rewind(file_);
        std::string out;
        char buffer[4096];
        // Reads until nothing is left: 5000 bytes arrive as 4096 and then 904.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
            out.append(buffer, n);
        }
        return out;
    }

private:
    void restore() {
        // saved_ is -1 once standard error is back, so the destructor's call after text() does
        // nothing.
        if (saved_ >= 0) {
            // Must precede dup2, or buffered text would end up on the terminal instead of in the
            // file.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

struct QuietTerminal : kqtest::BotTest {};

} // namespace

TEST_F(QuietTerminal, ABotMatchFromTheFirstStartWritesNothingOnStandardError) {
    ASSERT_TRUE(engine::debugLogPath().empty()) << "no debug log unless asked for";
    StderrCapture capture;
    ASSERT_TRUE(bot->launch());
    ASSERT_GE(bot->firstStartProfile("Anna", 9), 0);
    ASSERT_EQ(bot->seatFromMenu(2, 1).size(), 2u);
    const kqbot::MatchReport report = bot->playMatch();
    const std::string written = capture.text();
    EXPECT_TRUE(report.finished);
    // Without a minigame played, the silence would prove nothing about minigame output.
    EXPECT_GT(report.minigames, 0);
    EXPECT_EQ(written, "") << "the terminal got:\n" << written;
    expectClean();
}

TEST_F(QuietTerminal, AWarningIsOneLineWithOneTimeStamp) {
    StderrCapture capture;
    engine::logDebug("aaa a debug line %d", 3);
    // The line break inside the message must come out as a space, keeping the warning on one line.
    engine::logWarning("cannot write %s:\nno room", "settings.db");
    const std::string written = capture.text();
    // "HH:MM:SS kinquest warning: ..." and nothing else.
    ASSERT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    // The time changes from run to run, so its 8 characters are cut off before comparing.
    EXPECT_EQ(written.substr(8), " kinquest warning: cannot write settings.db: no room\n") << written;
    EXPECT_EQ(written.find("aaa"), std::string::npos);
}

TEST_F(QuietTerminal, TheDebugLogAskedForGetsEveryLineOnceStampedAndTheTerminalStillOnlyTheWarnings) {
    const std::string path = h.dataDir() + "/kinquest.log";
    ASSERT_TRUE(engine::openDebugLog(path));
    StderrCapture capture;
    Utils::DebugFile("aaa building %d", 4);
    engine::logDebug("http %s", "done");
    engine::logWarning("cannot play %s", "sfx_no.mp3");
    const std::string terminal = capture.text();
    engine::openDebugLog({});
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        // "<seconds>> message": one stamp, at the start.
        EXPECT_EQ(line.find("> "), line.find('>')) << line;
        // Also catches a line without a stamp, where both searches above return npos and agree.
        EXPECT_EQ(std::count(line.begin(), line.end(), '>'), 1) << line;
    }
    // The indices follow the order of the three calls above.
    EXPECT_NE(lines[0].find("> aaa building 4"), std::string::npos);
    EXPECT_NE(lines[1].find("> http done"), std::string::npos);
    EXPECT_NE(lines[2].find("> warning: cannot play sfx_no.mp3"), std::string::npos);
    EXPECT_EQ(std::count(terminal.begin(), terminal.end(), '\n'), 1) << terminal;
    EXPECT_EQ(terminal.find("aaa"), std::string::npos) << terminal;
}
