// The user store: operations on the list and the stored lines they leave, loading, and ids past 99.
#include "core/SettingsKeys.hpp"
#include "tests/core/CoreFixture.hpp"

#include <map>
#include <variant>
#include <vector>

namespace {

// Carried out as editUser(-1, &user) with no games and no wins; the store picks the id.
struct Add {
    std::string name;
    int character;
};
// The id goes to editUser apart from the record, which lets a case name a user who is not in the
// list.
struct Update {
    int id;
    User user;
};
// Carried out as editUser(id, nullptr).
struct Remove {
    int id;
};
using Operation = std::variant<Add, Update, Remove>;

// Every stored user line by id, from key 000 to key 100.
std::map<int, std::string> storedLines() {
    std::map<int, std::string> lines;
    // Goes one past 99, so a line written beyond the highest id would show up in the comparison. A
    // key with an empty line counts the same as a missing key.
    for (int id = 0; id <= 100; ++id) {
        const std::string line = engine::Settings::instance().getString(SettingsKeys::userKey(id));
        if (!line.empty()) {
            lines[id] = line;
        }
    }
    return lines;
}

// Keeps the order of the list, so comparing the result checks the order as well as the members.
std::vector<int> listIds(const Utils& utils) {
    std::vector<int> ids;
    for (const User& u : utils.users) {
        ids.push_back(u.id);
    }
    return ids;
}

} // namespace

using UserStoreTest = CoreTest;

// Each case starts from an empty store, applies its operations through editUser and compares three
// results: the stored lines, the ids in the list and the counter. At the end the users are loaded
// again and compared with the list that was in memory.
TEST_F(UserStoreTest, OperationsLeaveTheseStoredLines) {
    struct Case {
        const char* name;
        std::vector<Operation> operations;
        std::map<int, std::string> lines;
        std::vector<int> list;
        // The highest id issued so far, not the number of users. After adding A, B and C, removing
        // 2 and adding D, three users remain and the counter is 4, so id 2 is not handed out
        // again.
        int counter;
    };
    const Case cases[] = {
        {"first start: four users get ids 1 to 4",
         {Add{"THEO", 113}, Add{"ROSA", 112}, Add{"POPPY", 106}, Add{"BRUNO", 127}},
         {{1, "1|THEO|113|0|0|"}, {2, "2|ROSA|112|0|0|"}, {3, "3|POPPY|106|0|0|"}, {4, "4|BRUNO|127|0|0|"}},
         {1, 2, 3, 4},
         4},
        {"a deleted id is never issued again",
         {Add{"A", 101}, Add{"B", 102}, Add{"C", 103}, Remove{2}, Add{"D", 104}},
         {{1, "1|A|101|0|0|"}, {3, "3|C|103|0|0|"}, {4, "4|D|104|0|0|"}},
         {1, 3, 4},
         4},
        {"an update copies every field and rewrites the line",
         {Add{"ANNA", 100}, Update{1, {1, "ANNA B", 112, 3, 1}}},
         {{1, "1|ANNA B|112|3|1|"}},
         {1},
         1},
        {"negative numbers in plain decimal",
         {Add{"X", 101}, Update{1, {1, "X", -5, -2, 0}}},
         {{1, "1|X|-5|-2|0|"}},
         {1},
         1},
        {"an update of an id not in the list changes nothing",
         {Add{"A", 101}, Update{7, {7, "Z", 102, 1, 1}}},
         {{1, "1|A|101|0|0|"}},
         {1},
         1},
        {"deleting the only user keeps the counter", {Add{"A", 101}, Remove{1}}, {}, {}, 1},
        {"a bar typed into a name is stored as a slash",
         {Add{"A|B", 101}, Update{1, {1, "C|D|", 101, 0, 0}}},
         {{1, "1|C/D/|101|0|0|"}},
         {1},
         1},
        {"an empty name is a name", {Add{"", 101}}, {{1, "1||101|0|0|"}}, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one store, so the lines and the counter of the previous case are removed
        // first.
        for (int id = 0; id <= 100; ++id) {
            settings().remove(SettingsKeys::userKey(id));
        }
        settings().remove(SettingsKeys::kNumUsers);
        settings().flush();
        // Must follow the clean-up: the next utils() call builds a new object from the store, and
        // would otherwise load the previous case's users.
        Utils::purgeSharedUtils();
        Utils* u = utils();
        for (const Operation& op : c.operations) {
            if (const auto* add = std::get_if<Add>(&op)) {
                User user{-1, add->name, add->character, 0, 0};
                ASSERT_TRUE(u->editUser(-1, &user));
                EXPECT_EQ(user.id, u->users.back().id) << "the new id is written into the record";
            } else if (const auto* update = std::get_if<Update>(&op)) {
                User user = update->user;
                // The result is not checked here, because one case updates an id that is not in
                // the list. The stored lines below show whether anything changed.
                u->editUser(update->id, &user);
            } else {
                u->editUser(std::get<Remove>(op).id, nullptr);
            }
        }
        EXPECT_EQ(storedLines(), c.lines);
        EXPECT_EQ(listIds(*u), c.list);
        EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), c.counter);

        // The store mirrors the list: a fresh load reads the same users.
        const std::vector<User> before = u->users;
        // Ends the object that u points to, which is why the list was copied first and u is not
        // used again in this case.
        Utils::purgeSharedUtils();
        ASSERT_EQ(utils()->users.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // The formatted line holds the id, name, character, games and wins, so one comparison
            // covers all five.
            EXPECT_EQ(formatUserLine(utils()->users[i]), formatUserLine(before[i]));
        }
    }
}

