// Our rotation on the software renderer must land exactly the pixels SDL's own rotation lands,
// whatever the angle, mirror, size, modulation, blending and clip.
#include "engine/drawing/SoftwareRotation.hpp"
#include "engine/drawing/Renderer.hpp"
#include "engine/drawing/Texture.hpp"
#include "tests/support/Harness.hpp"

#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Side of the square every picture is drawn into. It is also the row length of the vectors `drawn`
// returns, so pixel (x, y) is at y * kSize + x.
constexpr int kSize = 320;

// A picture with every channel varying on its own, soft edges and see-through parts, inside a
// larger sheet as atlas frames are.
Texture* makeSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Alpha climbs by 7 a column and wraps: in row 0 it is 252 at x = 36 and 3 at x = 37,
            // so nearly opaque pixels stand right beside nearly clear ones.
            const uint32_t a = static_cast<uint32_t>((x * 7 + y * 3) % 256);
            const uint32_t r = static_cast<uint32_t>(x * 255 / s->w),
                           g = static_cast<uint32_t>(y * 255 / s->h);
            // The exclusive or changes from one pixel to the next, so a sample fetched one pixel
            // off gives another blue, where red and green move slowly.
            const uint32_t b = static_cast<uint32_t>((x ^ y) & 255);
            px[y * (s->pitch / 4) + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    Texture* t = Texture::createFromSurface(s, false);
    SDL_FreeSurface(s);
    return t;
}

// Who draws the call: SDL itself, our rotation through the renderer's current target, or our
// rotation into a surface's pixels handed to it.
enum class By { Sdl, Us, UsIntoPixels };

// Draws a backdrop and one rotated call into a fresh target, by SDL, by our rotation, or by our
// rotation blended straight into a picture's pixels as into a window's, and reads the pixels back.
std::vector<uint32_t> drawn(SDL_Renderer* r, Texture& sheet, const SdlQuadCall& call, const SDL_Rect* clip,
                            By by) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kSize) * kSize);
    const SDL_Rect all{0, 0, kSize, kSize};
    if (by == By::UsIntoPixels) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        // The same colour as the 30, 90, 160 the target is cleared to below: 0x1e is 30, 0x5a is
        // 90, 0xa0 is 160. The tests also compare with this value to find changed pixels, so all
        // of these must be altered together.
        SDL_FillRect(out, nullptr, 0xff1e5aa0u);
        SoftwareRotation rotation(r);
        // A false result means our rotation declined the call, and the comparison would then see
        // the bare backdrop. The clip goes in as a rectangle, so a null one becomes the whole
        // picture.
        EXPECT_TRUE(rotation.draw(sheet, call, clip ? *clip : all, out));
        // Rows are copied one at a time because a surface's pitch may be wider than its pixels,
        // while the returned vector has no gaps.
        for (int y = 0; y < kSize; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            std::copy(row, row + kSize, pixels.begin() + static_cast<ptrdiff_t>(y) * kSize);
        }
        SDL_FreeSurface(out);
        return pixels;
    }
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    // The target comes first, since the clear, the clip and the read-back all act on the current
    // target.
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawColor(r, 30, 90, 160, 255);
    SDL_RenderClear(r);
    SDL_RenderSetClipRect(r, clip);
    // SDL_RenderCopyExF takes no modulation or blend mode, so these are set on the texture. They
    // stay there after the return, which is why every pass through here sets all three again.
    SDL_SetTextureColorMod(sheet.sdlTexture(), call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(sheet.sdlTexture(), call.alpha);
    SDL_SetTextureBlendMode(sheet.sdlTexture(), call.blend);
    if (by == By::Us) {
        SoftwareRotation rotation(r);
        EXPECT_TRUE(rotation.draw(sheet, call, clip ? *clip : all));
    } else {
        // The null centre makes SDL turn the picture about the middle of `dst`, so our rotation
        // has to turn about that point too.
        SDL_RenderCopyExF(r, sheet.sdlTexture(), &call.src, &call.dst, call.angle, nullptr, call.flip);
    }
    // This has to come before the target is switched back, or it would read the renderer's default
    // output instead.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSize * 4);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    return pixels;
}

} // namespace

