/*
 * Turns TMX map XML into a TmxMap and answers questions about the result, such as which tileset
 * owns a gid or where a cell is drawn. parseTmx and loadTmx share parseWith, which runs parseMap
 * and converts a thrown failure into an empty result plus a message; they differ in how external
 * tilesets are read. parseMap reads the map attributes, then the tilesets, which it sorts by
 * firstGid because tilesetFor searches them backwards, then the layers, whose cells all draw on
 * one budget. Layers keep their gids row by row with the flag bits still set, so the lookups mask
 * those bits out first.
 */
#include "engine/services/TmxMap.hpp"

#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <utility>
#include <zlib.h>

namespace engine {
namespace {

// Limits that keep a hostile or broken file from taking the memory: a layer holds at most this many
// cells, and so do all layers of a map together (the boards use a few thousand).
constexpr long long kMaxCells = 1LL << 22;
// Two sides of 65536 multiply to 2^32, which no int holds, so cell counts are computed in long
// long before they are compared with the budget.
constexpr int kMaxDimension = 1 << 16;
// Also bounds margin and spacing, so a sum such as tile size + spacing stays at or below 32768.
constexpr int kMaxTileSize = 1 << 14;

// Reads the contents of an external tileset by its source attribute; nothing when it cannot be read.
using TilesetReader = std::function<std::optional<std::string>(const std::string& source)>;

// A parse failure carries its reason up to the caller; the reader never lets it escape.
struct TmxError {
    std::string message;
};

// Must run below parseWith, which catches the TmxError. Being noreturn, it can end a function that
// returns a value, as in parseProperty.
[[noreturn]] void fail(std::string message) {
    throw TmxError{std::move(message)};
}

// Returns a view into the caller's text, so that text must outlive the result. Text made of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole trimmed text must be one number that fits T: " 12 " gives 12, while "12px", an empty
// text and an overflowing value give nothing. With an unsigned T, "-1" is refused instead of
// wrapping round. The result does not depend on the locale.
template <typename T> std::optional<T> parseNumber(std::string_view text) {
    text = trim(text);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// An integer attribute in [low, high]; fallback when the attribute is absent and fallback is given.
int intAttribute(const pugi::xml_node& node, const char* name, int low, int high,
                 std::optional<int> fallback = std::nullopt) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (fallback) {
            return *fallback;
        }
        fail(std::string("<") + node.name() + "> lacks " + name);
    }
    // The fallback serves an absent attribute only: one that is present but empty, malformed or
    // out of range is an error. The fallback itself is not checked against low and high.
    const auto value = parseNumber<int>(attribute.value());
    if (!value || *value < low || *value > high) {
        fail(std::string("<") + node.name() + "> has a bad " + name + " \"" + attribute.value() + "\"");
    }
    return *value;
}

// The declared type picks which kind of value is stored, and a missing type means text. Colours
// and file names stay text, and an object reference becomes a plain int. A number or boolean that
// does not parse drops out of its branch and reaches the fail at the end.
TmxProperty parseProperty(const pugi::xml_node& node) {
    const std::string_view type = node.attribute("type").value();
    // Multi-line strings are written as the element's text instead of a value attribute.
    const pugi::xml_attribute valueAttribute = node.attribute("value");
    const std::string text = valueAttribute ? valueAttribute.value() : node.text().get();
    if (type.empty() || type == "string" || type == "color" || type == "file") {
        return text;
    }
    if (type == "int" || type == "object") {
        if (const auto value = parseNumber<int>(text)) {
            return *value;
        }
    } else if (type == "float") {
        // from_chars also accepts "inf" and "nan", so the finite check is what keeps them out of
        // the properties.
        if (const auto value = parseNumber<double>(text); value && std::isfinite(*value)) {
            return *value;
        }
    } else if (type == "bool") {
        const std::string_view t = trim(text);
        if (t == "true" || t == "1") {
            return true;
        }
        if (t == "false" || t == "0") {
            return false;
        }
    } else {
        fail("property \"" + std::string(node.attribute("name").value()) + "\" has the unsupported type " +
             std::string(type));
    }
    fail("property \"" + std::string(node.attribute("name").value()) + "\" has a bad " + std::string(type) +
         " value \"" + text + "\"");
}

// A tile without a <properties> child gives an empty result, because pugixml lets a null node be
// searched. When a name occurs twice, the later value wins.
TmxProperties parseProperties(const pugi::xml_node& tile) {
    TmxProperties properties;
    for (const pugi::xml_node& property : tile.child("properties").children("property")) {
        properties[property.attribute("name").value()] = parseProperty(property);
    }
    return properties;
}

// Fills the tileset from a <tileset> element (inline, or the root of a .tsx file).
void parseTilesetBody(const pugi::xml_node& node, TmxTileset& tileset) {
    // The order matters: tile size, margin, spacing and picture size have to be set before the
    // grid is derived from them below.
    tileset.name = node.attribute("name").value();
    tileset.tileWidth = intAttribute(node, "tilewidth", 1, kMaxTileSize);
    tileset.tileHeight = intAttribute(node, "tileheight", 1, kMaxTileSize);
    tileset.margin = intAttribute(node, "margin", 0, kMaxTileSize, 0);
    tileset.spacing = intAttribute(node, "spacing", 0, kMaxTileSize, 0);
    if (const pugi::xml_node image = node.child("image")) {
        tileset.image = image.attribute("source").value();
        tileset.imageWidth = intAttribute(image, "width", 0, INT_MAX, 0);
        tileset.imageHeight = intAttribute(image, "height", 0, INT_MAX, 0);
    }
    // Older files leave out the grid; it follows from the picture size.
    const auto fit = [&](int imageSize, int tileSize) {
        // The last tile has no gap after it, so one spacing is added to make every tile count as
        // tile + spacing. A picture 272 wide with margin 1, spacing 2 and tiles of 32 has room 272
        // - 2 + 2 = 272, and 272 / 34 = 8 columns. The divisor is at least 1 because tile sizes
        // are. The sum is done in long long, as a picture size near INT_MAX plus the spacing would
        // overflow an int.
        const long long room = static_cast<long long>(imageSize) - 2LL * tileset.margin + tileset.spacing;
        return room > 0 ? static_cast<int>(room / (tileSize + tileset.spacing)) : 0;
    };
    const int derivedColumns = fit(tileset.imageWidth, tileset.tileWidth);
    // Tiny tiles on a huge declared picture can push the product past INT_MAX, so it is formed in
    // long long and clamped before it serves as the fallback for tilecount.
    const long long derivedCount =
        static_cast<long long>(derivedColumns) * fit(tileset.imageHeight, tileset.tileHeight);
    // Values given in the file take precedence over the derived ones and are not compared with
    // them.
    tileset.columns = intAttribute(node, "columns", 0, INT_MAX, derivedColumns);
    tileset.tileCount = intAttribute(node, "tilecount", 0, INT_MAX,
                                     static_cast<int>(std::min<long long>(derivedCount, INT_MAX)));
    for (const pugi::xml_node& tile : node.children("tile")) {
        const int id = intAttribute(tile, "id", 0, INT_MAX);
        TmxProperties properties = parseProperties(tile);
        // Tiles without properties get no entry; propertiesOf answers for them with an empty set.
        if (!properties.empty()) {
            tileset.tileProperties[id] = std::move(properties);
        }
    }
}

// Keeps the final slash, so a relative name can be appended directly: "maps/a.tmx" gives "maps/"
// and "a.tmx" gives an empty text.
std::string directoryOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// firstgid is read from the map's own element even for an external tileset, since the numbering
// belongs to the map; everything else then comes from the .tsx root. The upper limit is the
// largest gid that uses no flag bit.
TmxTileset parseTileset(const pugi::xml_node& node, const TilesetReader& readTileset) {
    TmxTileset tileset;
    tileset.firstGid = intAttribute(node, "firstgid", 1, static_cast<int>(~kTmxGidFlagsMask));
    const pugi::xml_attribute source = node.attribute("source");
    if (!source) {
        parseTilesetBody(node, tileset);
        return tileset;
    }
    // parseTmx passes an empty function here, and calling one would throw std::bad_function_call
    // with a far less helpful message.
    if (!readTileset) {
        fail(std::string("the external tileset ") + source.value() + " can only be read by loadTmx");
    }
    const std::optional<std::string> text = readTileset(source.value());
    if (!text) {
        fail(std::string("cannot read the external tileset ") + source.value());
    }
    // The document owns the parsed tree and the nodes are only handles into it, so it has to stay
    // alive until parseTilesetBody is done.
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    if (!result) {
        fail(std::string(source.value()) + ": " + result.description() + " at offset " +
             std::to_string(result.offset));
    }
    const pugi::xml_node root = document.child("tileset");
    if (!root) {
        fail(std::string(source.value()) + " holds no <tileset>");
    }
    parseTilesetBody(root, tileset);
    // The picture is named relative to the .tsx file; users of the map want it relative to the map.
    if (!tileset.image.empty() && tileset.image.front() != '/') {
        // For the source "../tiles/a.tsx" and the picture "img/a.png" this gives
        // "../tiles/img/a.png"; the dots are not resolved. An inline tileset returns earlier and
        // keeps its name as written.
        tileset.image = directoryOf(source.value()) + tileset.image;
    }
    return tileset;
}

// Gathers 6 bits per character and emits three bytes for every four characters. Blanks are skipped
// wherever they stand, and the closing '=' signs may be left out.
std::vector<uint8_t> decodeBase64(std::string_view text) {
    // Built once, on the first call. Entries of -1 mark the characters outside the alphabet.
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) {
            t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
        }
        return t;
    }();
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const int8_t value = table[static_cast<uint8_t>(c)];
        // Once an '=' has been seen, only more '=' signs or blanks may follow.
        if (value < 0 || padding > 0) {
            fail("the layer data is not valid base64");
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes; padding, when present, must fit it.
    if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4)) {
        fail("the layer data is not valid base64");
    }
    // Two characters hold 12 bits, of which the top 8 are the byte: "TQ==" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 = 77. Three hold 18 bits, hence the shifts by 10 and 2. The leftover low
    // bits are dropped.
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return out;
}

