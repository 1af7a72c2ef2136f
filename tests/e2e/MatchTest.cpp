// Matches played by the bot through the menus to the podium: the first start with its tutorial and
// a new profile, the seats and the board choice, every turn by taps, the podium and back to the menu;
// at the end every profile has counted its matches and wins.
#include "board/model/BuildingKind.hpp"
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

struct Match : kqtest::BotTest {
    // Each profile's stored games and wins, by id.
    static std::map<int, std::pair<int, int>> counts() {
        Utils* utils = Utils::sharedUtils();
        utils->loadUsers();
        std::map<int, std::pair<int, int>> out;
        for (const User& user : utils->users) {
            out[user.id] = {user.games, user.wins};
        }
        return out;
    }
    // Plays one match from the menu back to the menu and checks that exactly its players counted a
    // game and its winner a win.
    kqbot::MatchReport playOne(int players, int boardNumber, const std::vector<int>& profiles = {}) {
        const auto before = counts();
        const std::vector<int> ids = bot->seatFromMenu(players, boardNumber, profiles);
        EXPECT_EQ(ids.size(), static_cast<size_t>(players));
        const kqbot::MatchReport report = bot->playMatch();
        EXPECT_TRUE(report.finished) << players << " players on board " << boardNumber << ": no podium after "
                                     << report.turns << " turns";
        if (!report.finished) {
            return report;
        }
        EXPECT_GT(report.minigames, 0);
        EXPECT_NE(std::find(ids.begin(), ids.end(), report.winnerId), ids.end());
        const auto after = counts();
        for (const auto& [id, games] : after) {
            const bool seated = std::find(ids.begin(), ids.end(), id) != ids.end();
            const auto old = before.count(id) ? before.at(id) : std::pair{0, 0};
            EXPECT_EQ(games.first, old.first + (seated ? 1 : 0)) << "games of profile " << id;
            EXPECT_EQ(games.second, old.second + (id == report.winnerId ? 1 : 0)) << "wins of profile " << id;
        }
        EXPECT_TRUE(bot->leavePodium());
        return report;
    }
};

} // namespace

TEST_F(Match, FirstStartNewProfileAndATwoPlayerMatchOnBoardOne) {
    ASSERT_TRUE(bot->launch());
    ASSERT_GE(bot->firstStartProfile("Anna", 9), 0);
    playOne(2, 1);
    expectClean();
}

// One person and the three computers from a fresh start: the bot taps only in the person's turns
// (a tap in a computer's turn is a problem it reports), every computer turn runs to the next turn by
// itself, the computers play their own minigames, and the podium counts each seat's profile once.
TEST_F(Match, OnePersonAndThreeComputersFromAFreshStart) {
    ASSERT_TRUE(bot->launch());
    const int anna = bot->firstStartProfile("Anna", 9);
    ASSERT_GE(anna, 0);
    std::vector<int> seats{anna};
    for (const User& user : Utils::sharedUtils()->users) {
        if (Utils::sharedUtils()->computerStrength(user.id) > 0) {
            seats.push_back(user.id);
        }
    }
    ASSERT_EQ(seats.size(), 4u);
    const kqbot::MatchReport report = playOne(4, 3, seats);
    std::printf("%d turns of the person, %d of the computers, %d minigames (%d the computers')\n",
                report.turns, report.computerTurns, report.minigames, report.computerMinigames);
    EXPECT_GT(report.computerTurns, report.turns) << "three computers play three turns to the person's one";
    EXPECT_GT(report.computerMinigames, 0);
    expectClean();
}

