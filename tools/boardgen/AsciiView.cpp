/*
 * Draws a finished board as text by looking at each tile in the number, path and building layers
 * and picking one two-character mark for it. The number layer wins over the path layer and the
 * path layer over the buildings, so a barrier on a side path shows as a barrier. The GIDs come
 * from the map; the layout gives the size and tells side paths from the main one.
 */
#include "AsciiView.hpp"

#include "assetgen/boards/BoardTiles.hpp"

#include <cstdio>

namespace boardgen {

namespace bt = assetgen::boards;

std::string asciiView(const BoardLayout& layout, const BoardMap& map) {
    std::string out;
    char code[16];
    for (int y = 0; y < layout.height; ++y) {
        std::snprintf(code, sizeof code, "%2d", y);
        out += code;
        // A tile takes four characters with its gap, so the two extra spaces on odd rows are half
        // a tile.
        out += (y & 1) ? "   " : " ";
        for (int x = 0; x < layout.width; ++x) {
            const TileCoord t{x, y};
            const uint32_t number = map.numbers.at(t);
            const uint32_t building = map.buildings.at(t);
            std::string c = "  ";
            if (number == bt::kStartGid) {
                c = "ST";
            } else if (number == bt::kFinishGid) {
                c = "FI";
            } else if (number == bt::kBarrierSlashGid || number == bt::kBarrierBackslashGid) {
                c = "XX";
            } else if (number > bt::kNumberGidBase) {
                // GID kNumberGidBase + 7 becomes "07".
                std::snprintf(code, sizeof code, "%02u", number - bt::kNumberGidBase);
                c = code;
            } else if (map.base.at(t) != 0) {
                c = "..";
                for (const SidePath& side : layout.sides) {
                    for (const Cell& s : side.cells) {
                        if (tileOf(s) == t) {
                            c = "ss";
                        }
                    }
                }
            } else if (building == bt::kBuildingFirstGid + bt::kFinishKind) {
                c = "FB";
            } else if (building >= bt::kBuildingFirstGid && building < bt::kSceneryFirstGid) {
                c = "HH";
            } else if (building >= bt::kSceneryFirstGid) {
                c = bt::isTallScenery(static_cast<bt::Scenery>(building - bt::kSceneryFirstGid)) ? "^^"
                                                                                                 : ",,";
            }
            out += c;
            out += "  ";
        }
        out += '\n';
    }
    return out;
}

} // namespace boardgen