// Inflates a zlib or gzip stream; more than `cap` bytes of output is an error, so a small file
// cannot expand into a huge buffer.
std::vector<uint8_t> inflateCapped(const std::vector<uint8_t>& input, bool gzip, size_t cap) {
    // zlib counts its input in a uInt, so a longer buffer would be cut short by the cast below.
    if (input.size() > UINT_MAX) {
        fail("the layer data is too large");
    }
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of a zlib one, so data
    // of the other kind fails as damaged. The zeroed stream selects zlib's default allocator.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        fail("cannot start the decompressor");
    }
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    // The limit is cap + 1, not cap: if that extra byte gets filled, the output is too long. The
    // buffer starts at 64 KiB at most and doubles on demand, so memory follows the real output and
    // not the declared size.
    std::vector<uint8_t> out(std::min<size_t>(cap + 1, 64 * 1024));
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.total_out == out.size()) {
            if (out.size() > cap) {
                break;
            }
            out.resize(std::min<size_t>(cap + 1, out.size() * 2));
        }
        // Set anew in each round, because the resize above may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        // Z_BUF_ERROR here means the input ended before the stream did: a truncated stream.
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const size_t produced = stream.total_out;
    const bool trailing = stream.avail_in > 0;
    // Released before the checks below, since fail throws and would skip it.
    inflateEnd(&stream);
    // Tested before the status: a loop stopped by the cap can leave Z_OK behind, which the next
    // check would report as damaged data.
    if (produced > cap) {
        fail("the layer data inflates beyond the layer's size");
    }
    if (status != Z_STREAM_END) {
        fail(gzip ? "the layer's gzip data is damaged or truncated"
                  : "the layer's zlib data is damaged or truncated");
    }
    // This also refuses a second gzip member appended to the first.
    if (trailing) {
        fail("the layer data has bytes after the compressed stream");
    }
    out.resize(produced);
    return out;
}

