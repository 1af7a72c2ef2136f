#pragma once
// Starts and quits the real game on the harness's headless host, as the desktop program does, with
// the data directory kept from one start to the next, and changes what the game finds in its
// resource folders: a broken copy that shadows a shipped file, or a view in which a file is missing.
#include "engine/base/Log.hpp"
#include "tests/support/Harness.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kqtest {

// One warning or error line the engine logged.
struct LoggedLine {
    engine::LogLevel level;
    std::string text;
};

// Runs SQL on a database file as another program would (the store's own connection may be open).
void runSqlOn(const std::string& file, const std::string& sql);

class GameStart {
public:
    // Collects the log's warning and error lines from now on; the harness's host is the first start's.
    explicit GameStart(Harness& harness);
    // Quits a running game and stops collecting.
    ~GameStart();
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Starts the game: after an earlier quit the host starts again on the same data directory (which
    // opens the settings store), the resource view is applied, the asset counters and collected lines
    // are cleared, the launcher is made and launched, and the splash runs until it has handed over.
    void start();
    // Quits the game as the process end does: the launcher, the services and the host go.
    void quit();
    // True between start and quit.
    bool running() const { return running_; }

    // From the next start, a folder placed first in the search paths holds these bytes under name.
    void shadow(const std::string& name, const std::string& bytes);
    // From the next start, the search-path folder that holds name is replaced by one that shows every
    // other entry of it (linked) but not name.
    void hide(const std::string& name);
    // From the next start, the SDL_mixer backend on SDL's dummy device decodes the sounds (the
    // headless default is the silent backend, which never opens a file).
    void decodeSounds() { decodeSounds_ = true; }

    // The shipped file of this name (through the host's own search paths), whole; empty when absent.
    static std::string shippedBytes(const std::string& name);

    // Warning and error lines logged since the last start began.
    const std::vector<LoggedLine>& lines() const { return lines_; }

private:
    void applyView();

    Harness& h_;
    bool running_ = false;
    bool hostRestart_ = false;
    bool decodeSounds_ = false;
    std::string viewDir_;
    std::vector<std::string> hidden_;
    std::vector<LoggedLine> lines_;
};

// A case on the real game's starts: an English device, a harness and its game, fresh for each case.
class GameStartTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    // The settings store's file in the data directory.
    std::filesystem::path storePath() const;

    std::unique_ptr<Harness> harness;
    std::unique_ptr<GameStart> game;
};

} // namespace kqtest
