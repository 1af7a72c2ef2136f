/*
 * Turns a parsed map and the drawn tilesets into pictures: the whole map, an enlarged region or a
 * small card. These all end in drawMap, which works in map pixels; the callers first paint the
 * background in output pixels, then scale and shift the context so that the wanted corner of the
 * map lands on the origin. Tiles are matched to their pictures by image file name.
 */
#include "MapPicture.hpp"

#include "Canvas.hpp"
#include "Palette.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen::boards {

namespace {

// The result points into the vector, so it is good only while that vector is unchanged. Without a
// match it is null, and drawMap leaves the cell empty.
const TilesetPicture* pictureFor(const engine::TmxTileset& t, const std::vector<TilesetPicture>& tilesets) {
    for (const TilesetPicture& p : tilesets) {
        if (p.info.file == t.image) {
            return &p;
        }
    }
    return nullptr;
}

void spaceBackground(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = pal::kNight, bottom = pal::kDeep;
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this gives up just the one from the
    // create call.
    cairo_pattern_destroy(g);
}

// The mean centre of the path slabs, in map pixels (top-down); the map's centre without a path.
Point pathCentre(const engine::TmxMap& map) {
    const engine::Size size = map.pixelSize();
    const engine::TmxLayer* base = map.layer("Base");
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; base && y < base->height; ++y) {
        for (int x = 0; x < base->width; ++x) {
            if (base->gidAt(x, y) != 0) {
                // Odd rows sit half a tile further right. With 64 × 32 tiles, cell (2, 3) has its
                // centre at x = 128 + 64 = 192, y = 48 + 16 = 64.
                sx += x * map.tileWidth + ((y & 1) ? map.tileWidth : map.tileWidth / 2.0);
                sy += y * map.tileHeight / 2.0 + map.tileHeight / 2.0;
                ++count;
            }
        }
    }
    return count == 0 ? Point{size.width / 2, size.height / 2} : Point{sx / count, sy / count};
}

} // namespace

void drawMap(cairo_t* cr, const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets) {
    for (const engine::TmxLayer& layer : map.layers) {
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                const uint32_t gid = layer.gidAt(x, y);
                const engine::TmxTileset* t = map.tilesetFor(gid);
                const TilesetPicture* p = t ? pictureFor(*t, tilesets) : nullptr;
                if (p == nullptr) {
                    continue;
                }
                const engine::TmxImageRect src = t->tileRect(static_cast<int>(gid) - t->firstGid);
                const double px = x * map.tileWidth + ((y & 1) ? map.tileWidth / 2.0 : 0.0);
                // Rows are half a tile apart, and taller tiles grow upwards from the cell's
                // bottom. With 32-pixel cells, an 80-pixel tile in row 4 has its bottom at 96 and
                // its top at 16, so later rows must be painted over earlier ones.
                const double bottom = y * map.tileHeight / 2.0 + map.tileHeight;
                const double top = bottom - src.height;
                cairo_save(cr);
                cairo_rectangle(cr, px, top, src.width, src.height);
                // The clip keeps the rest of the tileset sheet out; without the restore the clips
                // would intersect and hide the following tiles.
                cairo_clip(cr);
                cairo_set_source_surface(cr, p->surface.get(), px - src.x, top - src.y);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
    }
}

Surface drawWholeMap(const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets) {
    const engine::Size size = map.pixelSize();
    return drawMapRegion(map, tilesets, 0, 0, size.width, size.height, 1.0);
}

Surface drawMapRegion(const engine::TmxMap& map, const std::vector<TilesetPicture>& tilesets, double x,
                      double y, double w, double h, double zoom) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * zoom),
                                         static_cast<int>(h * zoom)));
    cairo_t* cr = cairo_create(s.get());
    spaceBackground(cr, w * zoom, h * zoom);
    cairo_scale(cr, zoom, zoom);
    // Being set after the scale, the shift counts in map pixels: at zoom 2 with x = 100, map
    // column 110 lands on pixel 20.
    cairo_translate(cr, -x, -y);
    drawMap(cr, map, tilesets);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

void drawBoardCard(cairo_t* cr, int size, const engine::TmxMap& map,
                   const std::vector<TilesetPicture>& tilesets) {
    // A close look at the middle of the path, about a quarter of a screen across, so the buildings
    // and the road read even on a small card.
    constexpr double kSide = 440;
    const engine::Size mapSize = map.pixelSize();
    const Point centre = pathCentre(map);
    // Limiting the side to the map's own size keeps the upper bounds of the clamps below from
    // going negative. On a map 1000 wide, a path centre at 900 gives 680, which is pulled back to
    // 560.
    const double side =
        std::min({kSide, static_cast<double>(mapSize.width), static_cast<double>(mapSize.height)});
    const double x0 = std::clamp(centre.x - side / 2, 0.0, mapSize.width - side);
    const double y0 = std::clamp(centre.y - side / 2, 0.0, mapSize.height - side);
    cairo_save(cr);
    spaceBackground(cr, size, size);
    const double scale = size / side;
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -x0, -y0);
    drawMap(cr, map, tilesets);
    cairo_restore(cr);
}

std::optional<engine::TmxMap> readMapFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto map = engine::parseTmx(text.str(), &error);
    if (!map) {
        std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), error.c_str());
    }
    return map;
}

} // namespace assetgen::boards