// Each gid is four bytes, lowest first: 02 01 00 00 gives 258. Shifting them together gives the
// same result on any host byte order, and the size check keeps the indexing in range.
std::vector<uint32_t> gidsFromBytes(const std::vector<uint8_t>& bytes, size_t cells) {
    if (bytes.size() != cells * 4) {
        fail("the layer data holds " + std::to_string(bytes.size()) + " bytes instead of " +
             std::to_string(cells * 4));
    }
    std::vector<uint32_t> gids(cells);
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t* p = &bytes[i * 4];
        gids[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                  static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    return gids;
}

std::vector<uint32_t> gidsFromCsv(std::string_view text, size_t cells) {
    std::vector<uint32_t> gids;
    // n gids need at least 2n - 1 characters, so a short text cannot make a large declared layer
    // reserve its full size.
    gids.reserve(std::min(cells, text.size() / 2 + 1));
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string_view token =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const bool last = comma == std::string_view::npos;
        // Editors end each row with a comma; only the very end may be empty.
        if (last && trim(token).empty() && !gids.empty() && start > 0) {
            break;
        }
        const auto value = parseNumber<uint32_t>(token);
        if (!value) {
            fail("the layer's CSV data holds \"" + std::string(trim(token).substr(0, 20)) + "\"");
        }
        // Tested before the push, so a text that is too long stops at its first surplus value.
        if (gids.size() == cells) {
            fail("the layer's CSV data holds more than " + std::to_string(cells) + " tiles");
        }
        gids.push_back(*value);
        if (last) {
            break;
        }
        start = comma + 1;
    }
    if (gids.size() != cells) {
        fail("the layer's CSV data holds " + std::to_string(gids.size()) + " tiles instead of " +
             std::to_string(cells));
    }
    return gids;
}

