/*
 * Copies, blends and fills rectangles of 32-bit pixels straight in memory, aiming for the very
 * bytes SDL's software renderer would leave. Which rounding SDL uses is measured, not assumed: on
 * first use, probe pixels are drawn through SDL and compared with the results here, and the answer
 * is kept in function statics. Callers ask those tests and check the output surface first, then
 * pass pixel pointers and byte pitches to the rectangle functions, which work row by row. Wide
 * vector loops, narrow ones and the single-pixel loops must agree bit for bit, since one row can
 * pass through several of them. Nothing here clips, so rectangles must already lie inside both
 * pictures.
 */
#include "engine/drawing/SoftwareBlit.hpp"

#include <cstring>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Only says that the AVX2 code can be compiled; whether it runs is decided by hasAvx2() at run
// time.
#define KQ_BLIT_AVX2 1
#endif

namespace engine {
namespace {

// SDL 2.26 multiplies by the alpha and divides by 256, later versions by the alpha plus one; which
// of the two the SDL in use does is found out once (arithmetic()).
struct Arithmetic {
    // Stays false when SDL objects cannot be created or neither rounding matches.
    bool usable = false;
    uint32_t plus = 0; // added to each factor
};

// Blends one pixel whose colours are not premultiplied by alpha; the vector versions must give the
// same result. The plus shows in the last bit: channel 255 at alpha 128 contributes 255 × 128 >> 8
// = 127 with plus 0, but 255 × 129 >> 8 = 128 with plus 1.
inline uint32_t blendOne(uint32_t s, uint32_t d, uint32_t plus) {
    const uint32_t a = s >> 24;
    // Not just a shortcut: the formula would darken both cases, as 255 × 255 >> 8 is 254, so a
    // transparent pixel would still change the output.
    if (a == 0 || a == 255) {
        return a == 0 ? d : s;
    }
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        // The alpha byte's factor is 255, the colours' the alpha.
        const uint32_t factor = (shift == 24 ? 255 : a) + plus;
        // The two products are cut down separately before adding; adding first and shifting once
        // could give a result one higher.
        const uint32_t c = ((sc * factor) >> 8) + ((dc * (255 - a)) >> 8);
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes (B, G, R, A each) blended; alphas: each pixel's alpha in its four lanes.
inline __m128i blendLanes(__m128i s, __m128i d, __m128i alphas, __m128i plus) {
    // The alphas are at most 255, so OR-ing 255 into the alpha lanes makes the factor there 255
    // whatever the pixel's alpha is.
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(0xff);
    const __m128i factor = _mm_add_epi16(_mm_or_si128(alphas, alphaLane), plus);
    // For values up to 255, XOR with 255 is the same as 255 - a.
    const __m128i rest = _mm_xor_si128(alphas, full);
    // The largest product is 255 × 256 = 65280, so the low 16 bits kept by the multiplication are
    // the whole product. The shifts must be the logical ones, since such products have the top bit
    // set.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, factor), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

// Four pixels.
inline __m128i blendFour(__m128i s, __m128i d, __m128i plus) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(s, 24);
    // An alpha of 0x80 becomes 0x00800080; unpacking a2 with itself then repeats that pair, which
    // fills all four lanes of a pixel with its alpha.
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16)); // a in both halves of each pixel
    const __m128i lo =
        blendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2), plus);
    const __m128i hi =
        blendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2), plus);
    // lo holds pixels 0 and 1, hi pixels 2 and 3, so packing puts them back in order.
    const __m128i blended = _mm_packus_epi16(lo, hi);
    // A transparent pixel leaves the output alone, an opaque one is copied as it is.
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    // The two masks exclude each other, and the blended value is taken only where neither is set,
    // just as blendOne branches per pixel.
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
    return _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
}
#endif

#if defined(KQ_BLIT_AVX2)
// The same for eight pixels at once, where the processor has AVX2 (unpacking and packing work within
// each half, so the pixels stay in order). Returns how many pixels it blended.
__attribute__((target("avx2"))) inline __m256i blendLanesAvx2(__m256i s16, __m256i d16, __m256i alphas,
                                                              __m256i plus) {
    const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i factor = _mm256_add_epi16(_mm256_or_si256(alphas, alphaLane), plus);
    const __m256i rest = _mm256_xor_si256(alphas, _mm256_set1_epi16(0xff));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, factor), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, rest), 8));
}

