/*
 * Feeds the Tiled map reader good and broken maps and checks what comes back: geometry, layer
 * gids, tilesets, tile properties, or a refusal with a reason. Inputs start as fixture files that
 * helpers load, edit by text replacement or refill with freshly encoded layer data, so a broken
 * case stays close to a map known to parse. Most tests hand that text straight to parseTmx; the
 * TmxFiles tests go through loadTmx instead, which needs search paths and reports through the log
 * and the diagnostics counters. That state belongs to the whole process, so their fixture class
 * sets it up and puts it back around each test.
 */
#include "engine/services/TmxMap.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <zlib.h>

using namespace engine;

namespace {

// The closing slash matters: fixture() appends a bare file name to this, and TmxFiles also uses it
// as the only search path.
const std::string kFixtures = std::string(KQ_FIXTURE_DIR) + "/tmx/";

// Reads in binary mode so the text reaches the parser byte for byte. A file that cannot be opened
// yields an empty string and a recorded failure, but the calling test runs on.
std::string fixture(const std::string& name) {
    std::ifstream in(kFixtures + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    EXPECT_FALSE(buffer.str().empty()) << name;
    return buffer.str();
}

// The fixture text with pieces replaced in turn; each piece must be there, so a changed fixture
// cannot silently turn a broken-input case into a good one.
std::string mutated(const std::string& name,
                    std::initializer_list<std::pair<std::string, std::string>> edits) {
    std::string text = fixture(name);
    for (const auto& [from, to] : edits) {
        // Finds the first match only, in the text as the earlier edits left it. A piece must
        // therefore be long enough to pick its element: `width="4" height="3" tilewidth` hits the
        // map tag, `name="Base" width="4"` the layer.
        const size_t at = text.find(from);
        // EXPECT, because gtest's ASSERT macros need a function returning void. The check below
        // then keeps replace() from throwing on npos.
        EXPECT_NE(at, std::string::npos) << name << " lacks " << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

std::string mutated(const std::string& name, const std::string& from, const std::string& to) {
    return mutated(name, {{from, to}});
}

// The fixture with the first layer's data replaced.
std::string withData(const std::string& name, const std::string& body) {
    std::string text = fixture(name);
    // Starts at the end of the opening tag, so its encoding and compression attributes survive.
    // The new body must be encoded the way those attributes say.
    const size_t open = text.find('>', text.find("<data"));
    const size_t close = text.find("</data>", open);
    return text.replace(open + 1, close - open - 1, body);
}

// Plain base64 with padding: three bytes become four characters of six bits each. Bytes 1, 1, 1
// give 0x010101, which splits into 0, 16, 4, 1 and so "AQEB".
std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, which would wrap around for inputs shorter
    // than two bytes. Afterwards 0, 1 or 2 bytes remain.
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts are needed where char is signed: a byte such as 0x9c would otherwise
        // be negative, set the high bits of v and index far outside the alphabet.
        const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
    }
    // One leftover byte gives two characters and "==", two give three characters and "=". The
    // 49-byte case below ends the first way, the 44-byte one the second.
    if (bytes.size() - i == 1) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
        out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
    }
    return out;
}

std::string zlibCompress(const std::string& bytes) {
    // Goes in as the room in the buffer, the worst case for this input, and is overwritten by
    // compress() with the bytes really written.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    // Without this cut, zero bytes would follow the stream, and cases meant to fail on their
    // content could fail on trailing bytes instead.
    out.resize(size);
    return out;
}

// The base64 text of the "Base" layer in staggered_zlib.tmx.
const std::string kZlibBody = "eJwlxYkJACAMwMBo/apLO7oBA0cKUBVq6vwG3OmXUltHDw9kAMM=";

// Row by row, four tiles to a row, so tile (2, 1) is index 1 * 4 + 2 = 6. That entry has its top
// bit set as a flip flag, and index 5 is an empty cell.
const std::vector<uint32_t> kStaggeredBase = {1, 2, 3, 4, 5, 0, 0x80000006u, 7, 8, 9, 10, 11};

// The parameter is a fixture file name. One set of expectations serves all the encodings, so those
// fixtures must describe the same map.
class TmxStaggeredTest : public testing::TestWithParam<const char*> {};

TEST_P(TmxStaggeredTest, ReadsGeometryLayersTilesetsAndProperties) {
    std::string error;
    const std::optional<TmxMap> map = parseTmx(fixture(GetParam()), &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->orientation, TmxOrientation::Staggered);
    EXPECT_TRUE(map->staggerAxisY);
    EXPECT_TRUE(map->staggerIndexOdd);
    EXPECT_EQ(map->width, 4);
    EXPECT_EQ(map->height, 3);
    EXPECT_EQ(map->tileWidth, 64);
    EXPECT_EQ(map->tileHeight, 32);

    // The layer inside the group comes after the top-level one; the object group is skipped.
    ASSERT_EQ(map->layers.size(), 2u);
    const TmxLayer* base = map->layer("Base");
    ASSERT_NE(base, nullptr);
    // The lookup hands out a pointer to the stored layer, not a copy, so it is valid only as long
    // as the map is.
    EXPECT_EQ(base, &map->layers[0]);
    // The raw vector keeps the flip bits; gidAt() below strips them.
    EXPECT_EQ(base->gids, kStaggeredBase);
    EXPECT_EQ(base->gidAt(2, 1), 6u) << "flip bits are masked off";
    EXPECT_EQ(base->gidAt(3, 2), 11u);
    // Outside the layer the answer is 0. The column needs a check of its own: (4, 0) would
    // otherwise read index 4, which is gid 5 at the start of the next row.
    EXPECT_EQ(base->gidAt(4, 0), 0u);
    EXPECT_EQ(base->gidAt(0, -1), 0u);
    const TmxLayer* buildings = map->layer("Buildings");
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(buildings->gidAt(0, 2), 9u);
    EXPECT_EQ(buildings->gidAt(1, 2), 10u);
    EXPECT_EQ(map->layer("Numbers"), nullptr);

    ASSERT_EQ(map->tilesets.size(), 2u);
    const TmxTileset& paths = map->tilesets[0];
    EXPECT_EQ(paths.firstGid, 1);
    EXPECT_EQ(paths.name, "paths");
    EXPECT_EQ(paths.image, "tiles_a.png");
    EXPECT_EQ(paths.imageWidth, 256);
    EXPECT_EQ(paths.columns, 4);
    EXPECT_EQ(paths.tileCount, 8);
    const TmxTileset& houses = map->tilesets[1];
    EXPECT_EQ(houses.firstGid, 9);
    EXPECT_EQ(houses.tileHeight, 96);
    EXPECT_EQ(houses.columns, 2) << "derived from the picture width, margin and spacing";
    EXPECT_EQ(houses.tileCount, 4);

    // A tileset owns the gids from firstGid to firstGid + tileCount - 1: 1 to 8 for the first, 9
    // to 12 for the second. Gids 0 and 13 belong to neither, and flip bits are ignored in the
    // search.
    EXPECT_EQ(map->tilesetFor(0), nullptr);
    EXPECT_EQ(map->tilesetFor(1), &paths);
    EXPECT_EQ(map->tilesetFor(8), &paths);
    EXPECT_EQ(map->tilesetFor(9), &houses);
    EXPECT_EQ(map->tilesetFor(0x80000000u | 12u), &houses);
    EXPECT_EQ(map->tilesetFor(13), nullptr);

    const TmxProperties first = map->propertiesOf(1);
    ASSERT_EQ(first.size(), 4u);
    // std::get throws if the variant holds another type, so these lines check the parsed type as
    // well as the value.
    EXPECT_EQ(std::get<int>(first.at("dir")), 3);
    EXPECT_EQ(std::get<std::string>(first.at("label")), "start");
    EXPECT_DOUBLE_EQ(std::get<double>(first.at("speed")), 1.5);
    EXPECT_EQ(std::get<bool>(first.at("walk")), true);
    // Properties are stored under a tile's id within its set but asked for by gid: gid 5 is tile 5
    // - 1 = 4 of the first set, gid 10 is tile 10 - 9 = 1 of the second.
    EXPECT_EQ(std::get<int>(map->propertiesOf(5).at("dir")), 12);
    EXPECT_EQ(std::get<std::string>(map->propertiesOf(5).at("note")), "two\nlines");
    EXPECT_EQ(std::get<int>(map->propertiesOf(0x40000000u | 10u).at("kind")), 5);
    // A tile without properties, the empty gid and a gid past the last tileset all give an empty
    // set rather than an error.
    EXPECT_TRUE(map->propertiesOf(2).empty());
    EXPECT_TRUE(map->propertiesOf(0).empty());
    EXPECT_TRUE(map->propertiesOf(200).empty());
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, TmxStaggeredTest,
                         testing::Values("staggered_csv.tmx", "staggered_base64.tmx", "staggered_zlib.tmx",
                                         "staggered_gzip.tmx"));

TEST(TmxGeometry, StaggeredPositionsFollowTheDiamondCells) {
    const std::optional<TmxMap> map = parseTmx(fixture("staggered_zlib.tmx"));
    ASSERT_TRUE(map);
    // The shifted row adds half a tile of width, 256 + 32 = 288. Rows overlap by half their
    // height, so three of them take 4 * 16 = 64.
    EXPECT_EQ(map->pixelSize(), Size(4 * 64 + 32, (3 + 1) * 32 / 2));
    // Positions are bottom-left corners with y pointing up, while rows count down from the top.
    // For (2, 1) below: x = 2 * 64 + 32 = 160, y = 64 - 16 - 32 = 16.
    EXPECT_EQ(map->tilePosition(0, 0), Vec2(0, 32));
    EXPECT_EQ(map->tilePosition(0, 1), Vec2(32, 16));
    EXPECT_EQ(map->tilePosition(3, 2), Vec2(192, 0));
    EXPECT_EQ(map->tilePosition(2, 1), Vec2(160, 16));
}

TEST(TmxGeometry, OtherStaggerVariantsAndOrthogonal) {
    // axisY chooses whether rows or columns are shifted, indexOdd whether the odd or the even ones
    // are. With columns shifted, the map is (4 + 1) * 32 = 160 wide and 3 * 32 + 16 = 112 high;
    // odd column 1 then drops by 16, so tile (1, 0) sits at y = 112 - 16 - 32 = 64.
    struct Case {
        TmxOrientation orientation;
        bool axisY, indexOdd;
        int x, y;
        Vec2 position;
        Size size;
    };
    // A 4 × 3 map of 64 × 32 tiles.
    const Case cases[] = {
        {TmxOrientation::Orthogonal, true, true, 0, 0, {0, 64}, {256, 96}},
        {TmxOrientation::Orthogonal, true, true, 3, 2, {192, 0}, {256, 96}},
        {TmxOrientation::Staggered, true, false, 0, 0, {32, 32}, {288, 64}},
        {TmxOrientation::Staggered, true, false, 1, 1, {64, 16}, {288, 64}},
        {TmxOrientation::Staggered, false, true, 1, 0, {32, 64}, {160, 112}},
        {TmxOrientation::Staggered, false, true, 2, 0, {64, 80}, {160, 112}},
        {TmxOrientation::Staggered, false, false, 1, 2, {32, 16}, {160, 112}},
        {TmxOrientation::Staggered, false, false, 2, 2, {64, 0}, {160, 112}},
    };
    for (const Case& c : cases) {
        // Built by hand: the geometry methods need only these fields, no layers or tilesets.
        TmxMap map;
        map.orientation = c.orientation;
        map.staggerAxisY = c.axisY;
        map.staggerIndexOdd = c.indexOdd;
        map.width = 4, map.height = 3, map.tileWidth = 64, map.tileHeight = 32;
        EXPECT_EQ(map.tilePosition(c.x, c.y), c.position)
            << c.axisY << c.indexOdd << " " << c.x << "," << c.y;
        EXPECT_EQ(map.pixelSize(), c.size) << c.axisY << c.indexOdd;
    }
}

TEST(TmxGeometry, TileRectsHonourMarginAndSpacing) {
    const std::optional<TmxMap> map = parseTmx(fixture("staggered_csv.tmx"));
    ASSERT_TRUE(map);
    const TmxTileset& paths = map->tilesets[0];
    EXPECT_EQ(paths.tileRect(0), (TmxImageRect{0, 0, 64, 32}));
    // Tile 5 in four columns is column 1, row 1, hence (64, 32).
    EXPECT_EQ(paths.tileRect(5), (TmxImageRect{64, 32, 64, 32}));
    // Index 8 is one past the last tile; like a negative index, it gives the empty rectangle.
    EXPECT_EQ(paths.tileRect(8), TmxImageRect{});
    EXPECT_EQ(paths.tileRect(-1), TmxImageRect{});
    const TmxTileset& houses = map->tilesets[1];
    EXPECT_EQ(houses.tileRect(0), (TmxImageRect{1, 1, 64, 96}));
    // Margin 1 and spacing 2: tile 3 of two columns is column 1, row 1, so x = 1 + 64 + 2 = 67 and
    // y = 1 + 96 + 2 = 99.
    EXPECT_EQ(houses.tileRect(3), (TmxImageRect{67, 99, 64, 96}));
}

TEST(TmxLayerEdit, SetGidInsideAndOutside) {
    std::optional<TmxMap> map = parseTmx(fixture("orthogonal_csv.tmx"));
    ASSERT_TRUE(map);
    TmxLayer* ground = map->layer("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gidAt(1, 0), 2u);
    // The stored value still carries its flip bit, which gidAt() hid one line above.
    EXPECT_EQ(ground->gids[1], 0x40000002u);
    ground->setGid(1, 0, 7);
    EXPECT_EQ(ground->gidAt(1, 0), 7u);
    ground->setGid(0, 1, 0);
    EXPECT_EQ(ground->gidAt(0, 1), 0u);
    // Copied after the valid edits, so the comparison covers just the three writes outside the
    // layer. Column 3 of row 0 is the tricky one: unchecked, its index would fall in the next row.
    const std::vector<uint32_t> before = ground->gids;
    ground->setGid(3, 0, 9);
    ground->setGid(0, 2, 9);
    ground->setGid(-1, 0, 9);
    EXPECT_EQ(ground->gids, before);
}

// Points file lookup at the fixtures and counts logged errors for the length of one test.
class TmxFiles : public testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileSystem::searchPaths();
        FileSystem::setSearchPaths({kFixtures});
        Diagnostics::reset();
        // The sink captures this, so TearDown has to remove it before the test object is
        // destroyed. The comparison adds 1 for an error and 0 for other levels.
        setLogSink([this](LogLevel level, std::string_view) { errors_ += level == LogLevel::Error; });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogSink({});
        setLogToStderr(true);
        FileSystem::setSearchPaths(savedPaths_);
        Diagnostics::reset();
    }
    std::vector<std::string> savedPaths_;
    // Starts at 0 in each test, since gtest creates a new fixture object for each one.
    int errors_ = 0;
};