std::vector<uint32_t> gidsFromXml(const pugi::xml_node& data, size_t cells) {
    std::vector<uint32_t> gids;
    gids.reserve(cells);
    for (const pugi::xml_node& tile : data.children("tile")) {
        if (gids.size() == cells) {
            fail("the layer holds more than " + std::to_string(cells) + " tiles");
        }
        const pugi::xml_attribute gid = tile.attribute("gid");
        // A <tile> without a gid attribute is an empty cell, stored as 0; an attribute that is
        // present but empty is an error.
        const auto value = gid ? parseNumber<uint32_t>(gid.value()) : std::optional<uint32_t>(0);
        if (!value) {
            fail(std::string("a tile has the bad gid \"") + gid.value() + "\"");
        }
        gids.push_back(*value);
    }
    if (gids.size() != cells) {
        fail("the layer holds " + std::to_string(gids.size()) + " tiles instead of " + std::to_string(cells));
    }
    return gids;
}

// Decodes one layer into exactly width * height gids, whichever encoding it uses. cellBudget is
// shared by all layers of the map and shrinks with each: two layers of 2048 x 1024 use up its
// 4194304 cells, and a third fails even with one cell.
TmxLayer parseLayer(const pugi::xml_node& node, long long& cellBudget) {
    TmxLayer layer;
    layer.name = node.attribute("name").value();
    layer.width = intAttribute(node, "width", 1, kMaxDimension);
    layer.height = intAttribute(node, "height", 1, kMaxDimension);
    const long long cells = static_cast<long long>(layer.width) * layer.height;
    // Has to come before any decoding, because the buffers below are sized from the cell count.
    if (cells > cellBudget) {
        fail("layer \"" + layer.name + "\" is too large (" + std::to_string(layer.width) + " x " +
             std::to_string(layer.height) + ")");
    }
    cellBudget -= cells;
    const pugi::xml_node data = node.child("data");
    if (!data) {
        fail("layer \"" + layer.name + "\" has no data");
    }
    if (data.child("chunk")) {
        fail("layer \"" + layer.name + "\" is stored in chunks (infinite maps are not supported)");
    }
    const std::string_view encoding = data.attribute("encoding").value();
    const std::string_view compression = data.attribute("compression").value();
    const auto count = static_cast<size_t>(cells);
    if (encoding.empty()) {
        layer.gids = gidsFromXml(data, count);
    } else if (encoding == "csv") {
        layer.gids = gidsFromCsv(data.text().get(), count);
    } else if (encoding == "base64") {
        const std::vector<uint8_t> raw = decodeBase64(data.text().get());
        if (compression.empty()) {
            layer.gids = gidsFromBytes(raw, count);
        } else if (compression == "zlib" || compression == "gzip") {
            // The cap is exactly the bytes the layer needs. Longer output fails while inflating,
            // shorter output in gidsFromBytes.
            layer.gids = gidsFromBytes(inflateCapped(raw, compression == "gzip", count * 4), count);
        } else {
            fail("layer \"" + layer.name + "\" uses the unsupported compression " + std::string(compression));
        }
    } else {
        fail("layer \"" + layer.name + "\" uses the unsupported encoding " + std::string(encoding));
    }
    return layer;
}

