// The item catalog: fixed rows, player items built from users, ids that are not items.
#include "core/ArtCatalog.hpp"
#include "core/Languages.hpp"
#include "core/SettingsKeys.hpp"
#include "tests/core/CoreFixture.hpp"

#include <set>

using ItemCatalogTest = CoreTest;

// Compares whole records, so a missing or an additional field fails just as a wrong value does.
// The samples cover the different item types, whose sets of fields are not the same.
TEST_F(ItemCatalogTest, FixedItemsHaveExactlyTheseFields) {
    struct Case {
        int id;
        ItemRecord record;
    };
    // The fields vary with the type. Games and wins appear only on the 912 item, tiles only on the
    // 913 items, and a value on types 914, 915 and 916. Types 914 and 915 have neither a token nor
    // a description, and 913 has no token. In the rows with a value it equals the id minus 400
    // from 400 upwards, as in 418 and "18", but 313 has "3".
    const Case cases[] = {
        {100,
         {{"shop_item_id", "100"},
          {"shop_item_title", "None"},
          {"shop_item_icon", "button_plus.png"},
          {"shop_item_token", "button_plus.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_type", "911"}}},
        {101,
         {{"shop_item_id", "101"},
          {"shop_item_title", "LUMA"},
          {"shop_item_icon", "char_101.png"},
          {"shop_item_token", "token_face_101.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_type", "911"}}},
        {132,
         {{"shop_item_id", "132"},
          {"shop_item_title", "CLOVER"},
          {"shop_item_icon", "char_132.png"},
          {"shop_item_token", "token_face_132.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_type", "911"}}},
        {150,
         {{"shop_item_id", "150"},
          {"shop_item_title", "YOU"},
          {"shop_item_icon", "char_115.png"},
          {"shop_item_token", "token_face_115.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_games", "0"},
          {"shop_item_wins", "0"},
          {"shop_item_type", "912"}}},
        {301,
         {{"shop_item_id", "301"},
          {"shop_item_title", "MARS"},
          {"shop_item_icon", "board1.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_tiles", "42"},
          {"shop_item_type", "913"}}},
        {304,
         {{"shop_item_id", "304"},
          {"shop_item_title", "PLUTO"},
          {"shop_item_icon", "board4.png"},
          {"shop_item_desc", ""},
          {"shop_item_flag", ""},
          {"shop_item_tiles", "24"},
          {"shop_item_type", "913"}}},
        {313,
         {{"shop_item_id", "313"},
          {"shop_item_title", "HARD"},
          {"shop_item_icon", "2x2_building01.png"},
          {"shop_item_flag", ""},
          {"shop_item_value", "3"},
          {"shop_item_type", "914"}}},
        {400,
         {{"shop_item_id", "400"},
          {"shop_item_title", "IN & OUT"},
          {"shop_item_icon", "2x2_building01.png"},
          {"shop_item_flag", ""},
          {"shop_item_value", "0"},
          {"shop_item_type", "915"}}},
        {408,
         {{"shop_item_id", "408"},
          {"shop_item_title", "DISAPPEARING"},
          {"shop_item_icon", "2x2_building23.png"},
          {"shop_item_flag", ""},
          {"shop_item_value", "8"},
          {"shop_item_type", "915"}}},
        {418,
         {{"shop_item_id", "418"},
          {"shop_item_title", "JOLLY"},
          {"shop_item_icon", "2x2_building11.png"},
          {"shop_item_token", "dice_shield.png"},
          {"shop_item_desc", "CHOOSE THE GAME YOU LIKE"},
          {"shop_item_flag", ""},
          {"shop_item_value", "18"},
          {"shop_item_type", "916"}}},
        {419,
         {{"shop_item_id", "419"},
          {"shop_item_title", "SHIELD"},
          {"shop_item_icon", "2x2_building12.png"},
          {"shop_item_token", "dice_shield.png"},
          {"shop_item_desc", "IGNORE MALUS ON NEXT TURN"},
          {"shop_item_flag", ""},
          {"shop_item_value", "19"},
          {"shop_item_type", "916"}}},
        {421,
         {{"shop_item_id", "421"},
          {"shop_item_title", "LOLLIPOP"},
          {"shop_item_icon", "2x2_building14.png"},
          {"shop_item_token", "dice_lollipop.png"},
          {"shop_item_desc", "x2 MOVEMENT ON NEXT TURN"},
          {"shop_item_flag", ""},
          {"shop_item_value", "21"},
          {"shop_item_type", "916"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utils()->getItem(c.id), c.record) << c.id;
    }
}

// Walks through all ids from 100 to 500, so the gaps are checked as well as the items. An id
// counts as an item when its record is not empty.
TEST_F(ItemCatalogTest, EveryIdInTheRangesIsAnItemAndNoOtherIs) {
    for (int id = 100; id <= 500; ++id) {
        // The ranges are inclusive. For example, 132 is an item, 133 to 140 are not, and 141 to
        // 143 are again. A new catalog row outside these ranges has to be added here too.
        const bool item = (id >= 100 && id <= 132) || (id >= 141 && id <= 143) || id == 150 ||
                          (id >= 301 && id <= 305) || (id >= 311 && id <= 313) || (id >= 400 && id <= 408) ||
                          (id >= 418 && id <= 421);
        const ItemRecord record = utils()->getItem(id);
        EXPECT_EQ(!record.empty(), item) << id;
        if (item) {
            // The id inside the record must match the one asked for, which catches a row filed
            // under the wrong number.
            EXPECT_EQ(record.at("shop_item_id"), std::to_string(id));
        }
    }
    // Below 100, ids stand for users. This case stores none, so 5 gives an empty record, while
    // PlayerItemsAreBuiltFromUsers gets an item for the same id.
    EXPECT_TRUE(utils()->getItem(-1).empty());
    EXPECT_TRUE(utils()->getItem(5).empty()) << "no user 5";
    EXPECT_TRUE(utils()->getItem(0).empty());
}

// Checks each character against the art catalog and then for uniqueness. The sets drop repeated
// entries, so two characters sharing a name or a picture would leave fewer than the 32 entries
// that the ids 101 to 132 must give.
TEST_F(ItemCatalogTest, CharactersHaveTheirOwnNamesAndPictures) {
    std::set<std::string> names, portraits, tokens;
    for (int id = 101; id <= 132; ++id) {
        const ItemRecord item = utils()->getItem(id);
        const kq::art::CharacterArt* art = kq::art::character(id);
        // Ends the test here rather than reading through a null pointer below.
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(item.at("shop_item_title"), art->name);
        EXPECT_EQ(item.at("shop_item_icon"), art->portrait);
        EXPECT_EQ(item.at("shop_item_token"), art->token);
        names.insert(item.at("shop_item_title"));
        portraits.insert(item.at("shop_item_icon"));
        tokens.insert(item.at("shop_item_token"));
    }
    EXPECT_EQ(names.size(), 32u);
    EXPECT_EQ(portraits.size(), 32u);
    EXPECT_EQ(tokens.size(), 32u);
}

// Stores users first and then expects an item for each of them. The third value of a user picks
// the pictures: 112 gives char_112.png and 100 gives the plus button, while a value that is
// neither leaves icon and token empty. The other fields are still filled in, so a damaged user
// remains an item.
TEST_F(ItemCatalogTest, PlayerItemsAreBuiltFromUsers) {
    struct Case {
        User user;
        const char* icon;
        const char* token;
    };
    const Case cases[] = {
        {{5, "ANNA", 112, 3, 1}, "char_112.png", "token_face_112.png"},
        {{6, "NOPICK", 100, 0, 0}, "button_plus.png", "button_plus.png"},
        {{7, "ODD", 133, 2, 0}, "", ""},   // not a character: no pictures
        {{8, "BOARD", 301, 0, 0}, "", ""}, // an item, but not a character
        {{9, "SELF", 9, 0, 0}, "", ""},    // damaged: names itself
        {{10, "OTHER", 5, 1, 1}, "", ""},  // damaged: names another user
    };
    // The stored lines come from formatUserLine, so the test depends on the game's own format and
    // does not repeat it.
    for (const auto& c : cases) {
        settings().setString(SettingsKeys::userKey(c.user.id), formatUserLine(c.user));
    }
    // Set to 10, the highest id in the table, although only six users are stored. The ids 1 to 4
    // have no line.
    settings().setInt(SettingsKeys::kNumUsers, 10);
    settings().flush();
    for (const auto& c : cases) {
        // Name, games and wins come straight from the user, and the type is 912 for each of them,
        // the same as for the fixed item 150.
        const ItemRecord expected = {{"shop_item_id", std::to_string(c.user.id)},
                                     {"shop_item_title", c.user.name},
                                     {"shop_item_icon", c.icon},
                                     {"shop_item_token", c.token},
                                     {"shop_item_desc", ""},
                                     {"shop_item_flag", ""},
                                     {"shop_item_games", std::to_string(c.user.games)},
                                     {"shop_item_wins", std::to_string(c.user.wins)},
                                     {"shop_item_type", "912"}};
        EXPECT_EQ(utils()->getItem(c.user.id), expected) << c.user.id;
    }
    // The item follows the user as it changes.
    utils()->getUser(5)->wins = 2;
    // ANNA was stored with one win. Seeing "2" after changing the user in memory shows that the
    // item is not a copy kept from the earlier look-up.
    EXPECT_EQ(utils()->getItem(5).at("shop_item_wins"), "2");
}

// Asks for the same ids before and after the change of language, without purging any cache in
// between. Titles and descriptions must both follow, so a record built in English may not be
// reused after the switch.
TEST_F(ItemCatalogTest, TitlesFollowTheLanguage) {
    EXPECT_EQ(utils()->getItem(311).at("shop_item_title"), "EASY");
    ForceLanguage(kLanguageFrench);
    EXPECT_EQ(utils()->getItem(311).at("shop_item_title"), "FACILE");
    EXPECT_EQ(utils()->getItem(418).at("shop_item_title"), "JOKER");
    EXPECT_EQ(utils()->getItem(418).at("shop_item_desc"), "CHOISIS TON JEU PRÉFÉRÉ");
    EXPECT_EQ(utils()->getItem(100).at("shop_item_title"), "None") << "a plain title, not a text key";
}
