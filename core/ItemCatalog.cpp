// Utils::getItem: the fixed items of the game and the player items built from the user store.
#include "core/ArtCatalog.hpp"
#include "core/Computers.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"

#include <string>

namespace {

// The shop_item_type of each kind. Utils::getItem compares a record's type with kTypeCharacter to
// decide whether it may lend its pictures, so player items must keep a different type.
constexpr const char kTypeCharacter[] = "911";
constexpr const char kTypePlayer[] = "912";
constexpr const char kTypeBoard[] = "913";
constexpr const char kTypeDifficulty[] = "914";
constexpr const char kTypeMinigame[] = "915";
constexpr const char kTypeBonus[] = "916";

// Lies outside 101 to 132, so kq::art::character does not know it and fixedItem builds its record
// by hand.
constexpr int kNoneCharacterId = 100;
constexpr int kSinglePlayerId = 150;

// A language key with the text passed along as its fallback; text() turns the pair into a string.
struct Localized {
    const char* key;
    const char* fallback;
};

struct BoardRow {
    int id;
    Localized title;
    const char* icon;
    const char* tiles;
};
constexpr BoardRow kBoards[] = {
    {301, {"0151", "MARS"}, "board1.png", "42"},    {302, {"0152", "SATURN"}, "board2.png", "40"},
    {303, {"0153", "JUPITER"}, "board3.png", "44"}, {304, {"0154", "PLUTO"}, "board4.png", "24"},
    {305, {"0155", "VENUS"}, "board5.png", "33"},
};

struct ValueRow {
    int id;
    Localized title;
    const char* icon;
    const char* value;
};
// Each value is the id less 310, giving 1 to 3, the same numbers as computers::Strength.
constexpr ValueRow kDifficulties[] = {
    {311, {"0141", "EASY"}, "2x2_building01.png", "1"},
    {312, {"0142", "MEDIUM"}, "2x2_building01.png", "2"},
    {313, {"0143", "HARD"}, "2x2_building01.png", "3"},
};
// Each value is the id less 400 and equals the minigame index that orders kMinigameCharacters and
// kMinigameLogos: 403, BASKET, gives 3. A new row must keep to that order.
constexpr ValueRow kMinigames[] = {
    {400, {"0301", "IN & OUT"}, "2x2_building01.png", "0"},
    {401, {"0302", "HOLES"}, "2x2_building02.png", "1"},
    {402, {"0303", "MEMORY"}, "2x2_building03.png", "2"},
    {403, {"0304", "BASKET"}, "2x2_building04.png", "3"},
    {404, {"0305", "SEQUENCE"}, "2x2_building05.png", "4"},
    {405, {"0306", "NUMBERS"}, "2x2_building06.png", "5"},
    {406, {"0307", "WHO IS?"}, "2x2_building07.png", "6"},
    {407, {"0308", "WHERE IS?"}, "2x2_building08.png", "7"},
    {408, {"0309", "DISAPPEARING"}, "2x2_building23.png", "8"},
};

struct BonusRow {
    int id;
    Localized title;
    Localized desc;
    const char* icon;
    const char* token;
    const char* value;
};
// Here too the value is the id less 400: 418 gives 18, clear of the minigames' 0 to 8.
constexpr BonusRow kBonuses[] = {
    {418,
     {"0401", "JOLLY"},
     {"0451", "CHOOSE THE GAME YOU LIKE"},
     "2x2_building11.png",
     "dice_shield.png",
     "18"},
    {419,
     {"0402", "SHIELD"},
     {"0452", "IGNORE MALUS ON NEXT TURN"},
     "2x2_building12.png",
     "dice_shield.png",
     "19"},
    {420, {"0403", "TV"}, {"0453", "STOP FOR ONE TURN"}, "2x2_building13.png", "dice_tv.png", "20"},
    {421,
     {"0404", "LOLLIPOP"},
     {"0454", "x2 MOVEMENT ON NEXT TURN"},
     "2x2_building14.png",
     "dice_lollipop.png",
     "21"},
};

// N is deduced from the array, so a table can grow without a count to update. The result points
// into a constant table and stays valid; an unknown id gives nullptr.
template <typename Row, size_t N> const Row* findRow(const Row (&rows)[N], int id) {
    for (const Row& row : rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

std::string text(Localized l) {
    return LocalizedString(l.key, l.fallback);
}

// The keys every item has; the others depend on its kind.
ItemRecord baseRecord(int id, std::string title, std::string icon, const char* type) {
    return {{"shop_item_id", std::to_string(id)},
            {"shop_item_title", std::move(title)},
            {"shop_item_icon", std::move(icon)},
            {"shop_item_flag", ""},
            {"shop_item_type", type}};
}

ItemRecord characterRecord(int id, std::string title, std::string icon, std::string token) {
    ItemRecord item = baseRecord(id, std::move(title), std::move(icon), kTypeCharacter);
    item["shop_item_token"] = std::move(token);
    item["shop_item_desc"] = "";
    return item;
}

// Tries each kind in turn; the id ranges do not overlap, so the order of the tests does not change
// the result. An id of no kind, such as 200, gives an empty record. The keys differ by kind:
// difficulties and minigames have no token or description, and boards add a tile count.
ItemRecord fixedItem(int id) {
    if (id == kNoneCharacterId) {
        return characterRecord(id, "None", "button_plus.png", "button_plus.png");
    }
    if (const kq::art::CharacterArt* art = kq::art::character(id)) {
        return characterRecord(id, art->name, art->portrait, art->token);
    }
    if (const kq::art::CharacterArt* art = kq::art::computerCharacter(id)) {
        // The profile is used without a null check, so each id in kComputerCharacters needs a row
        // in kProfiles; both hold 141 to 143.
        const computers::Profile* profile = computers::profileOfCharacter(id);
        return characterRecord(id, LocalizedString(profile->nameKey, profile->name), art->portrait,
                               art->token);
    }
    if (id == kSinglePlayerId) {
        // Item 150 borrows the pictures of character 115 but has the player type, with both counts
        // fixed at 0 because it is not built from a stored user.
        const kq::art::CharacterArt* art = kq::art::character(kq::art::kSinglePlayerCharacterId);
        ItemRecord item = baseRecord(id, "YOU", art->portrait, kTypePlayer);
        item["shop_item_token"] = art->token;
        item["shop_item_desc"] = "";
        item["shop_item_games"] = "0";
        item["shop_item_wins"] = "0";
        return item;
    }
    if (const BoardRow* row = findRow(kBoards, id)) {
        ItemRecord item = baseRecord(id, text(row->title), row->icon, kTypeBoard);
        item["shop_item_desc"] = "";
        item["shop_item_tiles"] = row->tiles;
        return item;
    }
    if (const ValueRow* row = findRow(kDifficulties, id)) {
        ItemRecord item = baseRecord(id, text(row->title), row->icon, kTypeDifficulty);
        item["shop_item_value"] = row->value;
        return item;
    }
    if (const ValueRow* row = findRow(kMinigames, id)) {
        ItemRecord item = baseRecord(id, text(row->title), row->icon, kTypeMinigame);
        item["shop_item_value"] = row->value;
        return item;
    }
    if (const BonusRow* row = findRow(kBonuses, id)) {
        ItemRecord item = baseRecord(id, text(row->title), row->icon, kTypeBonus);
        item["shop_item_token"] = row->token;
        item["shop_item_desc"] = text(row->desc);
        item["shop_item_value"] = row->value;
        return item;
    }
    return {};
}

} // namespace

// Ids above 99 are fixed items and the rest are looked up as stored users, so a user must have an
// id below 100 to be found here.
ItemRecord Utils::getItem(int id) {
    if (id > 99) {
        return fixedItem(id);
    }
    const User* user = getUser(id);
    if (!user) {
        return {};
    }
    const User player = *user;
    // Only a character item lends its pictures. A user id in the character field (damaged data) is
    // a player item, so it is never looked up: a user naming itself would otherwise recurse forever.
    const ItemRecord character = player.character > 99 ? fixedItem(player.character) : ItemRecord{};
    // The empty test must come first, because at() fails on a missing key. Character 100 passes
    // and lends button_plus.png; 150 is a player item and 301 a board, so a user holding either
    // gets empty picture names.
    const bool isCharacter = !character.empty() && character.at("shop_item_type") == kTypeCharacter;
    auto field = [&](const char* key) { return isCharacter ? character.at(key) : std::string(); };
    ItemRecord item = baseRecord(id, player.name, field("shop_item_icon"), kTypePlayer);
    item["shop_item_token"] = field("shop_item_token");
    item["shop_item_desc"] = "";
    item["shop_item_games"] = std::to_string(player.games);
    item["shop_item_wins"] = std::to_string(player.wins);
    // A computer is shown by its character's name in the current language, and its card says what
    // it is and how strong.
    if (const computers::Profile* profile = computers::profileOfCharacter(player.character)) {
        // Replaces the stored name that baseRecord was given. Character 142 yields the text of key
        // 0132, with ZORB as fallback, and level 2; a person's item has no shop_item_computer key
        // at all.
        item["shop_item_title"] = field("shop_item_title");
        item["shop_item_computer"] = std::to_string(computers::level(profile->strength));
    }
    return item;
}
