// What a blended picture surely paints opaque: the largest wholly opaque rectangle of its pixels,
// and, drawn scaled, only what smoothing cannot mix with the see-through pixels around it.
#include "engine/drawing/OpaqueCores.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/Texture.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// A picture of w × h whose pixel (x, y) is opaque where the rule says so, see-through elsewhere.
std::vector<uint32_t> pictureOf(int w, int h, const std::function<bool(int, int)>& opaque) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            px[static_cast<size_t>(y) * w + x] = opaque(x, y) ? 0xff336699u : 0x80336699u;
        }
    }
    return px;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

TEST(OpaqueCores, FindTheLargestOpaqueRectangle) {
    struct Case {
        const char* what;
        std::function<bool(int, int)> opaque;
        SDL_Rect want;
    };
    const Case cases[] = {
        {"all opaque", [](int, int) { return true; }, {0, 0, 40, 30}},
        {"none opaque", [](int, int) { return false; }, {0, 0, 0, 0}},
        {"a box with soft edges",
         [](int x, int y) { return x >= 3 && x < 37 && y >= 2 && y < 26; },
         {3, 2, 34, 24}},
        // A cross: its long bar wins over its short one, and a lone hole splits the bar.
        {"a cross", [](int x, int y) { return (y >= 10 && y < 20) || (x >= 15 && x < 22); }, {0, 10, 40, 10}},
        {"a bar with a hole",
         [](int x, int y) { return y >= 10 && y < 20 && !(x == 12 && y == 14); },
         {13, 10, 27, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> px = pictureOf(40, 30, c.opaque);
        const SDL_Rect got = largestOpaqueRect(px.data(), 40, 30, 40);
        EXPECT_TRUE(sameRect(got, c.want)) << got.x << " " << got.y << " " << got.w << " " << got.h;
    }
}

TEST(OpaqueCores, ScaledOrFadedCopiesPaintLessOpaque) {
    kqtest::Harness h;
    SDL_Renderer* r = Renderer::current()->sdlRenderer();
    // A 200 × 150 picture opaque from (10, 20) to (189, 139).
    const std::vector<uint32_t> px =
        pictureOf(200, 150, [](int x, int y) { return x >= 10 && x < 190 && y >= 20 && y < 140; });
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), 200, 150, 32, 800,
                                                        SDL_PIXELFORMAT_ARGB8888);
    Texture* picture = Texture::createFromSurface(s, false);
    SDL_FreeSurface(s);
    ASSERT_TRUE(picture);
    OpaqueCores cores(r);
    SdlQuadCall call;
    call.kind = SdlQuadCall::Kind::Copy;
    call.src = {0, 0, 200, 150};
    call.dst = {30.6f, 40.2f, 200, 150};
    EXPECT_TRUE(sameRect(cores.opaqueOf(*picture, call), {40, 60, 180, 120})) << "as drawn, at whole pixels";
    call.dst = {30, 40, 400, 300};
    const SDL_Rect twice = cores.opaqueOf(*picture, call);
    EXPECT_GE(twice.x, 30 + 20 + 2);
    EXPECT_LE(twice.x + twice.w, 30 + 380 - 2);
    EXPECT_GT(twice.w * twice.h, 330 * 220) << "most of the inside still hides";
    call.alpha = 200;
    EXPECT_EQ(cores.opaqueOf(*picture, call).w, 0) << "faded";
    call.alpha = 255;
    call.dst = {30, 40, 100, 75};
    EXPECT_EQ(cores.opaqueOf(*picture, call).w, 0) << "too small to be worth it";
}
