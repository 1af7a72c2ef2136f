// Saved matches across processes: a match saved at each kind of step and resumed in a fresh process
// continues exactly and the bot plays it to the podium (for saves between two steps, the same podium
// as the match played without a break); and the game killed with SIGKILL at random moments of its
// matches never loses a profile, never counts a match twice, and always resumes what it saved.
//
// Every game here runs in a child process: this test program started again with KQ_RESUME_CHILD set,
// the real game on the headless host, driven by the bot through taps.
#include "board/GameScene.hpp"
#include "board/GameoverScene.hpp"
#include "board/MatchDocument.hpp"
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "core/User.hpp"
#include "engine/services/Settings.hpp"
#include "menus/ResumeAlert.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kPlayers = 4;
constexpr int kBoard = 1;
// A match of this seed meets every kind of step below, a final round and every bonus included.
constexpr uint64_t kRoundTripSeed = 4;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// ---- the store as files: what a child starts from and what it leaves ----

// The keys a game needs to go on where another left: profiles, their counter, the tutorial and the
// saved match. One line each: type (i or s), key, value, separated by tabs.
std::string storeSnapshot() {
    engine::Settings& s = engine::Settings::instance();
    std::string out;
    const auto integer = [&](const std::string& key) {
        if (s.contains(key)) {
            out += "i\t" + key + "\t" + std::to_string(s.getInt(key)) + "\n";
        }
    };
    const auto text = [&](const std::string& key) {
        if (s.contains(key)) {
            out += "s\t" + key + "\t" + s.getString(key) + "\n";
        }
    };
    integer(SettingsKeys::kNumUsers);
    for (const char* key : {SettingsKeys::kTutorialGotoUsers, SettingsKeys::kTutorialGotoCreate,
                            SettingsKeys::kTutorialGotoMulti, SettingsKeys::kTutorialGotoSingle}) {
        integer(key);
    }
    for (int id = 0; id <= 99; ++id) {
        text(SettingsKeys::userKey(id));
    }
    text(SettingsKeys::kSavedMatch);
    return out;
}

void loadSnapshot(const std::string& snapshot) {
    engine::Settings& s = engine::Settings::instance();
    std::istringstream in(snapshot);
    std::string line;
    while (std::getline(in, line)) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
        if (line[0] == 'i') {
            s.setInt(key, std::stoi(value));
        } else {
            s.setString(key, value);
        }
    }
    s.flush();
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The podium a match reached: each player in ranking order with where they finished, and every
// profile's games and wins after the count.
std::string podiumOf(const GameoverScene* podium) {
    std::string out;
    const Match& match = podium->getBoard()->getMatch();
    for (const int i : match.ranking()) {
        const MatchPlayer& p = match.player(i);
        out += "player " + std::to_string(p.itemId) + " tile " + std::to_string(p.tile) + " final " +
               std::to_string(p.finalScore) + "\n";
    }
    for (const User& user : Utils::sharedUtils()->users) {
        out += formatUserLine(user) + "\n";
    }
    return out;
}