TmxMap parseMap(std::string_view xml, const TilesetReader& readTileset) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        fail(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    }
    const pugi::xml_node root = document.child("map");
    if (!root) {
        fail("no <map> element");
    }
    TmxMap map;
    const std::string_view orientation = root.attribute("orientation").value();
    if (orientation == "orthogonal") {
        map.orientation = TmxOrientation::Orthogonal;
    } else if (orientation == "staggered") {
        map.orientation = TmxOrientation::Staggered;
        // Both attributes are required here, since tilePosition cannot place a staggered cell
        // without knowing the axis and which rows or columns are shifted.
        const std::string_view axis = root.attribute("staggeraxis").value();
        const std::string_view index = root.attribute("staggerindex").value();
        if ((axis != "x" && axis != "y") || (index != "odd" && index != "even")) {
            fail("a staggered map needs staggeraxis x|y and staggerindex odd|even");
        }
        map.staggerAxisY = axis == "y";
        map.staggerIndexOdd = index == "odd";
    } else {
        fail("unsupported orientation \"" + std::string(orientation) + "\"");
    }
    if (std::string_view(root.attribute("infinite").value()) == "1") {
        fail("infinite maps are not supported");
    }
    map.width = intAttribute(root, "width", 1, kMaxDimension);
    map.height = intAttribute(root, "height", 1, kMaxDimension);
    map.tileWidth = intAttribute(root, "tilewidth", 1, kMaxTileSize);
    map.tileHeight = intAttribute(root, "tileheight", 1, kMaxTileSize);

    for (const pugi::xml_node& node : root.children("tileset")) {
        map.tilesets.push_back(parseTileset(node, readTileset));
    }
    // Ascending order is what tilesetFor relies on, and it makes equal firstgids neighbours, so
    // comparing each tileset with the one before finds every duplicate.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    for (size_t i = 1; i < map.tilesets.size(); ++i) {
        if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid) {
            fail("two tilesets share firstgid " + std::to_string(map.tilesets[i].firstGid));
        }
    }

    // Layers may sit in (nested) groups; walk them in file order without recursion, so that deep
    // nesting costs memory on the heap and never the stack.
    long long cellBudget = kMaxCells;
    // Holds the groups currently entered. When a group's children run out, node is null and the
    // walk resumes at the sibling after that group: a group with layers A and B followed by layer
    // C yields A, B, C. Elements other than layers and groups are passed over.
    std::vector<pugi::xml_node> parents;
    pugi::xml_node node = root.first_child();
    while (node || !parents.empty()) {
        if (!node) {
            node = parents.back().next_sibling();
            parents.pop_back();
            continue;
        }
        const std::string_view name = node.name();
        if (name == "layer") {
            map.layers.push_back(parseLayer(node, cellBudget));
        } else if (name == "group" && node.first_child()) {
            parents.push_back(node);
            node = node.first_child();
            continue;
        }
        node = node.next_sibling();
    }
    return map;
}