TEST_F(UserStoreTest, RecordsFromGetUserAreChangedInPlaceAndSaved) {
    User user{-1, "ANNA", 112, 0, 0};
    utils()->editUser(-1, &user);
    // Points at the record in the list, not at a copy. The increments below change the list at
    // once, but the stored line changes when editUser is called with the same record.
    User* stored = utils()->getUser(1);
    ASSERT_NE(stored, nullptr);
    stored->games += 1;
    stored->wins += 1;
    utils()->editUser(stored->id, stored);
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(1)), "1|ANNA|112|1|1|");
    EXPECT_EQ(utils()->getUser(2), nullptr);
    // -1 asks editUser for a new user, but here it is simply an id that nobody has.
    EXPECT_EQ(utils()->getUser(-1), nullptr);
}

TEST_F(UserStoreTest, DeleteRemovesTheKeyEvenWithoutAUserInTheList) {
    settings().setInt(SettingsKeys::kNumUsers, 5);
    // Three fields are too few to load, so the key exists in the store while the list stays empty.
    // Deleting by id has to clear it all the same, and leaves the counter at 5.
    settings().setString(SettingsKeys::userKey(5), "5|SHORT|101|");
    settings().flush();
    EXPECT_TRUE(utils()->users.empty());
    utils()->editUser(5, nullptr);
    EXPECT_FALSE(settings().contains(SettingsKeys::userKey(5)));
    EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), 5);
}

TEST_F(UserStoreTest, LoadReadsEveryUserKeyAndSkipsShortLines) {
    struct Stored {
        int key;
        const char* line;
    };
    // Eight of these eleven lines load; keys 2, 7 and 9 are skipped. The line under key 3 says 9
    // but is loaded as user 3, and "6x|DIGITS|abc|-2|4z|" becomes "6|DIGITS|0|-2|4|".
    const Stored stored[] = {
        {0, "0|ZERO|101|0|0|"},         // key 000 is read too
        {1, "1|ANNA|112|3|1|"},         //
        {2, "2|SHORT|112|3|"},          // four fields: skipped
        {3, "9|FROMLINE|105|0|0|"},     // the id comes from the key
        {4, "4|NOBAR|106|2|1"},         // no final bar: five fields
        {5, "5|EXTRA|107|1|0|more|x|"}, // fields after the fifth are ignored
        {6, "6x|DIGITS|abc|-2|4z|"},    // leading digits count, a non-number is 0
        {7, ""},                        // empty: skipped
        {8, "8||101|0|0|"},             // empty name
        {9, "garbage"},                 // one field: skipped
        {11, "11|BEYOND|101|0|0|"},     // past the counter: read, and the counter follows
    };
    for (const auto& s : stored) {
        settings().setString(SettingsKeys::userKey(s.key), s.line);
    }
    // Lower than the highest key, 11. Loading must raise it to 11, or a later add could be given
    // an id that is already in use.
    settings().setInt(SettingsKeys::kNumUsers, 10);
    settings().flush();

    std::vector<std::string> lines;
    for (const User& user : utils()->users) {
        lines.push_back(formatUserLine(user));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"0|ZERO|101|0|0|", "1|ANNA|112|3|1|", "3|FROMLINE|105|0|0|",
                                               "4|NOBAR|106|2|1|", "5|EXTRA|107|1|0|", "6|DIGITS|0|-2|4|",
                                               "8||101|0|0|", "11|BEYOND|101|0|0|"}));
    EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), 11);
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(2)), "2|SHORT|112|3|")
        << "a skipped line stays stored";
}