// What tells one match from another: its board, its buildings and its players in play order, all
// fixed when it starts.
std::string matchIdentity(const MatchState& state) {
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](int value) { hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211ull; };
    mix(state.board);
    for (const int kind : state.buildings) {
        mix(kind);
    }
    for (const MatchPlayer& p : state.players) {
        mix(p.itemId);
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// ---- child processes ----

pid_t spawnChild(const std::string& mode, const std::string& in, const std::string& out,
                 const std::string& seats = "people") {
    const std::vector<std::string> vars = {"KQ_RESUME_CHILD=" + mode, "KQ_RESUME_IN=" + in,
                                           "KQ_RESUME_OUT=" + out, "KQ_RESUME_SEATS=" + seats};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "KQ_RESUME_", 10) != 0 && std::strncmp(*e, "GTEST_", 6) != 0) {
            envp.push_back(*e);
        }
    }
    for (const std::string& v : vars) {
        envp.push_back(const_cast<char*>(v.c_str()));
    }
    envp.push_back(nullptr);
    static std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=ResumeChild.Run";
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's own test output would interleave with ours; its findings go to its files.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for a child; true when it exited with 0.
bool finished(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The kinds of step the round trip saves at, named as the table prints them; each is recognised in
// the match's state at a look of the bot. Each belongs to one of two recorded matches: four people,
// or two people and two computers. samePodium: the podium must equal the unbroken match's (a save
// between two steps of a match whose games the bot decides; a computer's luck in a game also hangs
// on the game's own random layout, which is no part of the match).
struct StepKind {
    const char* name;
    bool computers;
    bool samePodium;
    std::function<bool(const MatchState&)> holds;
};

bool anyHolds(const MatchState& s, int bonus) {
    return std::any_of(s.players.begin(), s.players.end(),
                       [bonus](const MatchPlayer& p) { return p.bonus == bonus; });
}

// In the final round, a finisher before the current one in play order has played the final game.
bool finalGamePlayed(const MatchState& s) {
    for (int i = 0; i < s.currentPlayer; ++i) {
        if (s.players[static_cast<size_t>(i)].tile >= s.lastTile) {
            return true;
        }
    }
    return false;
}

bool computersTurn(const MatchState& s) {
    return Utils::sharedUtils()->computerStrength(s.players[static_cast<size_t>(s.currentPlayer)].itemId) > 0;
}

bool betweenTurns(const MatchState& s) {
    return s.phase == TurnPhase::AwaitingThrow || s.phase == TurnPhase::TurnEnded;
}

const std::vector<StepKind>& stepKinds() {
    static const std::vector<StepKind> kinds = {
        {"before the throw", false, true,
         [](const MatchState& s) { return s.phase == TurnPhase::AwaitingThrow && s.round >= 2; }},
        {"after the throw", false, true,
         [](const MatchState& s) { return s.phase == TurnPhase::Thrown && s.moveSteps != 0; }},
        {"in a minigame", false, false, [](const MatchState& s) { return s.phase == TurnPhase::InMinigame; }},
        {"after a result", false, true,
         [](const MatchState& s) { return s.phase == TurnPhase::ShowingResult; }},
        {"holding SHIELD", false, true,
         [](const MatchState& s) { return betweenTurns(s) && anyHolds(s, 19); }},
        {"holding TV", false, true, [](const MatchState& s) { return betweenTurns(s) && anyHolds(s, 20); }},
        {"holding LOLLIPOP", false, true,
         [](const MatchState& s) { return betweenTurns(s) && anyHolds(s, 21); }},
        {"with a shortcut open", false, true,
         [](const MatchState& s) {
             return betweenTurns(s) && std::any_of(s.shortcuts.begin(), s.shortcuts.end(),
                                                   [](const MatchShortcut& c) { return c.open; });
         }},
        {"in the final round", false, true,
         [](const MatchState& s) { return s.phase == TurnPhase::AwaitingFinalGame && !finalGamePlayed(s); }},
        {"between two final games", false, true,
         [](const MatchState& s) { return s.phase == TurnPhase::AwaitingFinalGame && finalGamePlayed(s); }},
        {"a computer before its throw", true, false,
         [](const MatchState& s) { return s.phase == TurnPhase::AwaitingThrow && computersTurn(s); }},
        {"a computer choosing its difficulty", true, false,
         [](const MatchState& s) { return s.phase == TurnPhase::ChoosingDifficulty && computersTurn(s); }},
        {"a computer in its minigame", true, false,
         [](const MatchState& s) { return s.phase == TurnPhase::InMinigame && computersTurn(s); }},
    };
    return kinds;
}

} // namespace

