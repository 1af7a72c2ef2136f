#include "SpacePictures.hpp"

#include "Canvas.hpp"

#include <array>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Runs `content` three times, shifted by −w, 0 and +w, so whatever crosses the left or right edge
// comes back on the other side and the picture tiles along x without a seam.
void wrapped(cairo_t* cr, double w, const std::function<void()>& content) {
    for (int k = -1; k <= 1; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k * w, 0);
        content();
        cairo_restore(cr);
    }
}

void nebula(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    pathCircle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The shading every planet shares: a soft light from the upper left, the night side at the lower
// right, a thin atmosphere rim and the outline.
void planetLight(cairo_t* cr, double cx, double cy, double r, Rgb atmosphere) {
    cairo_save(cr);
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.45, cy - r * 0.5, r * 0.1, cx - r * 0.2,
                                                     cy - r * 0.2, r * 1.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.07, 0.05, 0.18, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.07, 0.05, 0.18, 0.65);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    strokeOutline(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r - 2.5); }, 2.5, atmosphere, 0.45);
    strokeOutline(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, 3);
}

void clipDisc(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r);
    cairo_clip(cr);
}

// Horizontal bands with wavy edges, for the gas giants.
void bands(cairo_t* cr, double cx, double cy, double r, const std::vector<std::pair<double, Rgb>>& stripes,
           double wave, std::uint64_t seed) {
    Rng rng(seed);
    for (const auto& [at, colour] : stripes) {
        const double y0 = cy + at * r;
        const double thick = r * rng.uniform(0.08, 0.16);
        const double phase = rng.uniform(0, 6.28);
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double x = cx - r + 2 * r * i / 40.0;
            cairo_line_to(cr, x, y0 + std::sin(i * 0.5 + phase) * wave * r);
        }
        for (int i = 40; i >= 0; --i) {
            const double x = cx - r + 2 * r * i / 40.0;
            cairo_line_to(cr, x, y0 + thick + std::sin(i * 0.45 + phase + 1) * wave * r);
        }
        cairo_close_path(cr);
        setColor(cr, colour, 0.85);
        cairo_fill(cr);
    }
}

void craters(cairo_t* cr, double cx, double cy, double r, Rgb colour, int count, std::uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double a = rng.uniform(0, 6.28);
        const double d = std::sqrt(rng.uniform(0, 1)) * r * 0.8;
        const double cr0 = r * rng.uniform(0.06, 0.14);
        const double x = cx + std::cos(a) * d;
        const double y = cy + std::sin(a) * d;
        cairo_new_path(cr);
        pathEllipse(cr, x, y, cr0, cr0 * 0.8);
        setColor(cr, darker(colour, 0.22));
        cairo_fill(cr);
        cairo_new_path(cr);
        pathEllipse(cr, x + cr0 * 0.2, y + cr0 * 0.2, cr0 * 0.75, cr0 * 0.55);
        setColor(cr, lighter(colour, 0.12));
        cairo_fill(cr);
    }
}

