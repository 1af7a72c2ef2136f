// boardgen: turns the board descriptions (resources/boards/boardN.txt) into the maps boardN.tmx.
// Usage: boardgen --in DIR --out DIR [--board N] [--ascii] [--preview DIR]
// Run by hand after changing a description; the maps are committed beside the descriptions.
// --ascii prints each layout as text; --preview also draws each written map, read back through
// the engine's reader, as a full-size picture "boardN_preview.png" in DIR, with the first screen of
// a match enlarged twice as "boardN_detail.png" and the card picture as "boardN_card.png".
#include "AsciiView.hpp"
#include "BoardDescription.hpp"
#include "BoardMap.hpp"
#include "ImageIo.hpp"
#include "TmxWriter.hpp"
#include "assetgen/boards/MapPicture.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool readText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Draws the map file as the game would show it, whole, the first screen of a match (around the
// start, 480 × 320 map pixels, lit as after a first move) enlarged twice, and the board card.
bool writePreview(const std::string& mapFile, const assetgen::boards::BoardTheme& theme,
                  const std::string& target, const std::string& detailTarget, const std::string& cardTarget,
                  const std::vector<boardgen::TileCoord>& firstMove) {
    auto map = assetgen::boards::readMapFile(mapFile);
    if (!map) {
        return false;
    }
    const auto tilesets = assetgen::boards::drawTilesets(theme);
    const auto whole = assetgen::boards::drawWholeMap(*map, tilesets);
    const engine::TmxLayer* numbers = map->layer("Numbers");
    double sx = 0, sy = 0;
    for (int y = 0; numbers && y < numbers->height; ++y) {
        for (int x = 0; x < numbers->width; ++x) {
            if (numbers->gidAt(x, y) == assetgen::boards::kStartGid) {
                sx = x * map->tileWidth + ((y & 1) ? map->tileWidth / 2.0 : 0.0);
                sy = y * map->tileHeight / 2.0;
            }
        }
    }
    // The close-up shows the path lit as after a first throw of three.
    engine::TmxLayer* base = map->layer("Base");
    for (const boardgen::TileCoord& t : firstMove) {
        if (base != nullptr && base->gidAt(t.x, t.y) <= 31) {
            base->setGid(t.x, t.y, base->gidAt(t.x, t.y) + assetgen::boards::kLitOffset);
        }
    }
    const auto detail = assetgen::boards::drawMapRegion(*map, tilesets, sx - 208, sy - 160, 480, 320, 2.0);
    assetgen::boards::Surface card(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 196, 196));
    cairo_t* cr = cairo_create(card.get());
    assetgen::boards::drawBoardCard(cr, 196, *map, tilesets);
    cairo_destroy(cr);
    return assetgen::writePng(target, whole.get()) && assetgen::writePng(detailTarget, detail.get()) &&
           assetgen::writePng(cardTarget, card.get());
}

int makeBoard(int board, const std::string& inDir, const std::string& outDir, bool ascii,
              const std::string& previewDir) {
    const std::string source = inDir + "/board" + std::to_string(board) + ".txt";
    std::string text;
    if (!readText(source, text)) {
        std::fprintf(stderr, "boardgen: cannot read %s\n", source.c_str());
        return 1;
    }
    std::string error;
    const auto spec = boardgen::parseBoardSpec(text, &error);
    if (!spec) {
        std::fprintf(stderr, "boardgen: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    const auto layout = boardgen::buildLayout(*spec, &error);
    if (!layout) {
        std::fprintf(stderr, "boardgen: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    const boardgen::BoardMap map = boardgen::composeBoardMap(*spec, *layout);
    if (ascii) {
        std::printf("%s\n%s\n", spec->name.c_str(), boardgen::asciiView(*layout, map).c_str());
    }
    const std::string target = outDir + "/board" + std::to_string(board) + ".tmx";
    const assetgen::boards::BoardTheme& theme = *assetgen::boards::themeByKey(spec->theme);
    if (!writeText(target, boardgen::writeTmx(map, theme))) {
        std::fprintf(stderr, "boardgen: cannot write %s\n", target.c_str());
        return 1;
    }
    const std::string preview = previewDir + "/board" + std::to_string(board) + "_preview.png";
    const std::string detail = previewDir + "/board" + std::to_string(board) + "_detail.png";
    const std::string card = previewDir + "/board" + std::to_string(board) + "_card.png";
    std::vector<boardgen::TileCoord> firstMove;
    for (int i = 0; i <= layout->indexOf[3]; ++i) {
        firstMove.push_back(boardgen::tileOf(layout->path[static_cast<size_t>(i)]));
    }
    if (!previewDir.empty() && !writePreview(target, theme, preview, detail, card, firstMove)) {
        std::fprintf(stderr, "boardgen: cannot draw %s\n", preview.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string inDir, outDir, previewDir;
    int only = 0;
    bool ascii = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--in") == 0 && i + 1 < argc) {
            inDir = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--board") == 0 && i + 1 < argc) {
            only = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            previewDir = argv[++i];
        } else if (std::strcmp(argv[i], "--ascii") == 0) {
            ascii = true;
        } else {
            inDir.clear();
            break;
        }
    }
    if (inDir.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: boardgen --in DIR --out DIR [--board N] [--ascii] [--preview DIR]\n");
        return 2;
    }
    for (int board = 1; board <= 5; ++board) {
        if (only != 0 && only != board) {
            continue;
        }
        if (int rc = makeBoard(board, inDir, outDir, ascii, previewDir); rc != 0) {
            return rc;
        }
    }
    return 0;
}