TEST_F(TmxFiles, LoadReadsExternalTilesetsBesideTheMap) {
    const std::optional<TmxMap> map = loadTmx("orthogonal_xml.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(errors_, 0);
    EXPECT_EQ(map->orientation, TmxOrientation::Orthogonal);
    ASSERT_EQ(map->tilesets.size(), 1u);
    // The tileset file lies in sets/, so its picture path gains that folder to be usable from the
    // map's own.
    EXPECT_EQ(map->tilesets[0].image, "sets/tiles_a.png") << "made relative to the map";
    EXPECT_EQ(map->tilesets[0].tileCount, 8);
    EXPECT_EQ(std::get<int>(map->propertiesOf(5).at("dir")), 12);
    EXPECT_EQ(map->layer("Ground")->gids, (std::vector<uint32_t>{1, 0, 3, 4, 5, 6}));
    // Orthogonal rows do not overlap: in this 3 × 2 map, y = (2 - 1) * 32 = 32 for the top row.
    EXPECT_EQ(map->tilePosition(2, 0), Vec2(128, 32));
    EXPECT_EQ(map->pixelSize(), Size(192, 64));
}

TEST_F(TmxFiles, ParseAloneRefusesExternalTilesets) {
    std::string error;
    EXPECT_FALSE(parseTmx(fixture("orthogonal_xml.tmx"), &error));
    // parseTmx has only the text and no folder to look in, so its message must point the caller to
    // loadTmx.
    EXPECT_NE(error.find("loadTmx"), std::string::npos) << error;
}

TEST_F(TmxFiles, MissingMapIsCountedOnceAndMalformedMapLogsOneError) {
    EXPECT_FALSE(loadTmx("board9.tmx"));
    EXPECT_FALSE(loadTmx("board9.tmx"));
    EXPECT_EQ(Diagnostics::missingCount(MissingKind::Map), 1);
    // A missing file is a matter for the diagnostics counter, not the error log; the single error
    // expected below therefore comes from the malformed file.
    EXPECT_EQ(errors_, 0);

    const std::string path = testing::TempDir() + "kq_broken_map.tmx";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is loaded. The fixture must stay longer than 900 bytes, or substr() would return
    // the whole, valid map.
    std::ofstream(path) << fixture("staggered_zlib.tmx").substr(0, 900);
    EXPECT_FALSE(loadTmx(path));
    EXPECT_EQ(errors_, 1);
    std::remove(path.c_str());
}

TEST(TmxBroken, EveryBrokenInputGivesNoMapAndAReason) {
    // Eleven gids of four bytes, one fewer than the 4 × 3 layer needs.
    const std::string gids11(11 * 4, '\1');
    // Zeros compress to very little, so a short text claims to hold a megabyte where the layer has
    // room for 48 bytes.
    const std::string megabyte(1 << 20, '\0');
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case should reach the check it is named after. The 24-character cut is a multiple of
    // four, so base64 still decodes and zlib meets the damage. The XML tile cases first replace
    // the external tileset reference, which parseTmx would refuse on its own account.
    const Case cases[] = {
        {"empty input", ""},
        {"not XML", "\x89PNG\r\n\x1a\n garbage"},
        {"no map element", "<?xml version=\"1.0\"?><tileset/>"},
        {"bad base64 character", mutated("staggered_base64.tmx", "AQAAAAIA", "AQAA*AIA")},
        {"base64 data after padding", mutated("staggered_zlib.tmx", kZlibBody, kZlibBody + "QQ==")},
        {"base64 of one odd character", mutated("staggered_zlib.tmx", kZlibBody, kZlibBody.substr(0, 49))},
        {"raw data one tile short", withData("staggered_base64.tmx", base64(gids11))},
        {"raw data one byte long", withData("staggered_base64.tmx", base64(std::string(12 * 4 + 1, '\1')))},
        {"zlib stream truncated", mutated("staggered_zlib.tmx", kZlibBody, kZlibBody.substr(0, 24))},
        {"zlib stream damaged", mutated("staggered_zlib.tmx", "eJwlxYkJ", "eJwlxYkK")},
        {"zlib data inflating past the layer",
         withData("staggered_zlib.tmx", base64(zlibCompress(megabyte)))},
        {"zlib data one byte short",
         withData("staggered_zlib.tmx", base64(zlibCompress(std::string(47, '\0'))))},
        {"zlib stream with trailing bytes",
         withData("staggered_zlib.tmx", base64(zlibCompress(std::string(48, '\0')) + "xyz"))},
        {"gzip data that is zlib",
         mutated("staggered_zlib.tmx", "compression=\"zlib\"", "compression=\"gzip\"")},
        {"unsupported compression",
         mutated("staggered_zlib.tmx", "compression=\"zlib\"", "compression=\"zstd\"")},
        {"unsupported encoding", mutated("staggered_csv.tmx", "encoding=\"csv\"", "encoding=\"hex\"")},
        {"CSV one tile short", mutated("staggered_csv.tmx", "8,9,10,11", "8,9,10")},
        {"CSV one tile too many", mutated("staggered_csv.tmx", "8,9,10,11", "8,9,10,11,12")},
        {"CSV bad token", mutated("staggered_csv.tmx", "8,9,10,11", "8,x,10,11")},
        {"CSV empty token", mutated("staggered_csv.tmx", "8,9,10,11", "8,,10,11")},
        {"CSV negative gid", mutated("staggered_csv.tmx", "8,9,10,11", "8,-9,10,11")},
        {"CSV gid beyond 32 bits", mutated("staggered_csv.tmx", "8,9,10,11", "8,4294967296,10,11")},
        {"layer larger than its data",
         mutated("staggered_csv.tmx", "name=\"Base\" width=\"4\"", "name=\"Base\" width=\"5\"")},
        {"huge declared layer", mutated("staggered_zlib.tmx", "name=\"Base\" width=\"4\" height=\"3\"",
                                        "name=\"Base\" width=\"65536\" height=\"65536\"")},
        {"huge declared map", mutated("staggered_csv.tmx", "width=\"4\" height=\"3\" tilewidth",
                                      "width=\"1000000\" height=\"3\" tilewidth")},
        {"negative map width", mutated("staggered_csv.tmx", "width=\"4\" height=\"3\" tilewidth",
                                       "width=\"-4\" height=\"3\" tilewidth")},
        {"non-numeric tile size", mutated("staggered_csv.tmx", "tilewidth=\"64\" tileheight=\"32\" infinite",
                                          "tilewidth=\"6x4\" tileheight=\"32\" infinite")},
        {"missing layer data",
         mutated("orthogonal_csv.tmx", {{"<data encoding=\"csv\">", "<!--"}, {"</data>", "-->"}})},
        {"XML tile with a bad gid",
         mutated("orthogonal_xml.tmx", {{"source=\"sets/paths.tsx\"", "tilewidth=\"64\" tileheight=\"32\""},
                                        {"<tile gid=\"3\"/>", "<tile gid=\"three\"/>"}})},
        {"XML tiles one short",
         mutated("orthogonal_xml.tmx", {{"source=\"sets/paths.tsx\"", "tilewidth=\"64\" tileheight=\"32\""},
                                        {"<tile gid=\"3\"/>", ""}})},
        {"bad int property",
         mutated("staggered_csv.tmx", "type=\"int\" value=\"3\"", "type=\"int\" value=\"3.5\"")},
        {"bad bool property",
         mutated("staggered_csv.tmx", "type=\"bool\" value=\"true\"", "type=\"bool\" value=\"yes\"")},
        {"bad float property",
         mutated("staggered_csv.tmx", "type=\"float\" value=\"1.5\"", "type=\"float\" value=\"1.5.2\"")},
        {"unknown property type", mutated("staggered_csv.tmx", "type=\"float\"", "type=\"vector\"")},
        {"negative tile id", mutated("staggered_csv.tmx", "<tile id=\"4\">", "<tile id=\"-4\">")},
        {"tileset without firstgid", mutated("staggered_csv.tmx", "firstgid=\"9\" ", "")},
        {"two tilesets with one firstgid", mutated("staggered_csv.tmx", "firstgid=\"9\"", "firstgid=\"1\"")},
        {"isometric map", mutated("staggered_csv.tmx", "\"staggered\"", "\"isometric\"")},
        {"staggered map without a stagger axis", mutated("staggered_csv.tmx", "staggeraxis=\"y\"", "")},
        {"infinite map", mutated("staggered_csv.tmx", "infinite=\"0\"", "infinite=\"1\"")},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check. Which
        // reason is given is not compared.
        std::string error;
        EXPECT_FALSE(parseTmx(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(TmxBroken, EveryTruncationOfAMapIsRefused) {
    const std::string text = fixture("staggered_zlib.tmx");
    // The whole text must parse, or the refusals below would prove nothing.
    ASSERT_TRUE(parseTmx(text));
    // Stops at size - 2: losing only the last byte is not tried, as a final newline can go and
    // leave a complete map.
    for (size_t length = 0; length + 1 < text.size(); ++length) {
        EXPECT_FALSE(parseTmx(std::string_view(text).substr(0, length))) << "cut at " << length;
    }
}

TEST(TmxBroken, DeepNestingIsHarmless) {
    // Deep enough to exhaust the stack of a reader that calls itself once per nested element, both
    // when skipping unknown elements and when searching groups for layers.
    constexpr int kDepth = 200000;
    std::string groups;
    for (int i = 0; i < kDepth; ++i) {
        groups += "<group>";
    }
    groups += "<layer name=\"Deep\" width=\"1\" height=\"1\"><data encoding=\"csv\">7</data></layer>";
    for (int i = 0; i < kDepth; ++i) {
        groups += "</group>";
    }
    std::string junk;
    for (int i = 0; i < kDepth; ++i) {
        junk += "<x>";
    }
    for (int i = 0; i < kDepth; ++i) {
        junk += "</x>";
    }
    const std::string head =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">";
    std::string error;
    const std::optional<TmxMap> map = parseTmx(head + junk + groups + "</map>", &error);
    ASSERT_TRUE(map) << error;
    ASSERT_NE(map->layer("Deep"), nullptr);
    EXPECT_EQ(map->layer("Deep")->gidAt(0, 0), 7u);
    // Half of the 1,400,000 characters is all 200,000 opening tags plus 25,000 closing ones, so
    // the map tag closes while 175,000 elements are still open.
    EXPECT_FALSE(parseTmx(head + junk.substr(0, junk.size() / 2) + "</map>"));
}

} // namespace