void saturnRing(cairo_t* cr, double cx, double cy, double r, bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -16 * M_PI / 180);
    cairo_scale(cr, 1, 0.3);
    // Only the half of the ring in front of (or behind) the body.
    cairo_new_path(cr);
    cairo_rectangle(cr, -2 * r, front ? 0 : -2 * r, 4 * r, 2 * r);
    cairo_clip(cr);
    const double bandsR[][3] = {{1.75, 1.52, 0}, {1.48, 1.3, 1}, {1.27, 1.12, 2}};
    const Rgb colours[] = {hex(0xF3DDA0), hex(0xD9B25C), hex(0xC79A4A)};
    for (const auto& b : bandsR) {
        cairo_new_path(cr);
        pathCircle(cr, 0, 0, b[0] * r);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, b[1] * r, 2 * M_PI, 0);
        setColor(cr, colours[static_cast<int>(b[2])]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Outline the ring's two edges (drawn in the untransformed space so the line stays 3 wide).
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -16 * M_PI / 180);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2 * r, front ? 0 : -2 * r * 0.3, 4 * r, 2 * r * 0.3);
    cairo_clip(cr);
    for (double k : {1.75, 1.12}) {
        cairo_new_path(cr);
        pathEllipse(cr, 0, 0, k * r, k * r * 0.3);
        setColor(cr, pal::kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawSpaceBackdrop(cairo_t* cr, int w, int h) {
    drawSpace(cr, w, h, 2024);
}

// A corner decoration: a puffy space cloud round the picture's centre (which the menus put on the
// window's corner), a lighter inner layer, a small planet and twinkles in the quarter that shows.
void drawBorder(cairo_t* cr, int w, int h, Rgb cloud, int quarterX, int quarterY, std::uint64_t seed) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    Rng rng(seed);
    auto ring = [&](double core, double dmin, double dmax, double rmin, double rmax, int count) {
        std::vector<std::array<double, 3>> puffs;
        puffs.push_back({cx, cy, w * core});
        for (int i = 0; i < count; ++i) {
            const double a = i * 2 * M_PI / count + rng.uniform(-0.12, 0.12);
            const double d = w * rng.uniform(dmin, dmax);
            puffs.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d, w * rng.uniform(rmin, rmax)});
        }
        return puffs;
    };
    auto shapeOf = [](const std::vector<std::array<double, 3>>& puffs) {
        return PathFn([puffs](cairo_t* c) {
            for (const auto& p : puffs) {
                pathCircle(c, p[0], p[1], p[2]);
            }
        });
    };
    const PathFn outer = shapeOf(ring(0.3, 0.29, 0.33, 0.08, 0.12, 14));
    const PathFn inner = shapeOf(ring(0.17, 0.17, 0.2, 0.06, 0.085, 10));
    radialGlow(cr, cx, cy, w / 2.0, cloud, 0.4);
    dropShadow(cr, outer, 0, 5, 10, 0.3);
    strokeOutline(cr, outer, 6);
    drawShaded(cr, outer, tonesOf(cloud), {0, 12, 8});
    strokeOutline(cr, inner, 5);
    drawShaded(cr, inner, tonesOf(lighter(cloud, 0.25)), {0, 8, 6});
    // Swirls in the inner layer.
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, lighter(cloud, 0.6), 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, w * (0.07 + 0.05 * i), i * 2.1, i * 2.1 + 1.7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // What shows in the window: the quarter towards (quarterX, quarterY).
    for (int i = 0; i < 9; ++i) {
        const double a = rng.uniform(0.1, 1.47);
        const double d = w * rng.uniform(0.12, 0.46);
        sparkle(cr, cx + quarterX * std::cos(a) * d, cy + quarterY * std::sin(a) * d, rng.uniform(5, 11),
                pal::kStar, 0.95);
    }
    drawPlanet(cr, static_cast<int>(seed % 5) + 1, cx + quarterX * w * 0.22, cy + quarterY * h * 0.22,
               w * 0.075);
    // A shooting star leaving the cloud.
    const double sx = cx + quarterX * w * 0.36;
    const double sy = cy + quarterY * h * 0.1;
    cairo_pattern_t* tail = cairo_pattern_create_linear(sx, sy, sx - quarterX * 60, sy - quarterY * 30);
    cairo_pattern_add_color_stop_rgba(tail, 0, 1, 0.97, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgba(tail, 1, 1, 0.97, 0.88, 0);
    cairo_set_source(cr, tail);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx - quarterX * 60, sy - quarterY * 30);
    cairo_stroke(cr);
    cairo_pattern_destroy(tail);
    sparkle(cr, sx, sy, 9, pal::kStar);
}