// Handles whole groups of eight and leaves up to seven pixels at the end to the caller. Skipped
// transparent groups count as done, so the returned number is where the row goes on.
__attribute__((target("avx2"))) int blendEights(const uint32_t* src, uint32_t* dst, int w, uint32_t plus) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i plusLanes = _mm256_set1_epi16(static_cast<short>(plus));
    const __m256i byteMax = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i alpha = _mm256_and_si256(s, opaque);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero), solid = _mm256_cmpeq_epi32(alpha, opaque);
        // All 32 mask bits set reads as -1: the whole group is transparent and the output is
        // neither read nor written.
        if (_mm256_movemask_epi8(clear) == -1) {
            continue;
        }
        __m256i* out = reinterpret_cast<__m256i*>(dst + x);
        // A fully opaque group is stored without reading the output first.
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i lo = blendLanesAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                          _mm256_unpacklo_epi32(a2, a2), plusLanes);
        const __m256i hi = blendLanesAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                          _mm256_unpackhi_epi32(a2, a2), plusLanes);
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        const __m256i isOpaque = _mm256_cmpeq_epi32(a, byteMax);
        const __m256i kept = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(isOpaque, s));
        _mm256_storeu_si256(
            out, _mm256_or_si256(kept, _mm256_andnot_si256(_mm256_or_si256(clear, isOpaque), blended)));
    }
    return x;
}

// Must be asked before blendEights is called: its target attribute lets the compiler emit AVX2
// instructions there whatever the rest of the build targets, and a processor without them would
// fault.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Each loop takes up where the one before stopped. With AVX2, a row of 21 pixels goes as 16 in
// eights, 4 in a group of four and 1 alone; without any vector code the last loop does them all.
void blendRow(const uint32_t* src, uint32_t* dst, int w, uint32_t plus) {
    int x = 0;
#if defined(KQ_BLIT_AVX2)
    if (hasAvx2()) {
        x = blendEights(src, dst, w, plus);
    }
#endif
#if defined(__SSE2__)
    const __m128i plusLanes = _mm_set1_epi16(static_cast<short>(plus));
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; x + 4 <= w; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i alpha = _mm_and_si128(s, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
            continue; // all transparent
        }
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xffff) {
            _mm_storeu_si128(out, s); // all opaque: SDL copies them as they are
            continue;
        }
        _mm_storeu_si128(out, blendFour(s, _mm_loadu_si128(out), plusLanes));
    }
#endif
    for (; x < w; ++x) {
        dst[x] = blendOne(src[x], dst[x], plus);
    }
}

// Blends probe pixels with SDL's software renderer and with each arithmetic: the one that lands
// SDL's bytes is used; with neither, SDL does all blending itself.
Arithmetic findArithmetic() {
    constexpr int kProbes = 64;
    // Each object is created only if the one before it was, so a failure at any step leaves probe
    // null and the result unusable.
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kProbes, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = output ? SDL_CreateSoftwareRenderer(output) : nullptr;
    SDL_Texture* probe = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kProbes, 1)
                                  : nullptr;
    Arithmetic found;
    if (probe) {
        uint32_t src[kProbes], under[kProbes];
        for (int i = 0; i < kProbes; ++i) {
            const uint32_t v = static_cast<uint32_t>(i) * 2654435761u;
            // Alphas run 1, 5, 9 up to 253, so no probe is fully transparent or opaque; those take
            // the shortcut in blendOne and would tell nothing about the rounding.
            src[i] = (static_cast<uint32_t>(i * 4 + 1) << 24) | (v & 0xffffff);
            under[i] = (v >> 8) ^ 0x5a5a5a5au;
        }
        // The picture is one row high, so its pitch does not matter here.
        std::memcpy(output->pixels, under, sizeof under);
        SDL_UpdateTexture(probe, nullptr, src, sizeof src);
        SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_BLEND);
        // The texture is as large as the output, so pixels map one to one and no scaling disturbs
        // the comparison.
        SDL_RenderCopy(renderer, probe, nullptr, nullptr);
        // SDL may queue render calls; without the flush the pixels read next could still be the
        // untouched ones.
        SDL_RenderFlush(renderer);
        const auto* bySdl = static_cast<const uint32_t*>(output->pixels);
        for (const uint32_t plus : {0u, 1u}) {
            bool same = true;
            for (int i = 0; i < kProbes && same; ++i) {
                // Whole pixels are compared, so the alpha byte has to match as well as the
                // colours.
                same = blendOne(src[i], under[i], plus) == bySdl[i];
            }
            if (same) {
                found.usable = true;
                found.plus = plus;
                break;
            }
        }
    }
    if (probe) {
        // The order matters: destroying the renderer would take its textures along, and the
        // renderer draws into the surface, which therefore goes last.
        SDL_DestroyTexture(probe);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(output);
    return found;
}

