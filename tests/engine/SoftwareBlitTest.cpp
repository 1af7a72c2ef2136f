// Our copies and translucent fills into the software renderer's output must write exactly the bytes
// SDL's own copy of the same picture or fill of the same colour writes, whatever the alpha, the
// output's format and the width.
#include "engine/drawing/SoftwareBlit.hpp"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {

struct Case {
    const char* what;
    Uint32 outputFormat;
    SDL_BlendMode blend;
    int width;
};

// Sources and outputs with every alpha, transparent and opaque runs, and outputs whose own alpha
// varies (an off-screen picture keeps it).
std::vector<uint32_t> randomPixels(int count, std::mt19937& random) {
    std::vector<uint32_t> px(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        uint32_t p = static_cast<uint32_t>(random());
        // Runs are eight pixels long and repeat every 32: pixels 0 to 7 are transparent, 8 to 15
        // opaque, and 16 to 31 keep their random alpha. Pixel 41 gives 41 / 8 % 4 = 1, so it is
        // opaque.
        switch (i / 8 % 4) {
        case 0:
            // The colour bits stay, so a blend that let the colour of a clear pixel through would
            // show up as a difference.
            p &= 0x00ffffffu; // a transparent run
            break;
        case 1:
            p |= 0xff000000u; // an opaque run
            break;
        default:
            break;
        }
        px[static_cast<size_t>(i)] = p;
    }
    return px;
}

// Pixels of the output's whole buffer that differ from what SDL left there.
int differingFrom(const SDL_Surface* output, const std::vector<uint32_t>& bySdl) {
    // The walk goes past the drawn rectangle too, so a stray write beside it counts like a wrong
    // pixel inside it. `bySdl` must not be longer than the output's buffer.
    int differing = 0;
    for (size_t i = 0; i < bySdl.size(); ++i) {
        differing += static_cast<const uint32_t*>(output->pixels)[i] != bySdl[i];
    }
    return differing;
}

TEST(SoftwareBlit, WritesTheBytesSdlWrites) {
    // The widths differ in what is left over after groups of eight and four: 67 is eight eights
    // and three, 64 leaves nothing, 3 never fills a four, and 71 is eight eights, a four and
    // three.
    const Case cases[] = {
        {"blend into an off-screen picture", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 67},
        {"blend into a window", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, 67},
        {"blend, a width of whole fours", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 64},
        {"blend, narrower than four", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND, 3},
        {"blend, eights then a four then single pixels", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 71},
        {"copy into an off-screen picture", SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE, 67},
        {"copy into a window", SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE, 67},
    };
    // The fixed seed gives the same pixels on every run. The generator runs on from case to case,
    // so a case added in the middle changes the pixels of those after it.
    std::mt19937 random(7);
    constexpr int kHeight = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spare five columns and two rows leave a margin round the rectangle at (2, 1): two
        // columns left, three right, one row above and one below, where nothing may change.
        SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, c.width + 5, kHeight + 2, 32, c.outputFormat);
        ASSERT_NE(output, nullptr);
        ASSERT_TRUE(canBlitInto(output));
        ASSERT_TRUE(canBlendLikeSdl()) << "SDL blends by an arithmetic of its own";
        const int outPixels = output->pitch / 4 * output->h;
        const std::vector<uint32_t> before = randomPixels(outPixels, random);
        std::memcpy(output->pixels, before.data(), before.size() * 4);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
        // Two columns wider than the copy, so the picture's pitch differs from the copied width
        // and stepping by the width would go wrong from the second row on.
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, c.width + 2, kHeight);
        ASSERT_NE(texture, nullptr);
        const std::vector<uint32_t> picture = randomPixels((c.width + 2) * kHeight, random);
        SDL_UpdateTexture(texture, nullptr, picture.data(), (c.width + 2) * 4);
        SDL_SetTextureBlendMode(texture, c.blend);

        // SDL's copy of the picture's pixels from its second column, one pixel in and down.
        const SDL_Rect src{1, 0, c.width, kHeight}, dst{2, 1, c.width, kHeight};
        SDL_RenderCopy(renderer, texture, &src, &dst);
        // The renderer may queue its commands; the flush makes the copy land in output->pixels
        // before they are read as SDL's result.
        SDL_RenderFlush(renderer);
        const std::vector<uint32_t> bySdl(static_cast<uint32_t*>(output->pixels),
                                          static_cast<uint32_t*>(output->pixels) + outPixels);

        // A blend depends on what lies beneath, so our turn has to start from the same bytes SDL
        // started from.
        std::memcpy(output->pixels, before.data(), before.size() * 4);
        int pitch = 0;
        const uint32_t* pixels = texturePixels(texture, pitch);
        ASSERT_NE(pixels, nullptr);
        // One row down and two pixels in, to match `dst`: with a pitch of 288 bytes that is 72 +
        // 2, pixel 74. The `pixels + 1` passed below matches src.x in the same way.
        uint32_t* at = static_cast<uint32_t*>(output->pixels) + output->pitch / 4 + 2;
        if (c.blend == SDL_BLENDMODE_BLEND) {
            blendPixels(pixels + 1, pitch, at, output->pitch, c.width, kHeight);
        } else {
            copyPixels(pixels + 1, pitch, at, output->pitch, c.width, kHeight,
                       c.outputFormat == SDL_PIXELFORMAT_ARGB8888);
        }
        EXPECT_EQ(differingFrom(output, bySdl), 0);
        // The texture goes before its renderer, which would otherwise destroy it itself, and the
        // surface goes last because the renderer draws into it.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
}

