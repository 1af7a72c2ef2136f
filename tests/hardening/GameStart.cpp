/*
 * Takes the game up and down repeatedly inside one test process, so each teardown clears the
 * objects a real process end would take with it. quit() shuts the host down and sets hostRestart_,
 * which makes the following start() bring the host up again before it touches anything else.
 * shadow() writes files under viewDir_ and hide() fills hidden_; applyView() turns both into
 * search paths during start(). The fixture at the end makes the harness before the game and
 * destroys them in reverse, because the game keeps a reference to the harness.
 */
#include "tests/hardening/GameStart.hpp"

#include "core/GameLauncher.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/Host.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/Audio.hpp"
#include "engine/services/DeviceLanguage.hpp"
#include "engine/services/Settings.hpp"
#include "menus/LogoScene.hpp"
#include "ui/ToastAlert.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kqtest {
namespace {

// The seed the harness gives the engine; a restarted host gets it again.
constexpr uint64_t kSeed = 12345;

} // namespace

void runSqlOn(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Waits up to 2 s for a lock held by another connection instead of failing at once as busy.
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    // One call may carry several statements separated by semicolons; the first that fails ends the
    // run.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

GameStart::GameStart(Harness& harness) : h_(harness) {
    // mkdtemp writes the final name over the X's, so this must be a writable array, and the result
    // points into it until viewDir_ takes a copy.
    char pattern[] = "/tmp/kqviews-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        throw std::runtime_error("cannot make a folder for the resource views");
    }
    viewDir_ = dir;
    // The sink captures this, so it must be replaced before the object goes; the text is only a
    // view and is copied to outlast the call.
    engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Debug) {
            lines_.push_back({level, std::string(text)});
        }
    });
}

GameStart::~GameStart() {
    // After quit() running_ is false, so the teardown is not done twice.
    if (running_) {
        // The harness shuts the host down itself.
        endGameLauncher();
        engine::Director::instance().reset();
        ToastAlert::finalize();
        Utils::purgeSharedUtils();
        PurgeLocalizedStringCache();
    }
    // Comes after the teardown, whose log lines still go to lines_.
    engine::setLogSink({});
    // The error_code form reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(viewDir_, ec);
}

void GameStart::start() {
    // Cleared before the host restarts, so lines logged by the restart and by applyView() belong
    // to this start.
    lines_.clear();
    engine::Diagnostics::reset();
    if (hostRestart_) {
        // Read after quit() has shut the host down: the restart relies on the host still holding
        // its options.
        const engine::LaunchOptions options = engine::Host::options();
        ASSERT_TRUE(engine::Host::start(options)) << "the host did not start again";
        engine::Random::useSeed(kSeed);
    }
    applyView();
    if (decodeSounds_) {
        // SDL reads this variable when its audio starts, so it is set before init; the 1 replaces
        // a value inherited from the shell.
        setenv("SDL_AUDIODRIVER", "dummy", 1); // never a real device from a test
        engine::Audio::init(engine::AudioDevice::Auto);
        ASSERT_FALSE(engine::Audio::isSilent()) << "SDL's dummy audio device did not open";
    }
    // A new process: no services object and no texts yet.
    Utils::purgeSharedUtils();
    PurgeLocalizedStringCache();
    ASSERT_TRUE(startGameLauncher(LogoScene::scene).applicationDidFinishLaunching());
    running_ = true;
    // The splash hands over at 3.7 s; the menu's opening animation takes 0.4 s more.
    h_.advance(3.7);
    // 3.7 + 0.5 = 4.2 s in all, 0.1 s past the 4.1 s at which the menu has settled.
    h_.advance(0.5);
}

void GameStart::quit() {
    endGameLauncher();
    engine::Director::instance().reset();
    ToastAlert::finalize();
    Utils::purgeSharedUtils();
    PurgeLocalizedStringCache();
    engine::Host::shutdown();
    running_ = false;
    hostRestart_ = true;
}

void GameStart::shadow(const std::string& name, const std::string& bytes) {
    const fs::path file = fs::path(viewDir_) / "shadow" / name;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return; a second call for the same name replaces them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void GameStart::hide(const std::string& name) {
    // applyView() compares hidden names with the entries directly inside a folder, so a name with
    // a slash would match none.
    ASSERT_EQ(name.find('/'), std::string::npos) << "only top-level names can be hidden";
    hidden_.push_back(name);
}

std::string GameStart::shippedBytes(const std::string& name) {
    // Reads the host's own folders, not the search paths set by applyView(), so shadowed or hidden
    // names still give the shipped bytes; the first folder that has the file wins.
    for (const std::string& folder : engine::Host::options().resourcePaths) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (in) {
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return {};
}

void GameStart::applyView() {
    // Each start begins from the host's original list, so views do not pile up. With folders A and
    // B and a name hidden in B, the result is shadow, A, without-1.
    std::vector<std::string> paths = engine::Host::options().resourcePaths;
    for (size_t k = 0; k < paths.size(); ++k) {
        const bool holdsHidden = std::any_of(hidden_.begin(), hidden_.end(), [&](const std::string& name) {
            return fs::exists(fs::path(paths[k]) / name);
        });
        if (!holdsHidden) {
            continue;
        }
        // The folder's other entries stay visible through links; the hidden ones are not there.
        const fs::path mirror = fs::path(viewDir_) / ("without-" + std::to_string(k));
        // A mirror from an earlier start may link names hidden since, and create_symlink fails on
        // an existing link. remove_all deletes the links, not the files they point to.
        fs::remove_all(mirror);
        fs::create_directories(mirror);
        for (const fs::directory_entry& entry : fs::directory_iterator(paths[k])) {
            const std::string entryName = entry.path().filename().string();
            if (std::find(hidden_.begin(), hidden_.end(), entryName) == hidden_.end()) {
                fs::create_symlink(entry.path(), mirror / entryName);
            }
        }
        paths[k] = mirror.string();
    }
    const fs::path shadowDir = fs::path(viewDir_) / "shadow";
    if (fs::exists(shadowDir)) {
        paths.insert(paths.begin(), shadowDir.string());
    }
    engine::FileSystem::setSearchPaths(paths);
    // Catches a hidden name that some folder still supplies, such as one that was also given to
    // shadow().
    for (const std::string& name : hidden_) {
        ASSERT_FALSE(engine::FileSystem::exists(name)) << name << " is still in view";
    }
}

void GameStartTest::SetUp() {
    engine::setDeviceLanguageOverride("en");
    harness = std::make_unique<Harness>();
    game = std::make_unique<GameStart>(*harness);
}

void GameStartTest::TearDown() {
    // The game goes first: its destructor tears the launcher down while the harness's host is
    // still up.
    game.reset();
    harness.reset();
    engine::setDeviceLanguageOverride("");
}

fs::path GameStartTest::storePath() const {
    return fs::path(harness->dataDir()) / engine::Settings::kFileName;
}

} // namespace kqtest
