// Hair styles in the head frame. Each style has a back part (behind the head, and for long hair
// behind the shoulders) and a front part (over the head, framing the face).
#include "tools/assetgen/pictures/cast/BodyParts.hpp"
#include "tools/assetgen/pictures/cast/HeadParts.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen::cast {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

using Points = std::vector<double>;

// Points are stored flat as x, y, x, y, which is why the path helpers get size() / 2 as their
// count.
void add(Points& p, double x, double y) {
    p.push_back(x);
    p.push_back(y);
}

// Points along an arc (degrees, screen angles: 180 left, 270 top, 360 right).
void arc(Points& p, double cx, double cy, double r, double from, double to, int steps, double bump = 0.0) {
    // Both ends are included, so there are steps + 1 points: 180 to 360 in 8 steps gives 9 points,
    // 22.5 degrees apart.
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kDeg;
        // Odd points move out by bump, which makes the scalloped edge of curls. An even step count
        // leaves both ends on the plain radius.
        const double rr = r + ((i % 2 == 1) ? bump : 0.0);
        add(p, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
}

void blob(cairo_t* cr, const Points& p) {
    blobPath(cr, p.data(), static_cast<int>(p.size() / 2));
}
void poly(cairo_t* cr, const Points& p, double r) {
    roundedPolygonPath(cr, p.data(), static_cast<int>(p.size() / 2), r);
}

Points mirrored(const Points& p) {
    Points m;
    // Negating x alone would reverse the winding, so the pairs are also read from last to first.
    // (0.7, -0.32), (0.98, -0.52) becomes (-0.98, -0.52), (-0.7, -0.32). Stopping at i >= 2 keeps
    // the unsigned index from wrapping, and an empty list gives an empty result.
    for (size_t i = p.size(); i >= 2; i -= 2) {
        add(m, -p[i - 2], p[i - 1]);
    }
    return m;
}

// The shared route for filled hair shapes, so pieces painted in separate calls, such as a tail and
// its cap, match in colour and finish.
void hairPart(const Figure& f, const PathFn& path) {
    f.part(path, f.look.hairColour, 0.17, 0.08);
}

// A strand line inside the hair for texture.
void strand(const Figure& f, double x0, double y0, double cx, double cy, double x1, double y1) {
    strokeLine(
        f.cr,
        [&](cairo_t* c) {
            cairo_move_to(c, x0, y0);
            // Both control points are the same, so the line bends towards (cx, cy) without
            // reaching it. Its middle is three quarters control point and one eighth each end:
            // ends at y = -1.3 with control -1.05 give about -1.11.
            cairo_curve_to(c, cx, cy, cx, cy, x1, y1);
        },
        darker(f.look.hairColour, 0.22), f.outline * 0.6);
}

// The round back of the head's hair, so hats and short styles keep a hairy silhouette.
Points backCap(double down) {
    // Runs from the left side over the crown, whose top is at y = -1.17, to the right side and
    // back along the nape. Since y grows downwards, a larger down value gives a longer nape.
    Points p;
    add(p, -1.18, down);
    arc(p, 0, -0.05, 1.12, 180, 360, 8);
    add(p, 1.18, down);
    add(p, 0.8, down + 0.12);
    add(p, -0.8, down + 0.12);
    return p;
}

Points curlsOnTop(double cx, double cy, double r) {
    Points p;
    // 342 degrees in 19 steps is 18 degrees a step, so the 20 points close the circle without
    // repeating the first one. The even number of points also keeps bumped and plain ones
    // alternating across the seam.
    arc(p, cx, cy, r, 0, 342, 19, r * 0.13);
    return p;
}

void bow(const Figure& f, double x, double y, double size) {
    const Rgb c = f.look.accent;
    f.part(
        [&](cairo_t* cr) {
            const Points left = {x, y, x - size * 1.1, y - size * 0.75, x - size * 1.2, y + size * 0.7};
            // The lower corner comes first here and the upper one first on the left, so both loops
            // wind the same way within the one path.
            const Points right = {x, y, x + size * 1.2, y + size * 0.7, x + size * 1.1, y - size * 0.75};
            poly(cr, left, size * 0.35);
            poly(cr, right, size * 0.35);
        },
        c, 0.2, 0.12);
    // Painted after the loops to cover the point where they meet.
    f.part([&](cairo_t* cr) { ellipsePath(cr, x, y, size * 0.38, size * 0.38); }, darker(c, 0.08), 0.0, 0.25);
}

void bead(const Figure& f, double x, double y) {
    f.part([&](cairo_t* cr) { ellipsePath(cr, x, y, 0.12, 0.1); }, f.look.accent, 0.15, 0.25);
}

void braid(const Figure& f, double x0, double y0, double x1, double y1, double r) {
    hairPart(f, [&](cairo_t* cr) {
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n;
            // The vertical radius is 0.62 of the spacing, so each ellipse overlaps the next and
            // the braid has no gaps. From -0.3 to 1.8 the spacing is 0.35 and the radius about
            // 0.22. The radius comes from y1 - y0, so a braid must run downwards.
            ellipsePath(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, (y1 - y0) / n * 0.62);
        }
    });
}

} // namespace