void drawGlass(cairo_t* cr, int w, int h, double tint, double vignette) {
    cairo_set_source_rgba(cr, pal::kNight.r, pal::kNight.g, pal::kNight.b, tint);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(1, 1, 0.55, 1, 1, 1.45);
    cairo_pattern_add_color_stop_rgba(g, 0, pal::kNight.r, pal::kNight.g, pal::kNight.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::kNight.r, pal::kNight.g, pal::kNight.b, vignette);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Two soft reflections across the pane.
    const double bands[][3] = {{0.18, 0.09, 0.07}, {0.34, 0.04, 0.05}};
    for (const auto& b : bands) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * b[0], 0);
        cairo_line_to(cr, w * (b[0] + b[1]), 0);
        cairo_line_to(cr, w * (b[0] + b[1]) - h * 0.6, h);
        cairo_line_to(cr, w * b[0] - h * 0.6, h);
        cairo_close_path(cr);
        setColor(cr, pal::kWhite, b[2]);
        cairo_fill(cr);
    }
    // A faint violet sheen from the top.
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, 0, h * 0.5);
    cairo_pattern_add_color_stop_rgba(s, 0, pal::kNebula.r, pal::kNebula.g, pal::kNebula.b, 0.25);
    cairo_pattern_add_color_stop_rgba(s, 1, pal::kNebula.r, pal::kNebula.g, pal::kNebula.b, 0);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
}

} // namespace

void drawSpace(cairo_t* cr, int w, int h, std::uint64_t seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, pal::kNight.r, pal::kNight.g, pal::kNight.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, pal::kDeep.r, pal::kDeep.g, pal::kDeep.b);
    const Rgb low = mix(pal::kDeep, pal::kNebula, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(seed);
    struct Cloud {
        double x, y, rx, ry;
        Rgb c;
        double a;
    };
    std::vector<Cloud> clouds;
    const Rgb tints[] = {pal::kNebula, hex(0xB04FA8), hex(0x2E7DB0), hex(0x7A4FD0)};
    for (int i = 0; i < 16; ++i) {
        clouds.push_back({rng.uniform(0, w), rng.uniform(h * 0.1, h * 0.95), rng.uniform(120, 300),
                          rng.uniform(60, 150), tints[rng.range(0, 3)], rng.uniform(0.12, 0.3)});
    }
    const std::uint64_t starSeed = rng.next();
    wrapped(cr, w, [&] {
        for (const Cloud& c : clouds) {
            nebula(cr, c.x, c.y, c.rx, c.ry, c.c, c.a);
        }
        starField(cr, w, h, w * h / 2200, starSeed, 1.7);
    });
}

void drawPlanet(cairo_t* cr, int n, double cx, double cy, double r) {
    const Rgb base = pal::kPlanets[(n - 1) % 5];
    if (n == 2) {
        saturnRing(cr, cx, cy, r, false);
    }
    dropShadow(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, 0, 0, r * 0.25, 0.0);
    radialGlow(cr, cx, cy, r * 1.35, lighter(base, 0.3), 0.25);
    fillPath(
        cr, [=](cairo_t* c) { pathCircle(c, cx, cy, r); }, base);
    cairo_save(cr);
    clipDisc(cr, cx, cy, r);
    switch (n) {
    case 1: // MARS: rusty with craters and a polar cap
        craters(cr, cx, cy, r, base, 9, 11);
        cairo_new_path(cr);
        pathEllipse(cr, cx - r * 0.1, cy - r * 0.92, r * 0.45, r * 0.2);
        setColor(cr, pal::kWhite, 0.9);
        cairo_fill(cr);
        break;
    case 2: // SATURN: soft golden bands
        bands(cr, cx, cy, r,
              {{-0.7, lighter(base, 0.3)},
               {-0.3, darker(base, 0.1)},
               {0.1, lighter(base, 0.25)},
               {0.45, darker(base, 0.12)}},
              0.015, 22);
        break;
    case 3: // JUPITER: wavy bands and the storm eye
        bands(cr, cx, cy, r,
              {{-0.75, darker(base, 0.15)},
               {-0.45, lighter(base, 0.35)},
               {-0.15, darker(base, 0.25)},
               {0.15, lighter(base, 0.3)},
               {0.45, darker(base, 0.18)},
               {0.72, lighter(base, 0.2)}},
              0.03, 33);
        cairo_new_path(cr);
        pathEllipse(cr, cx + r * 0.3, cy + r * 0.3, r * 0.24, r * 0.13);
        setColor(cr, hex(0xC0603A));
        cairo_fill_preserve(cr);
        setColor(cr, pal::kOutline, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case 4: { // PLUTO: icy with a bright heart-shaped plain
        craters(cr, cx, cy, r, base, 6, 44);
        const double hx = cx + r * 0.15;
        const double hy = cy + r * 0.15;
        const double s = r * 0.42;
        cairo_new_path(cr);
        cairo_move_to(cr, hx, hy + s * 0.9);
        cairo_curve_to(cr, hx - s * 1.2, hy + s * 0.1, hx - s * 0.8, hy - s * 0.8, hx, hy - s * 0.35);
        cairo_curve_to(cr, hx + s * 0.8, hy - s * 0.8, hx + s * 1.2, hy + s * 0.1, hx, hy + s * 0.9);
        setColor(cr, pal::kWhite, 0.75);
        cairo_fill(cr);
        break;
    }
    default: // VENUS: swirling pink clouds
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            const double y = cy - r * 0.8 + i * r * 0.32;
            cairo_move_to(cr, cx - r, y);
            cairo_curve_to(cr, cx - r * 0.4, y - r * 0.25, cx + r * 0.1, y + r * 0.25, cx + r, y - r * 0.05);
            setColor(cr, i % 2 == 0 ? lighter(base, 0.4) : darker(base, 0.1), 0.8);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
        }
        break;
    }
    cairo_restore(cr);
    planetLight(cr, cx, cy, r, lighter(base, 0.5));
    if (n == 2) {
        saturnRing(cr, cx, cy, r, true);
    }
}

