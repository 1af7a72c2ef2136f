#pragma once
// The tile catalog shared by the board maps (written by boardgen) and their tilesets (drawn by the
// boards family): which GID shows what, the tileset files and sizes, and the five planet themes.
//
// Every map carries five tilesets, in this order of first GID:
//   GID   1..63   "<theme>_path.png"     64 × 32  path slabs: 1..31 normal, the same + 32 lit
//   GID  97..176  "board_marks.png"      64 × 64  97/98 barriers, 99 start, 100 finish, 128 + n number n
//   GID 257..320  "board_buildings.png"  64 × 80  building of kind k at 257 + k, second frame 289 + k
//   GID 321..336  "<theme>_scenery.png"  64 × 64  rocks, crystals, plants (tall things on "Buildings")
//   GID 401..412  "<theme>_ground.png"   64 × 32  the planet's ground ("Ground", under everything)
#include <array>
#include <cstdint>
#include <string>

namespace assetgen::boards {

// The four neighbours of a tile, as the bits of the "dir" property name them.
enum Dir : int { DownRight = 1, DownLeft = 2, UpLeft = 4, UpRight = 8 };

// The opposite direction of one direction bit.
constexpr int opposite(int dir) {
    return dir == DownRight ? UpLeft : dir == UpLeft ? DownRight : dir == DownLeft ? UpRight : DownLeft;
}

// Map grid: staggered rows, odd rows shifted right by half a tile.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

// One path slab: the picture joins the neighbours in `mask`; `dir` is the two directions the main
// path leaves in (junctions show a side path the value does not name; ends continue straight).
struct PathTile {
    int gid;
    int mask;
    int dir;
};

// Every connection pattern with every choice of main directions, so any path can be drawn.
constexpr std::array<PathTile, 28> kPathTiles = {{
    {1, 1, 5},   {2, 2, 10},   {3, 3, 3},    {4, 4, 5},    {5, 5, 5},    {6, 6, 6},    {7, 7, 5},
    {8, 8, 10},  {9, 9, 9},    {10, 10, 10}, {11, 11, 10}, {12, 12, 12}, {13, 13, 5},  {14, 14, 10},
    {15, 15, 5}, {16, 7, 3},   {17, 7, 6},   {18, 11, 3},  {19, 11, 9},  {20, 13, 9},  {21, 13, 12},
    {22, 14, 6}, {23, 14, 12}, {24, 15, 3},  {25, 15, 6},  {26, 15, 9},  {27, 15, 10}, {28, 15, 12},
}};

constexpr int kPathFirstGid = 1;
constexpr int kPathTileCount = 64; // 32 normal slots (31 usable) and their 32 lit twins
constexpr int kPathColumns = 8;
constexpr int kLitOffset = 32;

// The normal GID of the slab joining `mask` whose main directions are `dir`; 0 when there is none.
int pathGid(int mask, int dir);
// The slab a normal or lit GID shows; nullptr for any other GID.
const PathTile* pathTileOf(int gid);

constexpr int kMarksFirstGid = 97;
constexpr int kMarksTileCount = 80;
constexpr int kMarksColumns = 16;
constexpr int kMarksTileHeight = 64;
constexpr int kBarrierSlashGid = 97;     // gate across a path running "/" (up-right)
constexpr int kBarrierBackslashGid = 98; // gate across a path running "\" (down-right)
constexpr int kStartGid = 99;
constexpr int kFinishGid = 100;
constexpr int kNumberGidBase = 128; // GID 128 + n shows the number n
constexpr int kMaxNumber = 48;      // the per-tile tables of the board hold 50 entries

constexpr int kBuildingFirstGid = 257;
constexpr int kBuildingTileCount = 64;
constexpr int kBuildingColumns = 16;
constexpr int kBuildingTileHeight = 80;
constexpr int kSecondFrameOffset = 32;
constexpr int kFinishKind = 17;
// The building kinds that have pictures: nine minigames, the finish and the four bonus tiles.
constexpr std::array<int, 14> kBuildingKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21};
// True for the kinds a placeholder may carry (the board replaces them at set-up).
constexpr bool isPlaceholderKind(int kind) {
    return (kind >= 0 && kind <= 8) || (kind >= 18 && kind <= 21);
}

// Scenery: the same sixteen slots on every planet, drawn in the planet's own style.
enum class Scenery : int {
    Pebbles,
    Stones,
    FlatRock,
    Boulder,
    BigBoulder,
    Spire,
    Crystal,
    CrystalCluster,
    TallCrystal,
    Sprout,
    Plant,
    TallPlant,
    Bush,
    Mound,
    Landmark,
    Beacon,
};
constexpr int kSceneryCount = 16;
constexpr int kSceneryFirstGid = 321;
constexpr int kSceneryColumns = 8;
constexpr int kSceneryTileHeight = 64;
// True when the scenery rises above its own cell (it then must not stand in front of the path).
constexpr bool isTallScenery(Scenery s) {
    return s != Scenery::Pebbles && s != Scenery::Stones && s != Scenery::FlatRock && s != Scenery::Sprout &&
           s != Scenery::Mound;
}

// Ground: four plain tones (darkest first) and eight detail variants of the same planet ground.
enum class Ground : int {
    Tone0,
    Tone1,
    Tone2,
    Tone3,
    Speckles,
    Dust,
    Cracks,
    Ripples,
    SmallCrater,
    Crater,
    Pits,
    Streak,
};
constexpr int kGroundCount = 12;
constexpr int kGroundFirstGid = 401;
constexpr int kGroundColumns = 4;

// One planet board: its number, title, theme key (the tileset file prefix) and colour.
struct BoardTheme {
    int board;
    const char* title;
    const char* key;
    uint32_t colour; // 0xRRGGBB
};

constexpr std::array<BoardTheme, 5> kThemes = {{
    {1, "MARS", "mars", 0xE07A4F},
    {2, "SATURN", "saturn", 0xE9C46A},
    {3, "JUPITER", "jupiter", 0xD4A373},
    {4, "PLUTO", "pluto", 0xA8DADC},
    {5, "VENUS", "venus", 0xF4A6C1},
}};

// The theme whose key is `key`; nullptr when there is none.
const BoardTheme* themeByKey(const std::string& key);

// Tileset picture files (the .tmx files name them exactly so).
std::string pathTilesetFile(const BoardTheme& theme);
std::string sceneryTilesetFile(const BoardTheme& theme);
std::string groundTilesetFile(const BoardTheme& theme);
constexpr const char* kMarksTilesetFile = "board_marks.png";
constexpr const char* kBuildingTilesetFile = "board_buildings.png";

// One tileset of a board map: a grid picture of equal tiles, `columns` across.
struct TilesetInfo {
    std::string name;
    std::string file;
    int firstGid;
    int tileWidth;
    int tileHeight;
    int tileCount;
    int columns;
    int imageWidth() const { return columns * tileWidth; }
    int imageHeight() const { return (tileCount + columns - 1) / columns * tileHeight; }
};

// The five tilesets of a board of this theme, in the order of their first GID.
std::array<TilesetInfo, 5> tilesetsOf(const BoardTheme& theme);

} // namespace assetgen::boards
