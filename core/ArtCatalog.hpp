#pragma once
// The frame names of the cast and of the minigames' own pictures, and the characters' display
// names. The picture generator draws exactly these frames and the game asks for exactly these,
// so the two can never drift apart. Header only: constexpr tables of string literals.
#include <array>
#include <cstdio>
#include <string>

namespace kq::art {

// One of the 32 characters a player can pick (catalog items 101 to 132).
struct CharacterArt {
    int id;               // catalog item id
    const char* name;     // display name ("shop_item_title")
    const char* portrait; // card picture ("shop_item_icon")
    const char* token;    // face on the player token ("shop_item_token")
};

inline constexpr int kFirstCharacterId = 101;
inline constexpr int kCharacterCount = 32;

// Ordered by id. The ready-made family uses 113 (brother), 112 (mum), 106 (sister) and 127 (dad);
// 115 is also the single player "YOU".
inline constexpr std::array<CharacterArt, kCharacterCount> kCharacters = {{
    {101, "LUMA", "char_101.png", "token_face_101.png"},
    {102, "GUS", "char_102.png", "token_face_102.png"},
    {103, "BIX", "char_103.png", "token_face_103.png"},
    {104, "NIA", "char_104.png", "token_face_104.png"},
    {105, "OLLO", "char_105.png", "token_face_105.png"},
    {106, "POPPY", "char_106.png", "token_face_106.png"},
    {107, "KOFI", "char_107.png", "token_face_107.png"},
    {108, "MABEL", "char_108.png", "token_face_108.png"},
    {109, "ZED", "char_109.png", "token_face_109.png"},
    {110, "RAVI", "char_110.png", "token_face_110.png"},
    {111, "YUKI", "char_111.png", "token_face_111.png"},
    {112, "ROSA", "char_112.png", "token_face_112.png"},
    {113, "THEO", "char_113.png", "token_face_113.png"},
    {114, "BLIM", "char_114.png", "token_face_114.png"},
    {115, "SAM", "char_115.png", "token_face_115.png"},
    {116, "AMARA", "char_116.png", "token_face_116.png"},
    {117, "KETTLE", "char_117.png", "token_face_117.png"},
    {118, "LEO", "char_118.png", "token_face_118.png"},
    {119, "QUOG", "char_119.png", "token_face_119.png"},
    {120, "HANA", "char_120.png", "token_face_120.png"},
    {121, "OMAR", "char_121.png", "token_face_121.png"},
    {122, "DOT", "char_122.png", "token_face_122.png"},
    {123, "IVY", "char_123.png", "token_face_123.png"},
    {124, "NUBS", "char_124.png", "token_face_124.png"},
    {125, "MARCO", "char_125.png", "token_face_125.png"},
    {126, "BISCUIT", "char_126.png", "token_face_126.png"},
    {127, "BRUNO", "char_127.png", "token_face_127.png"},
    {128, "ORBI", "char_128.png", "token_face_128.png"},
    {129, "LOLA", "char_129.png", "token_face_129.png"},
    {130, "VIVI", "char_130.png", "token_face_130.png"},
    {131, "TOMO", "char_131.png", "token_face_131.png"},
    {132, "CLOVER", "char_132.png", "token_face_132.png"},
}};

// The character of a catalog id, or nullptr for an id outside 101..132.
constexpr const CharacterArt* character(int id) {
    if (id < kFirstCharacterId || id >= kFirstCharacterId + kCharacterCount) {
        return nullptr;
    }
    return &kCharacters[static_cast<size_t>(id - kFirstCharacterId)];
}

// The characters of the three computer players (catalog items 141 easy, 142 medium, 143 hard): a
// robot pup, a space pet and a robot, drawn in the cast's style. The names are the English texts of
// their language keys (core/Computers.hpp).
inline constexpr std::array<CharacterArt, 3> kComputerCharacters = {{
    {141, "PIP", "char_141.png", "token_face_141.png"},
    {142, "ZORB", "char_142.png", "token_face_142.png"},
    {143, "VOLTA", "char_143.png", "token_face_143.png"},
}};

// The computer character of a catalog id, or nullptr for an id outside 141..143.
constexpr const CharacterArt* computerCharacter(int id) {
    for (const CharacterArt& c : kComputerCharacters) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// The single player's character: its portrait and token also serve item 150.
inline constexpr int kSinglePlayerCharacterId = 115;

// Memory: fifteen small-card pictures in their fixed order (entry 0, 13 and 14 are never dealt).
inline constexpr std::array<const char*, 15> kMemoryPictures = {
    "memory_00.png", "memory_01.png", "memory_02.png", "memory_03.png", "memory_04.png",
    "memory_05.png", "memory_06.png", "memory_07.png", "memory_08.png", "memory_09.png",
    "memory_10.png", "memory_11.png", "memory_12.png", "memory_13.png", "memory_14.png",
};

// Sequence: seven big-card pictures (difficulty 1 uses the first five, 2 the first six).
inline constexpr std::array<const char*, 7> kSequencePictures = {
    "sequence_0.png", "sequence_1.png", "sequence_2.png", "sequence_3.png",
    "sequence_4.png", "sequence_5.png", "sequence_6.png",
};

// Numbers: five characters drawn up to eight times on a card (difficulty 1 uses three).
inline constexpr std::array<const char*, 5> kNumbersPictures = {
    "numbers_0.png", "numbers_1.png", "numbers_2.png", "numbers_3.png", "numbers_4.png",
};

// Holes: ten common pictures, then the pair for difficulty 2, then the pair for difficulty 3.
inline constexpr std::array<const char*, 14> kHolesPictures = {
    "holes_00.png", "holes_01.png", "holes_02.png", "holes_03.png", "holes_04.png",
    "holes_05.png", "holes_06.png", "holes_07.png", "holes_08.png", "holes_09.png",
    "holes_10.png", "holes_11.png", "holes_12.png", "holes_13.png",
};
inline constexpr int kHolesCommon = 10;
// A new hole scales its character sprite to this picture once; every Holes picture has its width.
inline constexpr const char* kHolesPlaceholder = kHolesPictures[0];

// In & Out: the three Glimmerjet Girls and the villain (small cards).
inline constexpr std::array<const char*, 3> kInoutHeroines = {
    "inout_heroine_1.png",
    "inout_heroine_2.png",
    "inout_heroine_3.png",
};
inline constexpr const char* kInoutVillain = "inout_villain.png";

// Where Is: the two stowaways and the police officer (small cards).
inline constexpr const char* kWhereisMungo = "whereis_mungo.png";
inline constexpr const char* kWhereisTibbs = "whereis_tibbs.png";
inline constexpr const char* kWhereisPolice = "whereis_police.png";

// Who Is: twelve big-card pictures of twelve different grown-ups. One character in two poses would
// make a "wrong" card show someone who did cross the stage, so each picture is its own character:
// kWhoisCharacters holds the catalog id of the character each picture shows.
inline constexpr std::array<const char*, 12> kWhoisPictures = {
    "whois_00.png", "whois_01.png", "whois_02.png", "whois_03.png", "whois_04.png", "whois_05.png",
    "whois_06.png", "whois_07.png", "whois_08.png", "whois_09.png", "whois_10.png", "whois_11.png",
};
inline constexpr std::array<int, 12> kWhoisCharacters = {102, 108, 129, 118, 107, 121,
                                                         116, 127, 112, 120, 104, 125};

// Disappearing: Pimbo's tile picture.
inline constexpr const char* kPimbo = "pimbo.png";

// Basket: the shooters' throwing animations, frames numbered 1 to kBasketFrames ("%02d").
inline constexpr const char* kBasketLeftFrames = "shooter_blue_%02d.png"; // left shooter, blue ball
inline constexpr const char* kBasketRightFrames = "shooter_red_%02d.png"; // right shooter, red ball
inline constexpr int kBasketFrames = 50;

// The frame name of a shooter animation frame (number 1 .. kBasketFrames).
inline std::string basketFrame(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// Tile and result dialogs: one character picture and one show logo per minigame index (0 In & Out,
// 1 Holes, 2 Memory, 3 Basket, 4 Sequence, 5 Numbers, 6 Who Is, 7 Where Is, 8 Disappearing). The
// logos are emblems without words: the dialogs' labels carry the localized show titles.
inline constexpr std::array<const char*, 9> kMinigameCharacters = {
    "minigame_char_0.png", "minigame_char_1.png", "minigame_char_2.png",
    "minigame_char_3.png", "minigame_char_4.png", "minigame_char_5.png",
    "minigame_char_6.png", "minigame_char_7.png", "minigame_char_8.png",
};
inline constexpr std::array<const char*, 9> kMinigameLogos = {
    "minigame_logo_0.png", "minigame_logo_1.png", "minigame_logo_2.png",
    "minigame_logo_3.png", "minigame_logo_4.png", "minigame_logo_5.png",
    "minigame_logo_6.png", "minigame_logo_7.png", "minigame_logo_8.png",
};

// Tutorial bubbles, in the order the menus show them: welcome (character on the left), create a
// player (right), multi player (left), single player (left), the users list's add button (right).
// Each figure faces its bubble.
inline constexpr std::array<const char*, 5> kTutorialCharacters = {
    "tutorial_1.png", "tutorial_2.png", "tutorial_3.png", "tutorial_4.png", "tutorial_5.png",
};

} // namespace kq::art