// Inside a case, later calls cover earlier ones, so tails, bunches and braids come before the cap
// that hides their roots. Styles that reach the default, such as Flame and BaldTufts, have no back
// part.
void paintHairBack(const Figure& f) {
    const Look& l = f.look;
    switch (l.hair) {
    case Hair::Bob:
    case Hair::SideBob: {
        Points p;
        add(p, -1.18, 0.86);
        arc(p, 0, -0.02, 1.2, 175, 365, 10);
        add(p, 1.18, 0.86);
        add(p, 0.7, 0.98);
        add(p, -0.7, 0.98);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        break;
    }
    case Hair::Long: {
        Points p;
        // The crown arc is the bob's; only the hem differs, at 1.75 to 1.9 instead of 0.86 to
        // 0.98.
        add(p, -1.22, 1.75);
        arc(p, 0, -0.02, 1.2, 175, 365, 10);
        add(p, 1.22, 1.75);
        add(p, 0.6, 1.9);
        add(p, -0.6, 1.9);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        break;
    }
    case Hair::Ponytail: {
        const Points tail = {0.3,  -1.0, 0.95, -1.18, 1.42, -0.88, 1.62, -0.22, 1.5,  0.55,
                             1.22, 1.08, 1.18, 0.45,  1.12, -0.2,  0.88, -0.58, 0.38, -0.68};
        hairPart(f, [&](cairo_t* cr) { blob(cr, tail); });
        strand(f, 1.0, -0.92, 1.42, -0.4, 1.3, 0.55);
        const Points cap = backCap(0.3);
        hairPart(f, [&](cairo_t* cr) { blob(cr, cap); });
        // The hair tie follows the cap, or the cap would paint over part of it.
        f.part([&](cairo_t* cr) { ellipsePath(cr, 0.82, -0.98, 0.2, 0.22); }, l.accent, 0.2, 0.15);
        break;
    }
    case Hair::Bunches: {
        const Points right = {0.82,  -0.72, 1.32, -0.92, 1.75, -0.62, 1.9,
                              -0.05, 1.72,  0.5,  1.42,  0.08, 1.06,  -0.22};
        // Only the right bunch is written out, so an edit to its points changes both sides alike.
        const Points left = mirrored(right);
        hairPart(f, [&](cairo_t* cr) { blob(cr, right); });
        hairPart(f, [&](cairo_t* cr) { blob(cr, left); });
        const Points cap = backCap(0.3);
        hairPart(f, [&](cairo_t* cr) { blob(cr, cap); });
        break;
    }
    case Hair::Braids: {
        for (int i = 0; i < 8; ++i) {
            // Eight roots from -1.12 to 1.12 in steps of 0.32, symmetric about the middle. The
            // factor 1.04 spreads the lower ends slightly, and the bead uses it too so that it
            // stays under its braid.
            const double x = -1.12 + i * 0.32;
            braid(f, x, -0.3, x * 1.04, 1.8, 0.17);
            bead(f, x * 1.04, 1.86);
        }
        const Points cap = backCap(0.4);
        hairPart(f, [&](cairo_t* cr) { blob(cr, cap); });
        break;
    }
    case Hair::Bun: {
        // The bun reaches down to about -0.7, well below the front hair's crown at -1.11, so the
        // two overlap without a gap.
        const Points bun = curlsOnTop(0, -1.24, 0.5);
        hairPart(f, [&](cairo_t* cr) { blob(cr, bun); });
        strand(f, -0.3, -1.3, 0.0, -1.05, 0.32, -1.3);
        strand(f, -0.3, -1.0, 0.0, -0.82, 0.3, -1.02);
        break;
    }
    case Hair::Puff: {
        const Points puff = curlsOnTop(0, -1.28, 0.66);
        hairPart(f, [&](cairo_t* cr) { blob(cr, puff); });
        break;
    }
    case Hair::Curly: {
        Points p;
        // The arc goes 30 degrees past the horizontal on both sides, ending at y = 0.06; the
        // outline closes straight across there.
        arc(p, 0, -0.55, 1.22, 150, 390, 22, 0.14);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        break;
    }
    case Hair::Crop:
    case Hair::Messy:
    case Hair::Quiff:
    case Hair::BowlCut:
    case Hair::ShortCurly: {
        const Points cap = backCap(0.2);
        hairPart(f, [&](cairo_t* cr) { blob(cr, cap); });
        break;
    }
    default:
        break;
    }
}