// The one place where failures stop. TmxError does not derive from std::exception, so it needs its
// own handler; the second covers library errors such as std::bad_alloc. error may be null and is
// left untouched on success.
std::optional<TmxMap> parseWith(std::string_view xml, std::string* error, const TilesetReader& readTileset) {
    try {
        return parseMap(xml, readTileset);
    } catch (const TmxError& e) {
        if (error) {
            *error = e.message;
        }
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

} // namespace

// Ids run row by row through the picture. With margin 1, spacing 2, tiles of 32 x 32 and 8
// columns, id 10 is column 2, row 1, so the corner is x = 1 + 2 * 34 = 69, y = 1 + 34 = 35. An id
// outside the tileset gives an empty rectangle, as does a tileset without columns, which would
// otherwise divide by zero.
TmxImageRect TmxTileset::tileRect(int localId) const {
    if (localId < 0 || localId >= tileCount || columns <= 0) {
        return {};
    }
    const int column = localId % columns;
    const int row = localId / columns;
    return {margin + column * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth,
            tileHeight};
}

// Outside the layer the answer is 0, the same as for an empty cell, so callers may probe
// neighbours without checking bounds. The flag bits are removed here; code that needs them must
// read gids itself.
uint32_t TmxLayer::gidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    return gids[static_cast<size_t>(y) * width + x] & ~kTmxGidFlagsMask;
}

// Stores the gid as given, flag bits included, and ignores cells outside the layer. Like gidAt, it
// relies on gids holding width * height entries, so the three must change together.
void TmxLayer::setGid(int x, int y, uint32_t gid) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    gids[static_cast<size_t>(y) * width + x] = gid;
}

// The first layer in file order wins when names repeat. The pointer leads into layers and becomes
// invalid when that vector reallocates.
const TmxLayer* TmxMap::layer(std::string_view name) const {
    const auto it =
        std::find_if(layers.begin(), layers.end(), [&](const TmxLayer& l) { return l.name == name; });
    return it == layers.end() ? nullptr : &*it;
}

// as_const selects the const overload; without it this function would call itself forever. Casting
// the const away is allowed because this object is not const.
TmxLayer* TmxMap::layer(std::string_view name) {
    return const_cast<TmxLayer*>(std::as_const(*this).layer(name));
}

// The last tileset whose firstGid is not above the gid decides alone. With tilesets starting at 1
// and 101, the second holding 20 tiles, gid 105 belongs to the second, while gid 130 gives null
// because 29 is past its end; the earlier tileset is not tried. Gid 0 finds nothing, as parsed
// firstgids start at 1.
const TmxTileset* TmxMap::tilesetFor(uint32_t gid) const {
    gid &= ~kTmxGidFlagsMask;
    for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
        if (static_cast<uint32_t>(it->firstGid) <= gid) {
            return gid - static_cast<uint32_t>(it->firstGid) < static_cast<uint32_t>(it->tileCount) ? &*it
                                                                                                    : nullptr;
        }
    }
    return nullptr;
}