TEST_F(UserStoreTest, PastId99NewUsersTakeTheLowestFreeIdAndNothingIsOverwritten) {
    // Users 1 to 97 were created, of which 3 and 40 were deleted; key 10 holds a line too short to load.
    for (int id = 1; id <= 97; ++id) {
        if (id != 3 && id != 40) {
            settings().setString(SettingsKeys::userKey(id), std::to_string(id) + "|U|101|0|0|");
        }
    }
    settings().setString(SettingsKeys::userKey(10), "10|BROKEN|");
    settings().setInt(SettingsKeys::kNumUsers, 97);
    settings().flush();
    Utils* u = utils();
    // Of the ids 1 to 97, two were deleted and one holds a line too short to load: 97 - 2 - 1 =
    // 94.
    ASSERT_EQ(u->users.size(), 94u);

    // Pairs of the id issued and the counter afterwards. Ids 98 and 99 still come from counting
    // up. Then the counter stays at 99 and the gaps are filled from the lowest, 3 and then 40. Id
    // 10 is passed over although no user in the list has it, because its key still holds a line.
    const std::vector<std::pair<int, int>> expected = {{98, 98}, {99, 99}, {3, 99}, {40, 99}};
    for (auto [id, counter] : expected) {
        User user{-1, "NEW", 102, 0, 0};
        ASSERT_TRUE(u->editUser(-1, &user));
        EXPECT_EQ(user.id, id);
        EXPECT_EQ(settings().getString(SettingsKeys::userKey(id)), std::to_string(id) + "|NEW|102|0|0|");
        EXPECT_EQ(settings().getInt(SettingsKeys::kNumUsers), counter);
    }

    // Every id but the damaged key 10 is taken now: the next add is refused and changes nothing.
    const auto before = storedLines();
    User refused{-1, "LATE", 103, 0, 0};
    EXPECT_FALSE(u->editUser(-1, &refused));
    // A refused add leaves the caller's record as it was, so the id is still -1.
    EXPECT_EQ(refused.id, -1);
    // The 94 loaded users plus the four added above.
    EXPECT_EQ(u->users.size(), 98u);
    EXPECT_EQ(storedLines(), before);
    EXPECT_EQ(settings().getString(SettingsKeys::userKey(10)), "10|BROKEN|");

    // After a delete the freed id is issued, and a restart still loads every user.
    u->editUser(57, nullptr);
    User again{-1, "AGAIN", 104, 0, 0};
    ASSERT_TRUE(u->editUser(-1, &again));
    EXPECT_EQ(again.id, 57);
    Utils::purgeSharedUtils();
    // One deleted and one added since the count of 98, so the number is unchanged after the
    // reload.
    EXPECT_EQ(utils()->users.size(), 98u);
    ASSERT_NE(utils()->getUser(57), nullptr);
    EXPECT_EQ(utils()->getUser(57)->name, "AGAIN");
}

TEST(UserLineTest, FormatAndParseAreInverse) {
    // Covers an empty name, a name outside ASCII and both ends of the 32-bit range, where a sign
    // or a digit is most easily lost.
    const User users[] = {
        {7, "ANNA", 112, 3, 1}, {99, "", 100, 0, 0}, {1, "é ü 名", -1, 2147483647, -2147483648}};
    for (const User& user : users) {
        const auto parsed = parseUserLine(formatUserLine(user));
        // A line that does not parse gives an empty result, so this has to hold before the value
        // is read.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(formatUserLine(*parsed), formatUserLine(user));
    }
    EXPECT_EQ(formatUserLine({7, "ANNA", 112, 3, 1}), "7|ANNA|112|3|1|");
    EXPECT_EQ(parseUserLine("99999999999|A|1|1|1|")->id, 2147483647) << "out-of-range numbers are clamped";
}
