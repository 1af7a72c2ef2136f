#pragma once
#include "engine/base/Types.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// TMX tile maps as written by the usual tile editors: orthogonal and staggered maps, tilesets with
// tile properties, layers stored as CSV, XML tiles or base64 (raw, zlib, gzip).
//
// Map space: origin at the bottom left of the map's bounding box, y up, in pixels of the map. Row 0
// of a layer is the top row of the file. For a staggered map (axis y, odd rows shifted right by half
// a tile) the map is (width × tileWidth + tileWidth/2) × ((height + 1) × tileHeight / 2) pixels and
// tilePosition(x, y) = (x × tileWidth + (y odd ? tileWidth/2 : 0), (height − 1 − y) × tileHeight / 2),
// the bottom-left corner of the tile's diamond cell. A tile picture taller than tileHeight is drawn
// bottom-aligned at that position, so it rises above its cell.

// A property value, typed by the <property type=...> attribute: int (also "object"), float,
// bool, string (also "color", "file" and no type).
using TmxProperty = std::variant<int, double, bool, std::string>;
// Properties by name.
using TmxProperties = std::map<std::string, TmxProperty>;

// A rectangle in a tileset picture, in image pixels with the origin at the top left, y down.
struct TmxImageRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const TmxImageRect&) const = default;
};

// One tileset: a picture cut into a grid of tiles, numbered row by row from firstGid.
struct TmxTileset {
    int firstGid = 1;
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0, columns = 0;
    std::string image; // image path as written in the file
    int imageWidth = 0, imageHeight = 0;
    std::map<int, TmxProperties> tileProperties; // by local tile id (gid - firstGid)
    int margin = 0, spacing = 0;                 // pixels around the grid and between tiles

    // Where the tile with this local id sits in the picture; empty when the id is outside the tileset.
    TmxImageRect tileRect(int localId) const;
};

// One tile layer: width × height global tile ids.
struct TmxLayer {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> gids; // row-major, raw (flip bits kept)

    // The tile id at (x, y) with the flip bits masked off; 0 outside the layer.
    uint32_t gidAt(int x, int y) const;
    // Stores a tile id at (x, y) as given (0 removes the tile); ignored outside the layer.
    void setGid(int x, int y, uint32_t gid);
};

enum class TmxOrientation { Orthogonal, Staggered };

// A whole map: geometry, tilesets (ascending firstGid) and tile layers in file order.
struct TmxMap {
    TmxOrientation orientation = TmxOrientation::Orthogonal;
    bool staggerAxisY = true;    // staggered maps only
    bool staggerIndexOdd = true; // staggered maps only
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;

    // The first layer with this name, or nullptr.
    const TmxLayer* layer(std::string_view name) const;
    // The first layer with this name, or nullptr.
    TmxLayer* layer(std::string_view name);
    // The tileset holding this gid (flip bits ignored); nullptr for 0 or an unknown gid.
    const TmxTileset* tilesetFor(uint32_t gid) const;
    // The properties of this gid's tile (flip bits ignored); empty when the tile has none.
    TmxProperties propertiesOf(uint32_t gid) const;
    // Map-space position of the bottom-left corner of tile (x, y)'s cell (see the top of this file).
    Vec2 tilePosition(int x, int y) const;
    // The map's bounding box in map pixels.
    Size pixelSize() const;
};

// The flip and rotation flags a tile editor stores in the top bits of a gid.
inline constexpr uint32_t kTmxGidFlagsMask = 0xF0000000u;

// Reads a map from TMX text; nothing (and the reason in *error) for malformed, truncated or
// unsupported input. Never throws. External tilesets (.tsx) need loadTmx.
std::optional<TmxMap> parseTmx(std::string_view xml, std::string* error = nullptr);
// Loads a map through engine::FileSystem, with external tilesets beside it. A missing file is noted
// in Diagnostics (kind Map); a malformed one logs an error line the first time it is loaded. Never throws.
std::optional<TmxMap> loadTmx(std::string_view fileName);

} // namespace engine