// The child side. record: a new match from the round trip's seed (KQ_RESUME_SEED to try another),
// played to the podium, keeping
// the store as it was at the first save of each kind of step (KQ_RESUME_OUT.<n>) and the podium
// (KQ_RESUME_OUT). resume: the store of KQ_RESUME_IN, the saved match continued from the menu and
// played to the podium (KQ_RESUME_OUT). play: the kill loop's child, matches one after another in
// the data directory KQ_RESUME_IN, each step of its story appended to KQ_RESUME_OUT.
namespace {

struct ResumeChild : kqtest::BotTest {};

// Two of the ready-made family, then two computers.
std::vector<int> seatsWithComputers() {
    std::vector<int> people, computers;
    for (const User& user : Utils::sharedUtils()->users) {
        (Utils::sharedUtils()->computerStrength(user.id) > 0 ? computers : people).push_back(user.id);
    }
    people.resize(2);
    people.insert(people.end(), computers.begin(), computers.begin() + 2);
    return people;
}

// A fresh folder for one test's files, removed afterwards.
struct Folder {
    std::string path;
    Folder() {
        char pattern[] = "/tmp/kq-resume-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

TEST_F(ResumeChild, Run) {
    const std::string mode = env("KQ_RESUME_CHILD");
    if (mode.empty()) {
        GTEST_SKIP() << "started by the saved-match tests";
    }
    const std::string out = env("KQ_RESUME_OUT");
    engine::setLogToStderr(false);
    if (mode == "record") {
        bot->reseed(env("KQ_RESUME_SEED").empty() ? kRoundTripSeed : std::stoull(env("KQ_RESUME_SEED")));
        const bool computers = env("KQ_RESUME_SEATS") == "computers";
        bot->decideByPosition();
        ASSERT_TRUE(bot->launch());
        std::vector<bool> kept(stepKinds().size(), false);
        bot->onLook([&](GameScene* board) {
            const MatchDocumentRead saved = readMatchDocument(SavedMatch::document());
            if (!saved.state || *saved.state != board->getMatch().state()) {
                return; // the look fell between a step and its save
            }
            for (size_t k = 0; k < stepKinds().size(); ++k) {
                if (!kept[k] && stepKinds()[k].computers == computers && stepKinds()[k].holds(*saved.state)) {
                    kept[k] = true;
                    writeWhole(out + "." + std::to_string(k), storeSnapshot());
                }
            }
        });
        ASSERT_EQ(
            bot->seatFromMenu(kPlayers, kBoard, computers ? seatsWithComputers() : std::vector<int>{}).size(),
            static_cast<size_t>(kPlayers));
        ASSERT_TRUE(bot->playMatch().finished);
        writeWhole(out, podiumOf(h.find<GameoverScene>()));
    } else if (mode == "resume") {
        loadSnapshot(readWhole(env("KQ_RESUME_IN")));
        bot->decideByPosition();
        ASSERT_TRUE(bot->launch());
        ASSERT_TRUE(bot->continueFromMenu());
        ASSERT_TRUE(bot->playMatch().finished);
        writeWhole(out, podiumOf(h.find<GameoverScene>()));
    } else if (mode == "play") {
        // Each start of the game is a new process on the same store.
        engine::Settings::instance().open(env("KQ_RESUME_IN"));
        Utils::purgeSharedUtils();
        const int story = ::open(out.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        // Each line names the match by the identity of the match saved at that moment.
        const auto tell = [story](const std::string& what, const MatchState& state) {
            const std::string line = what + " " + matchIdentity(state) + "\n";
            ASSERT_EQ(::write(story, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        };
        const auto savedMatch = [] {
            return readMatchDocument(SavedMatch::document()).state.value_or(MatchState{});
        };
        bot->reseed(static_cast<uint64_t>(::getpid()));
        ASSERT_TRUE(bot->launch());
        // A kill during the very first start can leave part of the ready-made family: a match needs two.
        for (int n = static_cast<int>(Utils::sharedUtils()->users.size()); n < 2; ++n) {
            User user{-1, "PLAYER " + std::to_string(n), 101 + n, 0, 0};
            Utils::sharedUtils()->editUser(-1, &user);
        }
        bot->dismissBubbles();
        for (int match = 0; match < 100; ++match) {
            if (SavedMatch::exists()) {
                const MatchState saved = savedMatch();
                ASSERT_TRUE(bot->continueFromMenu());
                tell("resumed", saved);
            } else {
                ASSERT_EQ(bot->seatFromMenu(2, 1 + match % 5).size(), 2u);
                tell("started", savedMatch());
            }
            ASSERT_TRUE(bot->playMatch().finished);
            tell("counted", h.find<GameoverScene>()->getBoard()->getMatch().state());
            ASSERT_TRUE(bot->leavePodium());
        }
    }
    expectClean();
}

// The round trip: a match recorded without a break, the store kept at each kind of step, and each
// kept store continued in a fresh process and played to the podium; once with four people, once
// with two people and two computers (whose turns, after a resume, play themselves as before it).
TEST(SavedMatch, EachKindOfStepResumedInAFreshProcessPlaysOnToThePodium) {
    Folder folder;
    std::vector<std::pair<size_t, pid_t>> children;
    std::string unbroken[2];
    for (const bool computers : {false, true}) {
        const std::string seats = computers ? "computers" : "people";
        const std::string record = folder.path + "/" + seats;
        ASSERT_TRUE(finished(spawnChild("record", "", record, seats))) << "the unbroken match of " << seats;
        unbroken[computers] = readWhole(record);
        ASSERT_FALSE(unbroken[computers].empty());
        for (size_t k = 0; k < stepKinds().size(); ++k) {
            const std::string kept = record + "." + std::to_string(k);
            if (stepKinds()[k].computers != computers) {
                continue;
            }
            if (!fs::exists(kept)) {
                ADD_FAILURE() << "the match never saved " << stepKinds()[k].name;
                continue;
            }
            children.emplace_back(k, spawnChild("resume", kept, kept + ".podium"));
        }
    }
    for (const auto& [k, pid] : children) {
        const StepKind& kind = stepKinds()[k];
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(finished(pid)) << "the resumed match did not reach the podium";
        const std::string seats = kind.computers ? "computers" : "people";
        const std::string podium = readWhole(folder.path + "/" + seats + "." + std::to_string(k) + ".podium");
        ASSERT_FALSE(podium.empty());
        if (kind.samePodium) {
            EXPECT_EQ(podium, unbroken[kind.computers])
                << "the resumed match ended otherwise than the unbroken one";
        } else {
            // A game played again may end otherwise, but the match is counted once all the same.
            int games = 0;
            std::istringstream lines(podium);
            for (std::string line; std::getline(lines, line);) {
                if (auto user = parseUserLine(line)) {
                    games += user->games;
                }
            }
            EXPECT_EQ(games, kPlayers);
        }
    }
}

namespace {

// What the store holds after a kill, read as the next start would read it.
struct StoreAfterKill {
    bool opened = false;
    std::set<int> profiles;
    int games = 0, wins = 0;
    bool saved = false;     // a match is saved ...
    bool resumable = false; // ... and its document reads as a match of existing profiles
    std::string savedIdentity;
};

StoreAfterKill readStore(const std::string& dir) {
    StoreAfterKill store;
    engine::Settings s;
    store.opened = s.open(dir) && s.isPersistent();
    for (int id = 0; id <= 99; ++id) {
        if (auto user = parseUserLine(s.getString(SettingsKeys::userKey(id)))) {
            store.profiles.insert(user->id);
            store.games += user->games;
            store.wins += user->wins;
        }
    }
    store.saved = s.contains(SettingsKeys::kSavedMatch);
    if (store.saved) {
        const MatchDocumentRead read = readMatchDocument(s.getString(SettingsKeys::kSavedMatch));
        store.resumable = read.state.has_value();
        if (read.state) {
            store.savedIdentity = matchIdentity(*read.state);
            for (const MatchPlayer& p : read.state->players) {
                store.resumable = store.resumable && store.profiles.count(p.itemId) == 1;
            }
        }
    }
    return store;
}

// The story lines a child finished writing, from an offset on.
std::vector<std::string> storyFrom(const std::string& path, size_t& offset) {
    const std::string text = readWhole(path);
    std::vector<std::string> lines;
    size_t end;
    while ((end = text.find('\n', offset)) != std::string::npos) {
        lines.push_back(text.substr(offset, end - offset));
        offset = end + 1;
    }
    return lines;
}

} // namespace

// The kill loop: the game plays two-player matches one after another (resuming what it saved) and
// is killed with SIGKILL at a random moment, again and again, on one store. After every kill the
// store opens, no profile is gone, every count is whole (two games and one win a match), no match
// is counted twice or resumed after it was counted, and a saved match reads as a match to continue.
// KQ_KILL_LOOP sets the number of kills (a few by default); KQ_KILL_SEED repeats a run.
TEST(SavedMatch, KilledAtRandomMomentsTheStoreKeepsEveryProfileAndCountsEachMatchOnce) {
    const int kills = env("KQ_KILL_LOOP").empty() ? 4 : std::stoi(env("KQ_KILL_LOOP"));
    const unsigned seed =
        env("KQ_KILL_SEED").empty() ? std::random_device{}() : std::stoul(env("KQ_KILL_SEED"));
    SCOPED_TRACE("KQ_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    Folder folder;
    const std::string data = folder.path + "/data", story = folder.path + "/story";
    fs::create_directories(data);

    std::set<std::string> counted;
    std::set<int> profiles;
    size_t storyRead = 0;
    int wins = 0, resumed = 0, lateCounts = 0, savedAtKill = 0, matches = 0, lost = 0, doubles = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const pid_t pid = spawnChild("play", data, story);
        ASSERT_GT(pid, 0);
        // From the start-up to a few matches in.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 7000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before its kill (status " << status << ")";

        std::string playing; // the match the child was in when it was killed
        int countedNow = 0;
        for (const std::string& line : storyFrom(story, storyRead)) {
            const std::string what = line.substr(0, line.find(' ')), id = line.substr(line.find(' ') + 1);
            if (what == "counted") {
                doubles += counted.insert(id).second ? 0 : 1;
                EXPECT_EQ(doubles, 0) << "match " << id << " counted twice";
                ++countedNow;
                playing.clear();
            } else {
                doubles += counted.count(id) != 0 ? 1 : 0;
                EXPECT_EQ(doubles, 0) << "match " << id << " " << what << " after it was counted";
                resumed += what == "resumed";
                matches += what == "started";
                playing = id;
            }
        }
        const StoreAfterKill store = readStore(data);
        ASSERT_TRUE(store.opened) << "the store did not open after the kill";
        for (const int id : profiles) {
            lost += store.profiles.count(id) == 0 ? 1 : 0;
            EXPECT_EQ(store.profiles.count(id), 1u) << "profile " << id << " was lost";
        }
        profiles = store.profiles;
        EXPECT_EQ(store.games, 2 * store.wins) << "a count was torn";
        // A podium whose count was stored before the kill stopped its story line counts late.
        const int late = store.wins - wins - countedNow;
        EXPECT_TRUE(late == 0 || (late == 1 && !playing.empty())) << late << " counts unaccounted for";
        if (late == 1) {
            doubles += counted.insert(playing).second ? 0 : 1;
            EXPECT_EQ(doubles, 0) << "match " << playing << " counted twice";
            ++lateCounts;
            EXPECT_NE(store.savedIdentity, playing) << "a counted match is still saved";
        }
        wins = store.wins;
        if (store.saved) {
            ++savedAtKill;
            EXPECT_TRUE(store.resumable) << "the saved match cannot be continued";
            EXPECT_EQ(counted.count(store.savedIdentity), 0u) << "a counted match is still saved";
        }
    }
    std::printf("kill loop (seed %u): %d runs, %d kills, %d matches started, %d resumed, %zu counted "
                "(%d of them just before a kill), %d kills left a match saved, %zu profiles kept, "
                "%d profiles lost, %d double counts\n",
                seed, kills, kills, matches, resumed, counted.size(), lateCounts, savedAtKill,
                profiles.size(), lost, doubles);
    if (!HasFailure()) {
        EXPECT_FALSE(profiles.empty());
    }
}