// SDL's arithmetic for filled rectangles: x·y / 255, cut down.
inline uint32_t timesOver255(uint32_t x, uint32_t y) {
    return x * y / 255;
}

// A blended fill's colour: each channel becomes d·rest/255 + added (blue, green, red, alpha).
struct FillColour {
    // 255 minus the fill's alpha: the share of the output that remains.
    uint32_t rest;
    uint32_t added[4];
};

// Works out once what is the same for every pixel. Red 30, green 90, blue 160 at alpha 100 gives
// rest 155 and added 62, 35, 11 and 100. As d·rest/255 is at most rest and the added part at most
// the alpha, a channel never passes 255.
FillColour fillColourOf(SDL_Color color) {
    const uint32_t a = color.a;
    return {255 - a, {timesOver255(color.b, a), timesOver255(color.g, a), timesOver255(color.r, a), a}};
}

void fillRow(uint32_t* dst, int w, const FillColour& f, bool outputHasAlpha) {
    int x = 0;
#if defined(__SSE2__)
    // x / 255 for x up to 255 × 255 is (x + 1 + (x >> 8)) >> 8, which stays within 16 bits.
    const __m128i rest = _mm_set1_epi16(static_cast<short>(f.rest)), one = _mm_set1_epi16(1);
    // The intrinsic takes the highest lane first, so this lays out blue, green, red, alpha from
    // the lowest lane up, matching the unpacked bytes.
    const __m128i added = _mm_set_epi16(static_cast<short>(f.added[3]), static_cast<short>(f.added[2]),
                                        static_cast<short>(f.added[1]), static_cast<short>(f.added[0]),
                                        static_cast<short>(f.added[3]), static_cast<short>(f.added[2]),
                                        static_cast<short>(f.added[1]), static_cast<short>(f.added[0]));
    const __m128i zero = _mm_setzero_si128();
    // Without alpha in the output the top byte is written as 0, as in the loop below, which then
    // leaves out the fourth channel.
    const __m128i kept = _mm_set1_epi32(outputHasAlpha ? -1 : 0x00ffffff);
    // For d = 200 and rest = 155 the product is 31000, and (31000 + 1 + 121) >> 8 = 121, the same
    // as 31000 / 255 cut down.
    auto channels = [&](__m128i d16) {
        const __m128i m = _mm_mullo_epi16(d16, rest);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8),
                             added);
    };
    for (; x + 4 <= w; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(at);
        const __m128i out =
            _mm_packus_epi16(channels(_mm_unpacklo_epi8(d, zero)), channels(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(at, _mm_and_si128(out, kept));
    }
#endif
    for (; x < w; ++x) {
        const uint32_t d = dst[x];
        uint32_t out = 0;
        for (int k = 0; k < (outputHasAlpha ? 4 : 3); ++k) {
            // The shift binds tighter than the &, so this picks out byte k. Channels can be joined
            // with | because none exceeds 255 and spills into the next.
            out |= (timesOver255(f.rest, d >> (8 * k) & 255) + f.added[k]) << (8 * k);
        }
        dst[x] = out;
    }
}

// Fills probe pixels in both output formats with SDL's software renderer and with fillRow: SDL's
// bytes, or SDL does all blended fills itself.
bool fillsLikeSdl() {
    constexpr int kProbes = 256;
    const SDL_Color colours[] = {{30, 90, 160, 100}, {255, 255, 255, 1}, {0, 0, 0, 128}, {200, 17, 99, 254}};
    bool same = true;
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kProbes, 1, 32, format);
        SDL_Renderer* renderer = output ? SDL_CreateSoftwareRenderer(output) : nullptr;
        // A missing renderer counts as a mismatch, and the colour loop below is then left before
        // anything uses the null pointers.
        same = same && renderer;
        for (const SDL_Color& c : colours) {
            if (!same) {
                break;
            }
            uint32_t under[kProbes], ours[kProbes];
            for (uint32_t i = 0; i < kProbes; ++i) {
                // Each byte runs through all 256 values over the row, since 7 and 13 are odd and
                // so repeat nothing modulo 256. Every colour is thus tried on every possible
                // channel value.
                under[i] = i << 24 | (i * 7 & 255) << 16 | (255 - i) << 8 | (i * 13 & 255);
                if (format == SDL_PIXELFORMAT_RGB888) {
                    under[i] &= 0x00ffffffu;
                }
            }
            std::memcpy(output->pixels, under, sizeof under);
            std::memcpy(ours, under, sizeof under);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, nullptr);
            SDL_RenderFlush(renderer);
            fillRow(ours, kProbes, fillColourOf(c), format == SDL_PIXELFORMAT_ARGB8888);
            same = std::memcmp(output->pixels, ours, sizeof ours) == 0;
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_FreeSurface(output);
    }
    return same;
}

