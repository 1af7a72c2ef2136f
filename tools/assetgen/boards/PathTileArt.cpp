#include "PathTileArt.hpp"

#include "TileShapes.hpp"

namespace assetgen::boards {

namespace {

// The corners of the cell: left, top, right, bottom.
constexpr Point kLeft{0, 16}, kTop{32, 0}, kRight{64, 16}, kBottom{32, 32}, kCentre{32, 16};

Point toward(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

struct Edge {
    int dir;
    Point a, b;
};

// Each direction leaves the cell through one of its four edges.
constexpr Edge kEdges[4] = {
    {DownRight, kRight, kBottom},
    {DownLeft, kBottom, kLeft},
    {UpLeft, kLeft, kTop},
    {UpRight, kTop, kRight},
};

void kerb(cairo_t* cr, const Edge& e, Rgb kerbColour, Rgb topLine) {
    const Point a2 = toward(e.a, kCentre, 0.2), b2 = toward(e.b, kCentre, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, e.a.x, e.a.y);
    cairo_line_to(cr, e.b.x, e.b.y);
    cairo_line_to(cr, b2.x, b2.y);
    cairo_line_to(cr, a2.x, a2.y);
    cairo_close_path(cr);
    setColor(cr, kerbColour);
    cairo_fill(cr);
    // The kerb's inner lip catches the light.
    cairo_new_path(cr);
    cairo_move_to(cr, a2.x, a2.y);
    cairo_line_to(cr, b2.x, b2.y);
    setColor(cr, topLine, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

} // namespace

void drawPathTile(cairo_t* cr, const PlanetStyle& s, int mask, bool lit) {
    const Rgb slab = lit ? mix(s.path, pal::kGlow, 0.8) : s.path;
    const Rgb kerbColour = lit ? hex(0xF2B84B) : s.pathKerb;
    cairo_save(cr);
    cairo_new_path(cr);
    pathCell(cr, kTileHeight, 0.6);
    setColor(cr, slab);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Paving: a faint inner diamond and a few joints along the road.
    cairo_new_path(cr);
    pathDiamond(cr, 32, 16, 19, 9.5);
    setColor(cr, darker(slab, 0.06), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (lit) {
        // A lit slab glows from the middle and shows a golden rim, so a lit route reads as a chain
        // of lamps even on the palest planets.
        radialGlow(cr, 32, 16, 24, pal::kWhite, 0.8);
        cairo_new_path(cr);
        pathDiamond(cr, 32, 16, 25, 12.5);
        setColor(cr, hex(0xF2B84B), 0.85);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        sparkle(cr, 22, 13, 2.6, pal::kWhite);
        sparkle(cr, 41, 19, 2.0, pal::kWhite);
    } else {
        Rng rng(static_cast<std::uint64_t>(mask) * 31 + 5);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            pathCircle(cr, rng.uniform(14, 50), rng.uniform(8, 24), rng.uniform(0.6, 1.1));
            setColor(cr, darker(slab, 0.1), 0.7);
            cairo_fill(cr);
        }
    }
    for (const Edge& e : kEdges) {
        if ((mask & e.dir) == 0) {
            kerb(cr, e, kerbColour, lit ? pal::kWhite : lighter(s.path, 0.4));
        }
    }
    cairo_restore(cr);
}

} // namespace assetgen::boards
