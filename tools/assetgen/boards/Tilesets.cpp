/*
 * Turns each tileset description into one picture and writes the pictures as PNG files. A drawer
 * chosen by the tileset's first gid paints one tile at the origin, and the sheet loop moves that
 * origin from cell to cell by local id. The writing step goes through the themes, draws their
 * tilesets and skips file names it has already seen.
 */
#include "Tilesets.hpp"

#include "BuildingArt.hpp"
#include "GroundArt.hpp"
#include "ImageIo.hpp"
#include "MarkArt.hpp"
#include "PathTileArt.hpp"
#include "SceneryArt.hpp"

#include <cstdio>
#include <functional>
#include <set>

namespace assetgen::boards {

namespace {

// Draws the tile of local id `id` at the origin; false when that id has no picture.
using TileDrawer = std::function<bool(cairo_t* cr, int id)>;

// The returned function may hold the style by reference, so the style must outlive it. A first gid
// without a case of its own gets the ground drawer.
TileDrawer drawerFor(const TilesetInfo& t, const PlanetStyle& style) {
    switch (t.firstGid) {
    case kPathFirstGid:
        return [&style](cairo_t* cr, int id) {
            // Lit tiles repeat the plain ones kLitOffset ids higher, so the remainder finds the
            // shape for both.
            const bool lit = id >= kLitOffset;
            const PathTile* tile = pathTileOf(kPathFirstGid + id % kLitOffset);
            if (tile == nullptr) {
                return false;
            }
            drawPathTile(cr, style, tile->mask, lit);
            return true;
        };
    case kMarksFirstGid:
        return [](cairo_t* cr, int id) {
            const int gid = kMarksFirstGid + id;
            if (gid == kBarrierSlashGid || gid == kBarrierBackslashGid) {
                drawBarrierMark(cr, gid == kBarrierSlashGid);
            } else if (gid == kStartGid) {
                drawStartMark(cr);
            } else if (gid == kFinishGid) {
                drawFinishMark(cr);
            } else if (gid > kNumberGidBase && gid <= kNumberGidBase + kMaxNumber) {
                drawNumberMark(cr, gid - kNumberGidBase);
            } else {
                return false;
            }
            return true;
        };
    case kBuildingFirstGid:
        return [](cairo_t* cr, int id) {
            // The id packs two values: the remainder is the building kind and the quotient is the
            // frame, so id kSecondFrameOffset + k is kind k in frame 1.
            const int kind = id % kSecondFrameOffset;
            for (int k : kBuildingKinds) {
                if (k == kind) {
                    drawBuilding(cr, kind, id / kSecondFrameOffset, kTileWidth / 2.0,
                                 kBuildingTileHeight - kTileHeight / 2.0, 1.0);
                    return true;
                }
            }
            return false;
        };
    case kSceneryFirstGid:
        return [&style](cairo_t* cr, int id) {
            drawScenery(cr, style, static_cast<Scenery>(id));
            return true;
        };
    default:
        return [&style](cairo_t* cr, int id) {
            drawGround(cr, style, static_cast<Ground>(id));
            return true;
        };
    }
}

Surface drawTileset(const TilesetInfo& t, const PlanetStyle& style) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.imageWidth(), t.imageHeight()));
    cairo_t* cr = cairo_create(s.get());
    const TileDrawer draw = drawerFor(t, style);
    for (int id = 0; id < t.tileCount; ++id) {
        cairo_save(cr);
        // Ids run row by row: with 8 columns, id 10 lands in column 2 of row 1. The clip keeps a
        // tile from painting over its neighbours, and save and restore undo both clip and shift
        // before the next id.
        cairo_translate(cr, (id % t.columns) * t.tileWidth, (id / t.columns) * t.tileHeight);
        cairo_rectangle(cr, 0, 0, t.tileWidth, t.tileHeight);
        cairo_clip(cr);
        // An id without a picture leaves its cell transparent, since a new image surface starts
        // cleared.
        draw(cr, id);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

} // namespace

std::vector<TilesetPicture> drawTilesets(const BoardTheme& theme) {
    const PlanetStyle& style = planetStyle(theme);
    std::vector<TilesetPicture> out;
    for (const TilesetInfo& info : tilesetsOf(theme)) {
        out.push_back({info, drawTileset(info, style)});
    }
    return out;
}

bool generateBoardTilesets(const std::string& outDir) {
    std::set<std::string> written;
    for (const BoardTheme& theme : kThemes) {
        for (const TilesetPicture& p : drawTilesets(theme)) {
            // The marks and buildings are the same on every planet: written once.
            if (!written.insert(p.info.file).second) {
                continue;
            }
            // The surface status is tested first, so a surface in error is not handed to writePng.
            if (cairo_surface_status(p.surface.get()) != CAIRO_STATUS_SUCCESS ||
                !writePng(outDir + "/" + p.info.file, p.surface.get())) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", p.info.file.c_str());
                return false;
            }
        }
    }
    return true;
}

} // namespace assetgen::boards