// The probing runs on the first call only, which creates and destroys a small SDL renderer.
const Arithmetic& arithmetic() {
    static const Arithmetic found = findArithmetic();
    return found;
}

} // namespace

// To be asked before blendPixels, which does not check: with no match it would go on with a plus
// of 0.
bool canBlendLikeSdl() {
    return arithmetic().usable;
}

bool canFillLikeSdl() {
    static const bool same = fillsLikeSdl();
    return same;
}

// Both formats keep blue, green and red in the same bits and differ only in the top byte, so one
// set of loops serves both. A surface that must be locked is refused because its pixels may only
// be touched between lock and unlock.
bool canBlitInto(const SDL_Surface* output) {
    return output && !SDL_MUSTLOCK(output) &&
           (output->format->format == SDL_PIXELFORMAT_ARGB8888 ||
            output->format->format == SDL_PIXELFORMAT_RGB888);
}

// The pitch counts bytes and rows may be padded, so y is stepped in bytes and x in pixels: with a
// pitch of 4096, pixel (3, 2) lies 8192 + 12 bytes in. Widening y first keeps the product from
// overflowing an int.
uint32_t* pixelAt(SDL_Surface* output, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(output->pixels) +
                                       static_cast<ptrdiff_t>(y) * output->pitch) +
           x;
}

bool keepsAlpha(const SDL_Surface* output) {
    return output->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Replaces the output without blending, whatever the source alpha. Pitches are in bytes, the two
// areas must not overlap, and w must not be negative, as it is converted to an unsigned size.
void copyPixels(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h,
                bool outputHasAlpha) {
    for (int y = 0; y < h; ++y) {
        const uint32_t* s =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + y * srcPitch);
        uint32_t* d = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + y * dstPitch);
        if (outputHasAlpha) {
            std::memcpy(d, s, static_cast<size_t>(w) * 4);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            d[x] = s[x] & 0x00ffffffu;
        }
    }
}

void blendPixels(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h) {
    const uint32_t plus = arithmetic().plus;
    for (int y = 0; y < h; ++y) {
        blendRow(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + y * srcPitch),
                 reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + y * dstPitch), w, plus);
    }
}

// The extremes come out exact: alpha 0 gives rest 255 and adds nothing, so the colours stay as
// they were, while alpha 255 gives rest 0 and leaves just the fill colour.
void fillBlended(uint32_t* dst, int dstPitch, int w, int h, SDL_Color color, bool outputHasAlpha) {
    const FillColour colour = fillColourOf(color);
    for (int y = 0; y < h; ++y) {
        fillRow(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + y * dstPitch), w, colour,
                outputHasAlpha);
    }
}

// Returns nullptr for a null texture, one that is not streaming ARGB8888, or one that cannot be
// locked; pitch means something only when the result is not null. Meant for textures of a software
// renderer, as the pointer is used after the unlock.
const uint32_t* texturePixels(SDL_Texture* texture, int& pitch) {
    Uint32 format = 0;
    int access = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    void* pixels = nullptr;
    // Locking with no rectangle covers the whole texture, so the pointer is to its top left pixel.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return nullptr;
    }
    // The software renderer hands out the texture's own pixels, which stay where they are.
    SDL_UnlockTexture(texture);
    return static_cast<const uint32_t*>(pixels);
}

} // namespace engine