TEST(SoftwareRotation, LandsTheSamePixelsAsSdl) {
    kqtest::Harness h;
    SDL_Renderer* r = Renderer::current()->sdlRenderer();
    Texture* sheet = makeSheet();
    ASSERT_TRUE(sheet);
    struct Case {
        const char* what;
        double angle;
        SDL_FRect dst;
        int flip;
        Color3 color;
        uint8_t alpha;
        SDL_BlendMode blend;
        SDL_Rect clip; // w = 0: none
        SDL_ScaleMode scale;
    };
    // The source is 120 by 90 throughout, so a `dst` of that size keeps the scale, 190.6 by 140.3
    // enlarges and 70.5 by 51.2 shrinks. Fractional positions bring in rounding at the edges, and
    // the picture at (-60.3, 250.5) crosses the left and bottom borders.
    const Case cases[] = {
        {"a small swing",
         7.3,
         {60.4f, 70.7f, 120, 90},
         SDL_FLIP_NONE,
         Color3::white(),
         255,
         SDL_BLENDMODE_BLEND,
         {},
         SDL_ScaleModeLinear},
        {"backwards, mirrored, faded",
         -131.25,
         {80, 60.2f, 120, 90},
         SDL_FLIP_HORIZONTAL,
         {255, 200, 90},
         140,
         SDL_BLENDMODE_BLEND,
         {},
         SDL_ScaleModeLinear},
        {"upside down and enlarged",
         200.5,
         {40.9f, 30.1f, 190.6f, 140.3f},
         SDL_FLIP_VERTICAL,
         Color3::white(),
         255,
         SDL_BLENDMODE_ADD,
         {},
         SDL_ScaleModeLinear},
        {"both mirrors, shrunk",
         33,
         {100, 100, 70.5f, 51.2f},
         SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
         Color3::white(),
         255,
         SDL_BLENDMODE_BLEND,
         {},
         SDL_ScaleModeLinear},
        {"hanging out of the view",
         -14.9,
         {-60.3f, 250.5f, 120, 90},
         SDL_FLIP_NONE,
         Color3::white(),
         255,
         SDL_BLENDMODE_BLEND,
         {},
         SDL_ScaleModeLinear},
        {"inside a clip",
         51,
         {70, 80, 120, 90},
         SDL_FLIP_NONE,
         Color3::white(),
         200,
         SDL_BLENDMODE_BLEND,
         {90, 100, 60, 45},
         SDL_ScaleModeLinear},
        {"unsmoothed",
         18.5,
         {70, 80, 120, 90},
         SDL_FLIP_HORIZONTAL,
         Color3::white(),
         255,
         SDL_BLENDMODE_BLEND,
         {},
         SDL_ScaleModeNearest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scale mode belongs to the shared sheet and outlasts a case, so each case sets its
        // own.
        SDL_SetTextureScaleMode(sheet->sdlTexture(), c.scale);
        SdlQuadCall call;
        call.kind = SdlQuadCall::Kind::CopyEx;
        // The piece ends at column 150 and row 110 of a 200 by 150 sheet, so other pixels lie all
        // round it and a sample taken past its edge would bring in their colours.
        call.src = {30, 20, 120, 90};
        call.dst = c.dst;
        call.angle = c.angle;
        call.flip = static_cast<SDL_RendererFlip>(c.flip);
        call.color = c.color;
        call.alpha = c.alpha;
        call.blend = c.blend;
        const SDL_Rect* clip = c.clip.w > 0 ? &c.clip : nullptr;
        const std::vector<uint32_t> bySdl = drawn(r, *sheet, call, clip, By::Sdl);
        // A plain blended turn can also be blended straight into the pixels of a window.
        const bool plain = c.blend == SDL_BLENDMODE_BLEND && c.alpha == 255 && c.color == Color3::white();
        for (By by : {By::Us, By::UsIntoPixels}) {
            if (by == By::UsIntoPixels && !plain) {
                continue;
            }
            SCOPED_TRACE(by == By::Us ? "through SDL's target" : "into the pixels");
            const std::vector<uint32_t> byUs = drawn(r, *sheet, call, clip, by);
            // `changed` guards against an empty success: two untouched backdrops would also have
            // no differing pixels.
            long differing = 0, changed = 0;
            for (size_t i = 0; i < bySdl.size(); ++i) {
                differing += bySdl[i] != byUs[i];
                changed += byUs[i] != 0xff1e5aa0u;
            }
            EXPECT_GT(changed, 100) << "the picture shows";
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(SoftwareRotation, LeavesToSdlWhatItTurnsExactlyOrBlendsOtherwise) {
    kqtest::Harness h;
    SDL_Renderer* r = Renderer::current()->sdlRenderer();
    Texture* sheet = makeSheet();
    ASSERT_TRUE(sheet);
    SoftwareRotation rotation(r);
    SdlQuadCall call;
    call.kind = SdlQuadCall::Kind::CopyEx;
    call.src = {0, 0, 100, 100};
    call.dst = {10, 10, 100, 100};
    const SDL_Rect all{0, 0, kSize, kSize};
    // At whole quarter turns, negative ones included, `draw` must return false so that the caller
    // hands the call to SDL.
    for (double quarter : {0.0, 90.0, -180.0, 270.0}) {
        call.angle = quarter;
        EXPECT_FALSE(rotation.draw(*sheet, call, all)) << quarter;
    }
    // Ten degrees is no quarter turn, so the refusals below come from the blend mode and not from
    // the angle.
    call.angle = 10;
    for (SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_MOD, SDL_BLENDMODE_MUL}) {
        call.blend = blend;
        EXPECT_FALSE(rotation.draw(*sheet, call, all)) << blend;
    }
}

TEST(SoftwareRotation, ChangesOnlyWhatItsVisiblePixelsReach) {
    kqtest::Harness h;
    SDL_Renderer* r = Renderer::current()->sdlRenderer();
    // A soft disc off the centre of a clear square whose clear pixels still carry a colour: only
    // the disc may change the output, mirrored or not.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Alpha falls from 255 at the centre (38, 57) to nothing 28 pixels away; halfway, at
            // 14, it is 127. The disc is off the middle so that a mirror moves it: flipped
            // sideways, its centre column 38 becomes 61.
            const double d = std::hypot(x - 38.0, y - 57.0);
            const uint32_t a = d < 28 ? static_cast<uint32_t>(255 * (1 - d / 28)) : 0;
            px[y * (s->pitch / 4) + x] = a << 24 | 0xff00ffu;
        }
    }
    Texture* disc = Texture::createFromSurface(s, false);
    SDL_FreeSurface(s);
    ASSERT_TRUE(disc);
    struct Case {
        double angle;
        int flip;
    };
    for (const Case c : {Case{33, SDL_FLIP_NONE}, Case{-71.5, SDL_FLIP_HORIZONTAL},
                         Case{160, SDL_FLIP_VERTICAL}, Case{12, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL}}) {
        SCOPED_TRACE(c.angle);
        SdlQuadCall call;
        call.kind = SdlQuadCall::Kind::CopyEx;
        call.src = {0, 0, 100, 100};
        call.dst = {90.3f, 80.6f, 130.5f, 128.2f};
        call.angle = c.angle;
        call.flip = static_cast<SDL_RendererFlip>(c.flip);
        SoftwareRotation rotation(r);
        SDL_Rect box{};
        ASSERT_TRUE(rotation.reach(*disc, call, box));
        // Enlarged, the disc is about 73 by 72 pixels, some 5300 in area, which fits under the
        // limit of 8320; the whole square would cover about 16700.
        EXPECT_LT(box.w * box.h, 130 * 128 / 2) << "the reach follows the disc, not the square";
        const std::vector<uint32_t> bySdl = drawn(r, *disc, call, nullptr, By::Sdl);
        const std::vector<uint32_t> byUs = drawn(r, *disc, call, nullptr, By::UsIntoPixels);
        long differing = 0, changed = 0, outside = 0;
        // `i` counts along the rows, so 1000 is column 40 of row 3. `outside` is judged on SDL's
        // picture, and `differing` being zero carries the result over to ours.
        for (int i = 0; i < kSize * kSize; ++i) {
            differing += bySdl[i] != byUs[i];
            const bool moved = bySdl[i] != 0xff1e5aa0u;
            const SDL_Point at{i % kSize, i / kSize};
            changed += moved;
            // SDL_PointInRect leaves out the right and bottom edges: a box with x = 100 and w = 50
            // holds columns 100 to 149.
            outside += moved && !SDL_PointInRect(&at, &box);
        }
        EXPECT_GT(changed, 1000) << "the disc shows";
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(differing, 0);
    }
}
