// The saved match's keys: stored and dropped whole, moved aside when it cannot be continued, and
// counted at the podium in one transaction with the profiles.
#include "core/SavedMatch.hpp"
#include "core/SettingsKeys.hpp"
#include "engine/base/Log.hpp"
#include "tests/core/CoreFixture.hpp"

#include <string>
#include <vector>

using SavedMatchTest = CoreTest;

TEST_F(SavedMatchTest, AFinishedMatchIsCountedOnceAndItsDocumentGoesInTheSameWrite) {
    for (const char* name : {"ANNA", "BEN", "CARLA"}) {
        User user{-1, name, 112, 2, 1};
        ASSERT_TRUE(utils()->editUser(-1, &user));
    }
    ASSERT_TRUE(SavedMatch::store("{\"version\":1}"));
    ASSERT_TRUE(SavedMatch::exists());

    // Profile 9 was never there: it is skipped, the others are counted.
    EXPECT_TRUE(SavedMatch::countFinished({3, 1, 9}, 3));
    EXPECT_FALSE(SavedMatch::exists());
    EXPECT_EQ(SavedMatch::document(), "");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(1)), "1|ANNA|112|3|1|");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(2)), "2|BEN|112|2|1|");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(3)), "3|CARLA|112|3|2|");
    EXPECT_FALSE(settings().contains(SettingsKeys::userKey(9)));
    EXPECT_EQ(utils()->getUser(1)->games, 3);
    EXPECT_EQ(utils()->getUser(3)->wins, 2);

    // What the store holds is what a fresh start reads.
    utils()->loadUsers();
    EXPECT_EQ(utils()->getUser(3)->games, 3);
    EXPECT_EQ(utils()->getUser(3)->wins, 2);
}

TEST_F(SavedMatchTest, ADocumentThatCannotBeContinuedIsMovedAsideWithOneLogLineAndNothingElseChanges) {
    User user{-1, "ANNA", 112, 4, 2};
    ASSERT_TRUE(utils()->editUser(-1, &user));
    ASSERT_TRUE(SavedMatch::store("{\"version\":99}"));
    int warnings = 0;
    engine::setLogSink(
        [&](engine::LogLevel level, std::string_view) { warnings += level != engine::LogLevel::Debug; });
    EXPECT_TRUE(SavedMatch::setAside("a newer version"));
    engine::setLogSink({});
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(SavedMatch::exists());
    EXPECT_EQ(SavedMatch::documentSetAside(), "{\"version\":99}");
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(1)), "1|ANNA|112|4|2|");
    EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), 1);

    // A new match saves and drops as usual; the copy aside stays until the next one replaces it.
    ASSERT_TRUE(SavedMatch::store("{\"version\":1}"));
    EXPECT_EQ(SavedMatch::document(), "{\"version\":1}");
    ASSERT_TRUE(SavedMatch::drop());
    EXPECT_FALSE(SavedMatch::exists());
    EXPECT_EQ(SavedMatch::documentSetAside(), "{\"version\":99}");
}