PictureList spacePictures() {
    PictureList list;
    // The space strip: two copies side by side scroll by one width, so a copy must be at least as
    // wide as the window: 1440 covers every screen up to 20:9 (1423 at the fixed 640 height). Like
    // every full-screen backdrop it is a file of its own, loaded by the scenes that show it, so the
    // atlases (resident for the whole game) keep to the pieces used everywhere.
    list.push_back({"space.png", 1440, 640, PictureGroup::Loose, drawSpaceBackdrop});
    // The planets cross the background at random heights (40..600) and leave at x = −300, so each
    // stays under 600 wide; their sizes differ so that two never look alike.
    const int sizes[5][2] = {{180, 180}, {330, 200}, {250, 250}, {140, 140}, {200, 200}};
    const double radii[5] = {84, 82, 119, 64, 94};
    for (int n = 1; n <= 5; ++n) {
        list.push_back(
            {"planet" + std::to_string(n) + ".png", sizes[n - 1][0], sizes[n - 1][1], PictureGroup::Scenery,
             [n, r = radii[n - 1]](cairo_t* cr, int w, int h) { drawPlanet(cr, n, w / 2.0, h / 2.0, r); }});
    }
    // The menus' corner borders swing ±15 degrees round their middle, which sits on the window's
    // corner; a quarter shows: 360 square puts a 150-deep cloud in the corner.
    list.push_back({"border_left.png", 360, 360, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawBorder(cr, w, h, hex(0x7A4FD0), 1, 1, 5); }});
    list.push_back({"border_right.png", 360, 360, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawBorder(cr, w, h, hex(0xC45BB0), -1, 1, 2); }});
    list.push_back({"border_bottom.png", 360, 360, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawBorder(cr, w, h, hex(0x3C8FD0), 1, -1, 8); }});
    // The glass panes are stretched to the window over the board preview; smooth tints, so 360 × 240
    // (the window's 3:2) is plenty. The menus' pane dims the map, the help and options pane more so
    // that text reads, the map pane the least.
    list.push_back({"glass_home.png", 360, 240, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawGlass(cr, w, h, 0.42, 0.75); }});
    list.push_back({"glass_help.png", 360, 240, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawGlass(cr, w, h, 0.6, 0.8); }});
    list.push_back({"glass_map.png", 360, 240, PictureGroup::Scenery,
                    [](cairo_t* cr, int w, int h) { drawGlass(cr, w, h, 0.12, 0.6); }});
    return list;
}

} // namespace assetgen