// Filled styles that frame the face are closed bands: out over the crown, then back along the
// hairline, leaving the face uncovered. Points must keep that order, or the outline crosses
// itself. There is no default, so a new style without a case here paints nothing in front.
void paintHairFront(const Figure& f) {
    const Look& l = f.look;
    switch (l.hair) {
    case Hair::None:
    case Hair::Leafy:
        if (l.hair == Hair::Leafy) {
            const Rgb leaf = l.hairColour;
            for (int i = 0; i < 5; ++i) {
                // Five leaves at 205, 237.5, 270, 302.5 and 335 degrees, symmetric about the top
                // of the head.
                const double a = (205 + i * 32.5) * kDeg;
                // Saved and restored for each leaf; otherwise the moves and turns would add up
                // from one leaf to the next.
                cairo_save(f.cr);
                cairo_translate(f.cr, 0.92 * std::cos(a), 0.1 + 0.92 * std::sin(a));
                // The leaf is drawn with its tip towards negative y, so a quarter turn is added to
                // make it point outwards. At 270 degrees the total is a full turn and the leaf
                // stands upright.
                cairo_rotate(f.cr, a + std::numbers::pi / 2);
                f.part(
                    [&](cairo_t* cr) {
                        cairo_move_to(cr, 0, 0.32);
                        cairo_curve_to(cr, 0.42, 0.1, 0.34, -0.4, 0, -0.62);
                        cairo_curve_to(cr, -0.34, -0.4, -0.42, 0.1, 0, 0.32);
                        cairo_close_path(cr);
                    },
                    leaf, 0.2, 0.1);
                // The vein needs the leaf's own transform, so it is stroked before the restore.
                strokeLine(
                    f.cr,
                    [&](cairo_t* cr) {
                        cairo_move_to(cr, 0, 0.2);
                        cairo_line_to(cr, 0, -0.45);
                    },
                    darker(leaf, 0.25), f.outline * 0.55);
                cairo_restore(f.cr);
            }
        }
        return;
    case Hair::Crop: {
        Points p;
        // Goes from the left side over the crown to the right; the points added after it return
        // from right to left as the hairline.
        arc(p, 0, -0.04, 1.09, 166, 374, 12);
        add(p, 0.96, 0.1);
        add(p, 0.86, -0.2);
        add(p, 0.55, -0.42);
        add(p, 0.2, -0.3);
        add(p, -0.12, -0.5);
        add(p, -0.55, -0.42);
        add(p, -0.86, -0.2);
        add(p, -0.96, 0.1);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        return;
    }
    case Hair::Messy: {
        const Points p = {-1.04, 0.16,  -1.12, -0.35, -1.3,  -0.62, -0.98, -0.72, -0.95, -1.02, -0.62,
                          -0.92, -0.45, -1.28, -0.18, -1.02, 0.1,   -1.32, 0.3,   -1.02, 0.62,  -1.18,
                          0.7,   -0.86, 1.08,  -0.86, 1.02,  -0.5,  1.14,  -0.1,  1.04,  0.16,  0.94,
                          0.08,  0.84,  -0.22, 0.62,  -0.12, 0.5,   -0.42, 0.22,  -0.22, 0.05,  -0.5,
                          -0.2,  -0.26, -0.45, -0.48, -0.62, -0.2,  -0.86, -0.24, -0.94, 0.08};
        // Uses the polygon path with a small corner radius, so the tufts stay pointed.
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.1); });
        return;
    }
    case Hair::Bob: {
        Points p = {-1.2, 0.84, -1.22, 0.05};
        // Stops 10 degrees above the horizontal on each side, because the points at y = 0.05 carry
        // the outline down to the hem. The inner points then leave a side panel from about 0.85 to
        // 1.2 and a level fringe at -0.32.
        arc(p, 0, -0.04, 1.18, 190, 350, 8);
        add(p, 1.22, 0.05);
        add(p, 1.2, 0.84);
        add(p, 0.86, 0.88);
        add(p, 0.84, -0.02);
        add(p, 0.78, -0.3);
        add(p, 0.3, -0.32);
        add(p, -0.3, -0.32);
        add(p, -0.78, -0.3);
        add(p, -0.84, -0.02);
        add(p, -0.86, 0.88);
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.14); });
        return;
    }
    case Hair::SideBob: {
        Points p = {-1.2, 0.84, -1.22, 0.05};
        arc(p, 0, -0.04, 1.18, 190, 350, 8);
        add(p, 1.22, 0.05);
        add(p, 1.2, 0.84);
        add(p, 0.86, 0.88);
        add(p, 0.84, 0.05);
        // From here the fringe climbs from -0.12 on the right to -0.5 on the left, which gives the
        // side sweep.
        add(p, 0.55, -0.12);
        add(p, 0.1, -0.32);
        add(p, -0.45, -0.5);
        add(p, -0.8, -0.38);
        add(p, -0.86, 0.1);
        add(p, -0.88, 0.88);
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.22); });
        strand(f, 0.62, -0.6, 0.1, -0.7, -0.4, -0.6);
        return;
    }
    case Hair::Long: {
        // The front panels end near 1.5, above the back part's hem at 1.75, so the back hair shows
        // below them.
        Points p = {-1.18, 1.5, -1.22, 0.05};
        arc(p, 0, -0.04, 1.18, 190, 350, 8);
        add(p, 1.22, 0.05);
        add(p, 1.18, 1.5);
        add(p, 0.9, 1.52);
        add(p, 0.86, 0.05);
        add(p, 0.8, -0.3);
        add(p, 0.3, -0.34);
        add(p, -0.3, -0.34);
        add(p, -0.8, -0.3);
        add(p, -0.86, 0.05);
        add(p, -0.9, 1.52);
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.16); });
        return;
    }
    case Hair::Ponytail: {
        Points p;
        arc(p, 0, -0.04, 1.08, 168, 372, 12);
        add(p, 0.96, 0.12);
        add(p, 0.9, -0.22);
        add(p, 0.6, -0.52);
        add(p, 0.15, -0.62);
        add(p, -0.3, -0.5);
        add(p, -0.68, -0.22);
        add(p, -0.9, 0.1);
        add(p, -0.98, 0.16);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        strand(f, -0.1, -0.9, 0.3, -0.85, 0.65, -0.65);
        return;
    }
    case Hair::Bunches: {
        Points p;
        arc(p, 0, -0.04, 1.08, 168, 372, 12);
        add(p, 0.96, 0.12);
        add(p, 0.85, -0.25);
        add(p, 0.5, -0.45);
        add(p, 0.12, -0.55);
        // The hairline is lower here than at the points beside it, -0.44 against -0.55, which
        // makes a small point at the middle.
        add(p, 0.0, -0.44);
        add(p, -0.12, -0.55);
        add(p, -0.5, -0.45);
        add(p, -0.85, -0.25);
        add(p, -0.96, 0.12);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        if (f.has(Feature::Bows)) {
            // Bows follow the hair so that they lie on top, at the roots of the bunches.
            bow(f, 0.98, -0.7, 0.26);
            bow(f, -0.98, -0.7, 0.26);
        }
        return;
    }
    case Hair::Braids: {
        Points p;
        arc(p, 0, -0.04, 1.09, 168, 372, 12);
        add(p, 0.96, 0.12);
        add(p, 0.85, -0.28);
        add(p, 0.45, -0.5);
        add(p, 0.05, -0.56);
        add(p, -0.05, -0.56);
        add(p, -0.45, -0.5);
        add(p, -0.85, -0.28);
        add(p, -0.96, 0.12);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        for (int s = -1; s <= 1; s += 2) {
            for (int i = 0; i < 2; ++i) {
                // s is the side and i the braid, giving roots at 0.94 and 1.2 on each side. These
                // end at 1.5, so the back braids, which end at 1.8, show below.
                const double x = s * (0.94 + i * 0.26);
                braid(f, x, -0.05, x + s * 0.04, 1.5, 0.15);
                if (f.has(Feature::Beads)) {
                    bead(f, x + s * 0.04, 1.56);
                }
            }
        }
        return;
    }
    case Hair::Bun:
    case Hair::Puff: {
        Points p;
        arc(p, 0, -0.04, 1.07, 170, 370, 12);
        add(p, 0.96, 0.1);
        add(p, 0.85, -0.3);
        add(p, 0.45, -0.56);
        add(p, 0.0, -0.63);
        add(p, -0.45, -0.56);
        add(p, -0.85, -0.3);
        add(p, -0.96, 0.1);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        strand(f, -0.1, -0.62, -0.5, -0.9, -0.88, -0.25);
        strand(f, 0.1, -0.62, 0.5, -0.9, 0.88, -0.25);
        if (l.hair == Hair::Puff) {
            // The puff itself belongs to the back part; this band, 0.6 wide and centred, sits just
            // under the crown's top at -1.11.
            f.part([&](cairo_t* cr) { roundedRectPath(cr, -0.3, -1.02, 0.6, 0.16, 0.08); }, l.accent, 0.2,
                   0.15);
        }
        return;
    }
    case Hair::Curly: {
        Points p;
        add(p, -1.16, 0.22);
        arc(p, 0, -0.55, 1.18, 160, 380, 18, 0.13);
        add(p, 1.16, 0.22);
        add(p, 0.94, 0.02);
        // Nine points from 0.86 to -0.86 alternate between -0.34 and -0.5, giving a curly fringe.
        // Both ends have even indexes, so the fringe is symmetric.
        for (int i = 0; i <= 8; ++i) {
            const double x = 0.86 - i * 0.215;
            add(p, x, (i % 2 == 0) ? -0.34 : -0.5);
        }
        add(p, -0.94, 0.02);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        return;
    }
    case Hair::Quiff: {
        const Points p = {-1.03, 0.12,  -1.08, -0.4, -0.92, -0.82, -0.5,  -1.16, 0.1,  -1.34,
                          0.62,  -1.26, 0.92,  -1.0, 1.06,  -0.58, 1.06,  -0.1,  1.0,  0.12,
                          0.9,   0.04,  0.82,  -0.3, 0.55,  -0.5,  0.32,  -0.64, 0.06, -0.5,
                          -0.26, -0.62, -0.6,  -0.5, -0.85, -0.28, -0.94, 0.06};
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        strand(f, -0.62, -0.9, -0.1, -1.2, 0.5, -1.05);
        strand(f, -0.3, -0.7, 0.2, -0.98, 0.7, -0.8);
        return;
    }
    case Hair::BowlCut: {
        Points p;
        add(p, -1.06, 0.34);
        arc(p, 0, -0.04, 1.13, 175, 365, 12);
        add(p, 1.06, 0.34);
        add(p, 0.9, 0.34);
        add(p, 0.88, -0.16);
        // Two points at the same height make the straight fringe, with the sides hanging lower, to
        // 0.34.
        add(p, 0.3, -0.2);
        add(p, -0.3, -0.2);
        add(p, -0.88, -0.16);
        add(p, -0.9, 0.34);
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.12); });
        strand(f, -0.2, -0.75, -0.22, -0.45, -0.2, -0.25);
        strand(f, 0.35, -0.75, 0.37, -0.45, 0.38, -0.25);
        return;
    }
    case Hair::BaldTufts: {
        // The tufts begin 0.7 from the middle, so the crown between them stays bare.
        const Points right = {0.7, -0.32, 0.98, -0.52, 1.25, -0.3, 1.3, 0.05, 1.12, 0.32, 0.9, 0.12};
        const Points left = mirrored(right);
        hairPart(f, [&](cairo_t* cr) { blob(cr, right); });
        hairPart(f, [&](cairo_t* cr) { blob(cr, left); });
        return;
    }
    case Hair::Flame: {
        // Five tips, the highest at -1.8 near the middle and the outer pair at -1.0. No back part
        // supports this style, so this outline is the whole silhouette.
        const Points p = {-1.02, 0.12,  -1.12, -0.5, -1.5, -1.0,  -0.85, -0.86, -0.72, -1.5,
                          -0.32, -1.02, 0.02,  -1.8, 0.36, -1.02, 0.82,  -1.52, 0.88,  -0.86,
                          1.5,   -1.0,  1.12,  -0.5, 1.02, 0.12,  0.92,  0.0,   0.7,   -0.4,
                          0.3,   -0.28, 0.0,   -0.5, -0.3, -0.28, -0.7,  -0.4,  -0.92, 0.0};
        hairPart(f, [&](cairo_t* cr) { poly(cr, p, 0.09); });
        return;
    }
    case Hair::Fringe:
        // A single stroked curl, not a filled shape, so its thickness follows the outline width.
        strokeLine(
            f.cr,
            [&](cairo_t* c) {
                cairo_move_to(c, 0.05, -0.72);
                cairo_curve_to(c, 0.22, -0.55, 0.08, -0.38, -0.06, -0.46);
                cairo_curve_to(c, -0.16, -0.52, -0.08, -0.62, 0.0, -0.58);
            },
            l.hairColour, f.outline * 1.3);
        return;
    case Hair::ShortCurly: {
        Points p;
        // An even 16 steps keeps both ends unbumped where the curls meet the hairline points.
        arc(p, 0, -0.04, 1.08, 164, 376, 16, 0.07);
        add(p, 0.94, 0.08);
        add(p, 0.82, -0.32);
        add(p, 0.45, -0.6);
        add(p, 0.0, -0.66);
        add(p, -0.45, -0.6);
        add(p, -0.82, -0.32);
        add(p, -0.94, 0.08);
        hairPart(f, [&](cairo_t* cr) { blob(cr, p); });
        return;
    }
    }
}

} // namespace assetgen::cast
