/*
 * Turns a finished board map into TMX text by streaming it in document order: map header,
 * tilesets, then the layers. Each tileset and layer is written by its own helper into one shared
 * string stream, so the order of the calls is the order in the document.
 */
#include "TmxWriter.hpp"

#include <sstream>

namespace boardgen {

namespace bt = assetgen::boards;

namespace {

void writeTileset(std::ostringstream& out, const bt::TilesetInfo& t, bool pathProperties) {
    out << " <tileset firstgid=\"" << t.firstGid << "\" name=\"" << t.name << "\" tilewidth=\"" << t.tileWidth
        << "\" tileheight=\"" << t.tileHeight << "\" tilecount=\"" << t.tileCount << "\" columns=\""
        << t.columns << "\">\n";
    out << "  <image source=\"" << t.file << "\" width=\"" << t.imageWidth() << "\" height=\""
        << t.imageHeight() << "\"/>\n";
    if (pathProperties) {
        // Tile ids count from the tileset's own start, unlike gids. Each slab is listed twice,
        // plain and lit: a gid of firstGid + 4 gives ids 4 and 4 + kLitOffset, both with the same
        // direction.
        for (int lit = 0; lit <= 1; ++lit) {
            for (const auto& p : bt::kPathTiles) {
                out << "  <tile id=\"" << p.gid - t.firstGid + lit * bt::kLitOffset
                    << "\">\n   <properties>\n    <property name=\"dir\" type=\"int\" value=\"" << p.dir
                    << "\"/>\n   </properties>\n  </tile>\n";
            }
        }
    }
    out << " </tileset>\n";
}

void writeLayer(std::ostringstream& out, int id, const char* name, const LayerGrid& layer) {
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << layer.width << "\" height=\""
        << layer.height << "\">\n  <data encoding=\"csv\">\n";
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            out << layer.at({x, y});
            // A comma follows every value but the very last, even at a row's end: two rows of two
            // read "1,2," and "3,4".
            if (x + 1 < layer.width || y + 1 < layer.height) {
                out << ',';
            }
        }
        out << '\n';
    }
    out << "</data>\n </layer>\n";
}

} // namespace

std::string writeTmx(const BoardMap& map, const bt::BoardTheme& theme) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // nextlayerid is one above the highest layer id written below, so a fifth layer means raising
    // it.
    out << "<map version=\"1.10\" orientation=\"staggered\" renderorder=\"right-down\" width=\""
        << map.base.width << "\" height=\"" << map.base.height << "\" tilewidth=\"" << bt::kTileWidth
        << "\" tileheight=\"" << bt::kTileHeight
        << "\" infinite=\"0\" staggeraxis=\"y\" staggerindex=\"odd\" nextlayerid=\"5\""
        << " nextobjectid=\"1\">\n";
    const auto tilesets = bt::tilesetsOf(theme);
    for (const auto& t : tilesets) {
        writeTileset(out, t, t.firstGid == bt::kPathFirstGid);
    }
    // Later layers are drawn over earlier ones, and the preview tool looks up "Base" and "Numbers"
    // by name.
    writeLayer(out, 1, "Ground", map.ground);
    writeLayer(out, 2, "Base", map.base);
    writeLayer(out, 3, "Buildings", map.buildings);
    writeLayer(out, 4, "Numbers", map.numbers);
    out << "</map>\n";
    return out.str();
}

} // namespace boardgen