TmxProperties TmxMap::propertiesOf(uint32_t gid) const {
    const TmxTileset* tileset = tilesetFor(gid);
    if (!tileset) {
        return {};
    }
    // tilesetFor masks its own copy of the gid, so the flags have to be cleared again before
    // subtracting.
    const int local = static_cast<int>((gid & ~kTmxGidFlagsMask) - static_cast<uint32_t>(tileset->firstGid));
    const auto it = tileset->tileProperties.find(local);
    return it == tileset->tileProperties.end() ? TmxProperties() : it->second;
}

// Gives the lower left corner of a cell with y pointing up, while map rows count from the top: row
// height - 1 lies at the bottom and row 0 highest.
Vec2 TmxMap::tilePosition(int x, int y) const {
    const float tw = static_cast<float>(tileWidth), th = static_cast<float>(tileHeight);
    const float fx = static_cast<float>(x);
    const float rowsBelow = static_cast<float>(height - 1 - y);
    if (orientation == TmxOrientation::Orthogonal) {
        return {fx * tw, rowsBelow * th};
    }
    if (staggerAxisY) {
        // Rows advance by half a tile height, and those of the chosen parity move right by half a
        // width. With height 4, tiles of 64 x 32 and odd rows shifted, cell (1, 1) lies at x = 64
        // + 32 = 96, y = 2 * 32 / 2 = 32.
        const bool shifted = ((y & 1) != 0) == staggerIndexOdd;
        return {fx * tw + (shifted ? tw / 2 : 0.0f), rowsBelow * th / 2};
    }
    // Stagger axis x: shifted columns sit half a tile lower.
    const bool shifted = ((x & 1) != 0) == staggerIndexOdd;
    // Columns advance by half a tile width. The unshifted ones are raised by half a height, which
    // keeps the lowest shifted cell at y = 0 and not below it.
    return {fx * tw / 2, rowsBelow * th + (shifted ? 0.0f : th / 2)};
}

// Must agree with tilePosition. In a staggered map each step along the stagger axis adds half a
// tile and the last one shows whole, hence the + 1: 4 rows of height 32 take 5 * 16 = 80, and row
// 0 at y = 48 ends exactly there. The other axis gains half a tile for the shift.
Size TmxMap::pixelSize() const {
    const float tw = static_cast<float>(tileWidth), th = static_cast<float>(tileHeight);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (orientation == TmxOrientation::Orthogonal) {
        return {w * tw, h * th};
    }
    if (staggerAxisY) {
        return {w * tw + tw / 2, (h + 1) * th / 2};
    }
    return {(w + 1) * tw / 2, h * th + th / 2};
}

// Has no file access, so a map that refers to an external tileset fails here; loadTmx can read it.
std::optional<TmxMap> parseTmx(std::string_view xml, std::string* error) {
    return parseWith(xml, error, nullptr);
}

std::optional<TmxMap> loadTmx(std::string_view fileName) {
    const std::string name(fileName);
    const std::optional<std::string> text = FileSystem::readFile(name);
    // Scenes load the same map again and again: a broken one is reported once, like a missing one.
    static std::set<std::string> reported;
    if (!text) {
        if (FileSystem::exists(name)) {
            // insert reports true only for a name not yet in the set, which limits the log to one
            // line per map. The parse failure below uses the same set, so a map reported here is
            // not reported again there.
            if (reported.insert(name).second) {
                logError("cannot read the map %s", name.c_str());
            }
        } else {
            Diagnostics::noteMissing(MissingKind::Map, name);
        }
        return std::nullopt;
    }
    const std::string directory = directoryOf(name);
    // Captures directory by reference, so the reader must not outlive this call. A source starting
    // with '/' is used as it stands; any other is taken relative to the map's own directory.
    const TilesetReader readTileset = [&](const std::string& source) {
        return FileSystem::readFile(!source.empty() && source.front() == '/' ? source : directory + source);
    };
    std::string error;
    std::optional<TmxMap> map = parseWith(*text, &error, readTileset);
    if (!map && reported.insert(name).second) {
        logError("cannot load the map %s: %s", name.c_str(), error.c_str());
    }
    return map;
}

} // namespace engine
