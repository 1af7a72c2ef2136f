/*
 * Looks up entries in the fixed tables of the board tile catalog and assembles the tileset list of
 * a themed board. The lookups are linear scans that return 0 or nullptr when nothing matches, so
 * callers must check the result. The pointers lead into the constant tables and are not to be
 * freed.
 */
#include "BoardTiles.hpp"

namespace assetgen::boards {

int pathGid(int mask, int dir) {
    for (const auto& t : kPathTiles) {
        if (t.mask == mask && t.dir == dir) {
            return t.gid;
        }
    }
    return 0;
}

const PathTile* pathTileOf(int gid) {
    // A lit GID is folded onto its normal twin first: 48 becomes 16, the slab with mask 7 and dir
    // 3. GID 32 is not above the offset, stays 32 and matches no slab.
    const int normal = gid > kLitOffset ? gid - kLitOffset : gid;
    for (const auto& t : kPathTiles) {
        if (t.gid == normal) {
            return &t;
        }
    }
    return nullptr;
}

const BoardTheme* themeByKey(const std::string& key) {
    for (const auto& t : kThemes) {
        if (key == t.key) {
            return &t;
        }
    }
    return nullptr;
}

std::string pathTilesetFile(const BoardTheme& theme) {
    return std::string(theme.key) + "_path.png";
}
std::string sceneryTilesetFile(const BoardTheme& theme) {
    return std::string(theme.key) + "_scenery.png";
}
std::string groundTilesetFile(const BoardTheme& theme) {
    return std::string(theme.key) + "_ground.png";
}

std::array<TilesetInfo, 5> tilesetsOf(const BoardTheme& theme) {
    const std::string key = theme.key;
    // The three themed entries take their name and file from the key, the other two are the same
    // on every board.
    return {{
        {key + "_path", pathTilesetFile(theme), kPathFirstGid, kTileWidth, kTileHeight, kPathTileCount,
         kPathColumns},
        {"board_marks", kMarksTilesetFile, kMarksFirstGid, kTileWidth, kMarksTileHeight, kMarksTileCount,
         kMarksColumns},
        {"board_buildings", kBuildingTilesetFile, kBuildingFirstGid, kTileWidth, kBuildingTileHeight,
         kBuildingTileCount, kBuildingColumns},
        {key + "_scenery", sceneryTilesetFile(theme), kSceneryFirstGid, kTileWidth, kSceneryTileHeight,
         kSceneryCount, kSceneryColumns},
        {key + "_ground", groundTilesetFile(theme), kGroundFirstGid, kTileWidth, kTileHeight, kGroundCount,
         kGroundColumns},
    }};
}

} // namespace assetgen::boards
