// A changed region is cut into pieces that together are exactly the region, each wholly under one
// opaque call (the last that hides it) or under none; covers drawn earlier than one hiding the
// whole region do not matter.
#include "engine/drawing/CoverPieces.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {

bool inside(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The last cover hiding all of the piece, -1 for none; -2 when a cover hides only part of it
// (the piece then mixes pixels that must be drawn from different calls).
int coverOf(const SDL_Rect& piece, const std::vector<SDL_Rect>& covers) {
    for (size_t i = covers.size(); i-- > 0;) {
        SDL_Rect common;
        if (covers[i].w > 0 && SDL_IntersectRect(&covers[i], &piece, &common)) {
            return inside(covers[i], piece) ? static_cast<int>(i) : -2;
        }
    }
    return -1;
}

} // namespace

TEST(CoverPieces, TileTheRegionAndLieEachUnderOneCover) {
    std::mt19937 random(5);
    const SDL_Rect region{40, 30, 200, 150};
    CoverPieces cut;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<SDL_Rect> covers(static_cast<size_t>(random() % 6));
        for (SDL_Rect& c : covers) {
            c = {static_cast<int>(random() % 260), static_cast<int>(random() % 200),
                 static_cast<int>(random() % 150), static_cast<int>(random() % 120)};
        }
        cut.cut(region, covers);
        std::vector<int> hits(static_cast<size_t>(region.w * region.h), 0);
        for (const SDL_Rect& p : cut.pieces()) {
            ASSERT_TRUE(inside(region, p));
            // With up to five covers every edge can be a cut, so none mixes two.
            EXPECT_NE(coverOf(p, covers), -2) << p.x << "," << p.y << " " << p.w << "x" << p.h;
            for (int y = p.y; y < p.y + p.h; ++y) {
                for (int x = p.x; x < p.x + p.w; ++x) {
                    ++hits[static_cast<size_t>((y - region.y) * region.w + x - region.x)];
                }
            }
        }
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<long>(hits.size()))
            << "each pixel once";
    }
}

TEST(CoverPieces, KeepsFewPieces) {
    const SDL_Rect region{0, 0, 144, 144};
    CoverPieces cut;
    struct Case {
        const char* what;
        std::vector<SDL_Rect> covers;
        size_t pieces;
    };
    const Case cases[] = {
        {"nothing opaque", {}, 1},
        {"a band across the lower part", {{-50, 89, 1000, 400}}, 2},
        {"a band, then a box hiding everything", {{-50, 89, 1000, 400}, {-1, -1, 200, 200}}, 1},
        {"a box hiding everything, then a band on it", {{-1, -1, 200, 200}, {-50, 89, 1000, 400}}, 2},
        {"a box in the middle: above, left, the box, right, below", {{40, 40, 20, 20}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cut.cut(region, c.covers);
        EXPECT_EQ(cut.pieces().size(), c.pieces);
    }
}