TEST(SoftwareBlit, FillsTranslucentRectanglesAsSdlDoes) {
    ASSERT_TRUE(canFillLikeSdl()) << "SDL fills by an arithmetic of its own";
    struct Fill {
        const char* what;
        Uint32 outputFormat;
        SDL_Color color;
    };
    // The alphas take in both ends of the range, 0 and 255, and their neighbours 1 and 254, where
    // a difference in rounding could hide from middling values.
    const Fill cases[] = {
        {"a dim over a window", SDL_PIXELFORMAT_RGB888, {0, 0, 0, 100}},
        {"a tinted veil over a window", SDL_PIXELFORMAT_RGB888, {250, 120, 33, 190}},
        {"all but opaque, off-screen", SDL_PIXELFORMAT_ARGB8888, {17, 200, 99, 254}},
        {"barely there, off-screen", SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 1}},
        {"opaque, off-screen", SDL_PIXELFORMAT_ARGB8888, {61, 7, 240, 255}},
        {"clear, off-screen", SDL_PIXELFORMAT_ARGB8888, {61, 7, 240, 0}},
    };
    std::mt19937 random(11);
    constexpr int kWidth = 37, kHeight = 11;
    for (const Fill& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.outputFormat);
        ASSERT_NE(output, nullptr);
        const int outPixels = output->pitch / 4 * output->h;
        std::vector<uint32_t> before = randomPixels(outPixels, random);
        if (c.outputFormat == SDL_PIXELFORMAT_RGB888) {
            for (uint32_t& p : before) {
                p &= 0x00ffffffu; // a window keeps no alpha
            }
        }
        std::memcpy(output->pixels, before.data(), before.size() * 4);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
        ASSERT_NE(renderer, nullptr);
        // 30 by 7 pixels, leaving three columns on the left, four on the right and two rows above
        // and below to catch a fill that runs over.
        const SDL_Rect area{3, 2, kWidth - 7, kHeight - 4};
        // SDL's default draw mode writes the colour without mixing, so blending must be switched
        // on before the fill.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, &area);
        SDL_RenderFlush(renderer);
        const std::vector<uint32_t> bySdl(static_cast<uint32_t*>(output->pixels),
                                          static_cast<uint32_t*>(output->pixels) + outPixels);

        std::memcpy(output->pixels, before.data(), before.size() * 4);
        // The start is worked out from `area`: with rows of 37 pixels it is 2 * 37 + 3, pixel 77.
        // The pitch itself is passed in bytes.
        fillBlended(static_cast<uint32_t*>(output->pixels) + area.y * (output->pitch / 4) + area.x,
                    output->pitch, area.w, area.h, c.color, c.outputFormat == SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(differingFrom(output, bySdl), 0);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(output);
    }
}

TEST(SoftwareBlit, ReadsOnlyStreamingPictures) {
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    int pitch = 0;
    // A target texture must give null, not pixels; callers have to check for that before they
    // read, as the copy test does.
    EXPECT_EQ(texturePixels(target, pitch), nullptr);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
}

} // namespace
