// Matches played by the bot to the podium: the players are seated as the set-up seats them, every
// turn is played by taps, and at the end every profile has counted the match and the winner's win.
#include "core/User.hpp"
#include "core/Utils.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "tests/e2e/BotFixture.hpp"

#include <algorithm>

namespace {

struct Match : kqtest::BotTest {
    // True when a tile can open any minigame: a match needs all nine to go on.
    static bool allMinigamesExist() {
        for (int i = 0; i < MinigameScene::kCount; ++i) {
            if (!Minigames::exists(i)) {
                return false;
            }
        }
        return true;
    }
    static const User* stored(int id) {
        Utils* utils = Utils::sharedUtils();
        utils->loadUsers();
        auto it =
            std::find_if(utils->users.begin(), utils->users.end(), [&](const User& u) { return u.id == id; });
        return it == utils->users.end() ? nullptr : &*it;
    }
};

} // namespace

TEST_F(Match, TwoPlayersReachThePodiumAndTheirProfilesCountIt) {
    if (!allMinigamesExist()) {
        GTEST_SKIP() << "not every minigame has a scene yet";
    }
    const std::vector<int> ids = bot->seatNewPlayers(2, 1);
    const kqbot::MatchReport report = bot->playMatch();
    if (!report.finished) {
        expectClean();
        FAIL() << "no podium after " << report.turns << " turns";
    }
    EXPECT_GT(report.minigames, 0);
    EXPECT_NE(std::find(ids.begin(), ids.end(), report.winnerId), ids.end());
    for (const int id : ids) {
        const User* user = stored(id);
        ASSERT_NE(user, nullptr) << "profile " << id;
        EXPECT_EQ(user->games, 1) << user->name;
        EXPECT_EQ(user->wins, id == report.winnerId ? 1 : 0) << user->name;
    }
    expectClean();
}