// The long run: every player count on every board, for several seeds. Set KQ_BOT_LOOP to the
// number of seeds to play (it starts at KQ_BOT_SEED, or 1).
TEST_F(Match, SeededLoopOverPlayerCountsAndBoards) {
    const char* loop = std::getenv("KQ_BOT_LOOP");
    if (!loop) {
        GTEST_SKIP() << "set KQ_BOT_LOOP=<seeds> to run the long match loop";
    }
    ASSERT_TRUE(bot->launch());
    ASSERT_GE(bot->firstStartProfile("Anna", 9), 0);
    std::set<int> kinds;
    std::vector<uint64_t> shortcutSeeds, finalSeeds;
    const uint64_t first = seed();
    for (uint64_t s = first; s < first + std::stoull(loop); ++s) {
        for (int players = 2; players <= 5; ++players) {
            for (int boardNumber = 1; boardNumber <= 5; ++boardNumber) {
                bot->reseed(s * 100 + static_cast<uint64_t>(players * 10 + boardNumber));
                const kqbot::MatchReport report = playOne(players, boardNumber);
                kinds.insert(report.tileKinds.begin(), report.tileKinds.end());
                std::printf("seed %llu, %d players, board %d: %d turns, %d minigames%s%s\n",
                            static_cast<unsigned long long>(s), players, boardNumber, report.turns,
                            report.minigames, report.shortcutOpened ? ", a shortcut" : "",
                            report.finalRound ? ", a final round" : "");
                if (report.shortcutOpened) {
                    shortcutSeeds.push_back(s);
                }
                if (report.finalRound) {
                    finalSeeds.push_back(s);
                }
                if (HasFailure()) {
                    expectClean();
                    return;
                }
            }
        }
    }
    std::string met;
    for (const int kind : kinds) {
        met += " " + std::to_string(kind);
    }
    std::printf("tile kinds met:%s; shortcuts in %zu matches, final rounds in %zu\n", met.c_str(),
                shortcutSeeds.size(), finalSeeds.size());
    for (int kind = 0; kind < 9; ++kind) {
        EXPECT_TRUE(kinds.count(kind)) << "no tile opened minigame " << kind;
    }
    for (const int kind : {building::kJolly, building::kShield, building::kTv, building::kLollipop}) {
        EXPECT_TRUE(kinds.count(kind)) << "no tile of kind " << kind;
    }
    EXPECT_FALSE(shortcutSeeds.empty()) << "no throw opened a shortcut";
    EXPECT_FALSE(finalSeeds.empty()) << "no final round was played";
    expectClean();
}

namespace {

// Resident memory of this process, in KiB.
long residentKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long kib = 0;
    char line[256];
    while (f && std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) {
            break;
        }
    }
    if (f) {
        std::fclose(f);
    }
    return kib;
}

// Every node of a subtree.
size_t nodesIn(const engine::Node* node) {
    size_t n = 1;
    for (const engine::Node* child : node->getChildren()) {
        n += nodesIn(child);
    }
    return n;
}

} // namespace

// The soak: many matches in one process. Set KQ_SOAK to the number of matches (the README's soak
// command plays 200). Memory after the last match stays within 5 % of that after match 20, and
// between matches only the menu is left: one scene, a tree no bigger than after the first match,
// nothing waiting in the autorelease pool.
TEST_F(Match, SoakManyMatchesInOneProcess) {
    const char* soak = std::getenv("KQ_SOAK");
    if (!soak) {
        GTEST_SKIP() << "set KQ_SOAK=<matches> to run the soak";
    }
    const int matches = std::max(21, std::stoi(soak));
    ASSERT_TRUE(bot->launch());
    ASSERT_GE(bot->firstStartProfile("Anna", 9), 0);
    long after20 = 0;
    size_t firstTree = 0;
    for (int m = 1; m <= matches && !HasFailure(); ++m) {
        bot->reseed(static_cast<uint64_t>(m));
        playOne(2 + m % 4, 1 + m % 5);
        h.step();
        ASSERT_EQ(engine::Director::instance().getSceneCount(), 1u) << "after match " << m;
        EXPECT_EQ(engine::AutoreleasePool::pending(), 0u) << "after match " << m;
        const size_t tree = nodesIn(h.scene());
        firstTree = firstTree ? firstTree : tree;
        EXPECT_LE(tree, firstTree + 16) << "the menu's tree grows: after match " << m;
        if (m == 20) {
            after20 = residentKiB();
        }
    }
    const long last = residentKiB();
    std::printf("resident memory after match 20: %.1f MiB, after match %d: %.1f MiB (%+.1f %%)\n",
                after20 / 1024.0, matches, last / 1024.0,
                100.0 * (last - after20) / static_cast<double>(after20));
    EXPECT_LE(last, after20 + after20 / 20);
    expectClean();
}
