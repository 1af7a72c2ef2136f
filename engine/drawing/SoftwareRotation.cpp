#include "engine/drawing/SoftwareRotation.hpp"

#include "engine/drawing/ReadBack.hpp"
#include "engine/drawing/SoftwareBlit.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KQ_ROTATE_AVX2 1
#endif

namespace engine {
namespace {

// Where SDL puts a picture of w × h rotated by angle degrees about centre (pixels of the picture):
// the box of its rotated pixel centres, relative to the picture's top-left corner, and the sine and
// cosine it steps through the source with (its rotation runs clockwise).
struct RotatedBox {
    SDL_Rect box;
    double cosine, sine;
};

RotatedBox rotatedBox(int w, int h, double angle, SDL_FPoint centre) {
    const double a = angle * (M_PI / 180.0), s = std::sin(a), c = std::cos(a);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& [px, py] : {std::pair{0.5, 0.5}, std::pair{w - 0.5, 0.5}, std::pair{0.5, h - 0.5},
                                 std::pair{w - 0.5, h - 0.5}}) {
        const double x = px - centre.x, y = py - centre.y;
        const double rx = c * x - s * y + centre.x, ry = s * x + c * y + centre.y;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx);
        minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    return {{x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0}, c, -s};
}

bool isQuarterTurn(double angle) {
    return static_cast<int>(angle / 90) == angle / 90;
}

// The part of the rotated box (relative to the picture's top-left corner) whose samples reach a
// source pixel that is not wholly clear. A sample at s reads the pixels at floor(s) and the next
// one, mirrored where flipped: pixel v is reached from [v - 1, v + 2) either way, with a pixel to
// spare. Those rectangles are turned back into the output, plus a pixel for the fixed point.
SDL_Rect reachedBox(const std::vector<std::pair<int, int>>& spans, int w, int h, const RotatedBox& rb,
                    SDL_FPoint centre, bool flipX, bool flipY) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int y = 0; y < h; ++y) {
        const auto [first, last] = spans[static_cast<size_t>(y)];
        if (first > last) {
            continue;
        }
        const int x0 = flipX ? w - 1 - last : first, x1 = flipX ? w - 1 - first : last;
        const int row = flipY ? h - 1 - y : y;
        for (const double sx : {x0 - 1.0, x1 + 2.0}) {
            for (const double sy : {row - 1.0, row + 2.0}) {
                const double ux = sx - centre.x + 0.5, uy = sy - centre.y + 0.5;
                const double px = rb.cosine * ux + rb.sine * uy + centre.x;
                const double py = -rb.sine * ux + rb.cosine * uy + centre.y;
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
        }
    }
    if (minX > maxX) {
        return {0, 0, 0, 0};
    }
    // Output pixel i has its centre at i + 0.5.
    const int x0 = static_cast<int>(std::floor(minX - 0.5)) - 1,
              x1 = static_cast<int>(std::floor(maxX - 0.5)) + 1;
    const int y0 = static_cast<int>(std::floor(minY - 0.5)) - 1,
              y1 = static_cast<int>(std::floor(maxY - 0.5)) + 1;
    const SDL_Rect reach{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_Rect cut{0, 0, 0, 0};
    return SDL_IntersectRect(&reach, &rb.box, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
}

// Per row, the first and the last pixel that is not wholly clear.
std::vector<std::pair<int, int>> spansOf(const std::vector<uint32_t>& pixels, int w, int h) {
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(h), {w, -1});
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        int first = 0, last = w - 1;
        while (first < w && (row[first] >> 24) == 0) {
            ++first;
        }
        while (last > first && (row[last] >> 24) == 0) {
            --last;
        }
        if (first < w) {
            spans[static_cast<size_t>(y)] = {first, last};
        }
    }
    return spans;
}

// The four source pixels around a sample point, as SDL picks them (mirrored when flipped), or
// false when the point lies outside the part that SDL samples.
inline bool corners(const uint32_t* src, int w, int h, int sdx, int sdy, bool flipX, bool flipY,
                    uint32_t c[4]) {
    int dx = sdx >> 16, dy = sdy >> 16;
    dx = flipX ? w - 1 - dx : dx;
    dy = flipY ? h - 1 - dy : dy;
    if (dx <= -1 || dy <= -1 || dx >= w - 1 || dy >= h - 1) {
        return false;
    }
    const uint32_t* p = src + dy * w + dx;
    c[0] = p[0], c[1] = p[1], c[2] = p[w], c[3] = p[w + 1];
    if (flipX) {
        std::swap(c[0], c[1]), std::swap(c[2], c[3]);
    }
    if (flipY) {
        std::swap(c[0], c[2]), std::swap(c[1], c[3]);
    }
    return true;
}

#if defined(__SSE2__)
// floor(d × e / 65536) for signed d and e taken as 0..65535, in eight 16-bit lanes: the signed high
// product counts e ≥ 32768 as e − 65536, which takes d away once; it is given back.
inline __m128i scaleDown(__m128i d, __m128i e) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, e), _mm_and_si128(d, _mm_srai_epi16(e, 15)));
}

// SDL's smoothing of two pixels at once, all channels in 16-bit lanes: across x between the top and
// the bottom pair, then down y; the same integer steps, so the same bytes.
inline uint64_t smoothPair(const uint32_t a[4], const uint32_t b[4], int exA, int eyA, int exB, int eyB) {
    const __m128i zero = _mm_setzero_si128();
    auto lanes = [&](int i) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a[i])),
                                                    _mm_cvtsi32_si128(static_cast<int>(b[i]))),
                                 zero);
    };
    const __m128i c00 = lanes(0), c01 = lanes(1), c10 = lanes(2), c11 = lanes(3);
    const __m128i ex =
        _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(exA)), _mm_set1_epi16(static_cast<short>(exB)));
    const __m128i ey =
        _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(eyA)), _mm_set1_epi16(static_cast<short>(eyB)));
    const __m128i t1 = _mm_add_epi16(c00, scaleDown(_mm_sub_epi16(c01, c00), ex));
    const __m128i t2 = _mm_add_epi16(c10, scaleDown(_mm_sub_epi16(c11, c10), ex));
    const __m128i out = _mm_add_epi16(t1, scaleDown(_mm_sub_epi16(t2, t1), ey));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(out, out)));
}
#else
// One channel of SDL's smoothing: across x between the top and the bottom pair, then down y.
inline uint32_t smoothChannel(const uint32_t c[4], int ex, int ey, int shift) {
    const int p00 = static_cast<int>(c[0] >> shift & 255), p01 = static_cast<int>(c[1] >> shift & 255);
    const int p10 = static_cast<int>(c[2] >> shift & 255), p11 = static_cast<int>(c[3] >> shift & 255);
    const int t1 = ((((p01 - p00) * ex) >> 16) + p00) & 0xff;
    const int t2 = ((((p11 - p10) * ex) >> 16) + p10) & 0xff;
    return static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
}
#endif

#if defined(KQ_ROTATE_AVX2)
__attribute__((target("avx2"))) inline __m256i scaleDownAvx2(__m256i d, __m256i e) {
    return _mm256_add_epi16(_mm256_mulhi_epi16(d, e), _mm256_and_si256(d, _mm256_srai_epi16(e, 15)));
}

// Four of the eight pixels of smoothEights, channels in 16-bit lanes (the unpacking keeps pixels 0, 1,
// 4, 5 in one half and 2, 3, 6, 7 in the other).
__attribute__((target("avx2"))) inline __m256i smoothLanes(__m256i c00, __m256i c01, __m256i c10, __m256i c11,
                                                           __m256i ex, __m256i ey) {
    const __m256i t1 = _mm256_add_epi16(c00, scaleDownAvx2(_mm256_sub_epi16(c01, c00), ex));
    const __m256i t2 = _mm256_add_epi16(c10, scaleDownAvx2(_mm256_sub_epi16(c11, c10), ex));
    return _mm256_add_epi16(t1, scaleDownAvx2(_mm256_sub_epi16(t2, t1), ey));
}

// One row's pair of source pixels for each of eight lanes (where: the first of the pair), sorted
// into the first and the second pixels, lanes outside made nought. Mirrored, the first of a pair is
// the one to the right.
__attribute__((target("avx2"))) inline void loadPairs(const uint32_t* src, const int where[8], int row,
                                                      __m256i inside, bool flipX, __m256i& first,
                                                      __m256i& second) {
    __m128i p[8];
    for (int i = 0; i < 8; ++i) {
        p[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + where[i] + row));
    }
    const __m256 lanes0145 =
        _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(p[4], p[5]), _mm_unpacklo_epi64(p[0], p[1])));
    const __m256 lanes2367 =
        _mm256_castsi256_ps(_mm256_set_m128i(_mm_unpacklo_epi64(p[6], p[7]), _mm_unpacklo_epi64(p[2], p[3])));
    const __m256i left =
        _mm256_castps_si256(_mm256_shuffle_ps(lanes0145, lanes2367, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i right =
        _mm256_castps_si256(_mm256_shuffle_ps(lanes0145, lanes2367, _MM_SHUFFLE(3, 1, 3, 1)));
    first = _mm256_and_si256(flipX ? right : left, inside);
    second = _mm256_and_si256(flipX ? left : right, inside);
}

// The four source pixels of each lane that is inside, nought for the others. Each row's two pixels
// are loaded as one pair: on many processors a gather instruction, or pixels stored one by one and
// loaded as a vector, is slower. Lanes outside read the picture's first pixels, which always exist.
__attribute__((target("avx2"))) inline void loadCorners(const uint32_t* src, __m256i at, __m256i inside,
                                                        bool flipX, int top, int bottom, __m256i c[4]) {
    alignas(32) int where[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(where), _mm256_and_si256(at, inside));
    loadPairs(src, where, top, inside, flipX, c[0], c[1]);
    loadPairs(src, where, bottom, inside, flipX, c[2], c[3]);
}

// SDL's smoothing eight pixels at a time, where the processor has AVX2: the four source pixels of
// each are loaded (none outside the part SDL samples), then the same integer steps as smoothPair. Returns how
// many columns it did; sdx and sdy move on by as many steps.
__attribute__((target("avx2"))) int smoothEights(const uint32_t* src, int w, int h, int& sdx, int& sdy,
                                                 int icos, int isin, bool flipX, bool flipY, uint32_t* out,
                                                 int n) {
    const __m256i zero = _mm256_setzero_si256(), lowHalf = _mm256_set1_epi32(0xffff);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i x = _mm256_add_epi32(_mm256_set1_epi32(sdx), _mm256_mullo_epi32(steps, _mm256_set1_epi32(icos)));
    __m256i y = _mm256_add_epi32(_mm256_set1_epi32(sdy), _mm256_mullo_epi32(steps, _mm256_set1_epi32(isin)));
    const __m256i stepX = _mm256_set1_epi32(icos * 8), stepY = _mm256_set1_epi32(isin * 8);
    const __m256i minusOne = _mm256_set1_epi32(-1), lastX = _mm256_set1_epi32(w - 1),
                  lastY = _mm256_set1_epi32(h - 1), width = _mm256_set1_epi32(w);
    // Mirrored upside down, the first row of a pair is the one below.
    const int top = flipY ? w : 0, bottom = flipY ? 0 : w;
    int col = 0;
    for (; col + 8 <= n; col += 8) {
        __m256i dx = _mm256_srai_epi32(x, 16), dy = _mm256_srai_epi32(y, 16);
        if (flipX) {
            dx = _mm256_sub_epi32(lastX, dx);
        }
        if (flipY) {
            dy = _mm256_sub_epi32(lastY, dy);
        }
        const __m256i inside = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(dx, minusOne), _mm256_cmpgt_epi32(dy, minusOne)),
            _mm256_and_si256(_mm256_cmpgt_epi32(lastX, dx), _mm256_cmpgt_epi32(lastY, dy)));
        __m256i* to = reinterpret_cast<__m256i*>(out + col);
        const int insideBits = _mm256_movemask_epi8(inside);
        if (insideBits == 0) {
            _mm256_storeu_si256(to, zero);
        } else {
            const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(dy, width), dx);
            __m256i corner[4];
            loadCorners(src, at, inside, flipX, top, bottom, corner);
            const __m256i c00 = corner[0], c01 = corner[1], c10 = corner[2], c11 = corner[3];
            const __m256i ex = _mm256_and_si256(x, lowHalf), ey = _mm256_and_si256(y, lowHalf);
            const __m256i ex2 = _mm256_or_si256(ex, _mm256_slli_epi32(ex, 16));
            const __m256i ey2 = _mm256_or_si256(ey, _mm256_slli_epi32(ey, 16));
            const __m256i lo = smoothLanes(_mm256_unpacklo_epi8(c00, zero), _mm256_unpacklo_epi8(c01, zero),
                                           _mm256_unpacklo_epi8(c10, zero), _mm256_unpacklo_epi8(c11, zero),
                                           _mm256_unpacklo_epi32(ex2, ex2), _mm256_unpacklo_epi32(ey2, ey2));
            const __m256i hi = smoothLanes(_mm256_unpackhi_epi8(c00, zero), _mm256_unpackhi_epi8(c01, zero),
                                           _mm256_unpackhi_epi8(c10, zero), _mm256_unpackhi_epi8(c11, zero),
                                           _mm256_unpackhi_epi32(ex2, ex2), _mm256_unpackhi_epi32(ey2, ey2));
            _mm256_storeu_si256(to, _mm256_packus_epi16(lo, hi));
        }
        x = _mm256_add_epi32(x, stepX), y = _mm256_add_epi32(y, stepY);
    }
    sdx += col * icos, sdy += col * isin;
    return col;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// One row of SDL's smoothed rotation: n pixels from the sample point (sdx, sdy), 16.16 fixed point,
// stepping by (icos, isin).
void smoothRow(const uint32_t* src, int w, int h, int sdx, int sdy, int icos, int isin, bool flipX,
               bool flipY, uint32_t* out, int n) {
    int col = 0;
#if defined(KQ_ROTATE_AVX2)
    if (hasAvx2()) {
        col = smoothEights(src, w, h, sdx, sdy, icos, isin, flipX, flipY, out, n);
    }
#endif
#if defined(__SSE2__)
    const uint32_t none[4] = {0, 0, 0, 0};
    for (; col < n; col += 2) {
        uint32_t a[4], b[4];
        const int exA = sdx & 0xffff, eyA = sdy & 0xffff;
        const bool hasA = corners(src, w, h, sdx, sdy, flipX, flipY, a);
        sdx += icos, sdy += isin;
        const int exB = sdx & 0xffff, eyB = sdy & 0xffff;
        const bool hasB = col + 1 < n && corners(src, w, h, sdx, sdy, flipX, flipY, b);
        sdx += icos, sdy += isin;
        uint64_t pair = 0;
        if (hasA || hasB) {
            pair = smoothPair(hasA ? a : none, hasB ? b : none, exA, eyA, exB, eyB);
        }
        out[col] = static_cast<uint32_t>(pair);
        if (col + 1 < n) {
            out[col + 1] = static_cast<uint32_t>(pair >> 32);
        }
    }
#else
    for (; col < n; ++col, sdx += icos, sdy += isin) {
        uint32_t c[4];
        uint32_t pixel = 0;
        if (corners(src, w, h, sdx, sdy, flipX, flipY, c)) {
            const int ex = sdx & 0xffff, ey = sdy & 0xffff;
            pixel = smoothChannel(c, ex, ey, 0) | smoothChannel(c, ex, ey, 8) | smoothChannel(c, ex, ey, 16) |
                    smoothChannel(c, ex, ey, 24);
        }
        out[col] = pixel;
    }
#endif
}

// Narrows [first, last) to the columns whose samples a + column × step (16.16) fall on whole pixels
// low to high, give or take two columns: the row's own check decides those.
void narrowToSampled(int a, int step, int low, int high, int& first, int& last) {
    const double from = static_cast<double>(low) * 65536.0,
                 to = static_cast<double>(high) * 65536.0 + 65535.0;
    if (step == 0) {
        if (a < from || a > to) {
            last = first;
        }
        return;
    }
    const double c0 = (from - a) / step, c1 = (to - a) / step;
    first = std::max(first, static_cast<int>(std::max(-1.0, std::floor(std::min(c0, c1)) - 2)));
    last = std::min(last, static_cast<int>(std::min(1e9, std::ceil(std::max(c0, c1)) + 2)));
}

// One row of SDL's unsmoothed rotation.
void nearestRow(const uint32_t* src, int w, int h, int sdx, int sdy, int icos, int isin, bool flipX,
                bool flipY, uint32_t* out, int n) {
    for (int col = 0; col < n; ++col, sdx += icos, sdy += isin) {
        const int dx = sdx >> 16, dy = sdy >> 16;
        uint32_t pixel = 0;
        if (static_cast<unsigned>(dx) < static_cast<unsigned>(w) &&
            static_cast<unsigned>(dy) < static_cast<unsigned>(h)) {
            pixel = src[(flipY ? h - 1 - dy : dy) * w + (flipX ? w - 1 - dx : dx)];
        }
        out[col] = pixel;
    }
}

} // namespace

SoftwareRotation::~SoftwareRotation() {
    if (source_) {
        SDL_DestroyTexture(source_);
    }
    if (rotated_) {
        SDL_DestroyTexture(rotated_);
    }
}

const SoftwareRotation::Source* SoftwareRotation::sourceOf(Texture& texture, const SdlQuadCall& call, int w,
                                                           int h, SDL_ScaleMode scaleMode) {
    Source* slot = &sources_[0];
    for (Source& s : sources_) {
        if (s.stamp == texture.stamp() && s.width == w && s.height == h && s.scaleMode == scaleMode &&
            SDL_RectEquals(&s.src, &call.src)) {
            s.lastFrame = frame_;
            return &s;
        }
        if (s.lastFrame < slot->lastFrame) {
            slot = &s;
        }
    }
    *slot = Source{};
    if (!readSource(texture, call, w, h, slot->pixels)) {
        *slot = Source{};
        return nullptr;
    }
    slot->stamp = texture.stamp();
    slot->src = call.src;
    slot->width = w, slot->height = h;
    slot->scaleMode = scaleMode;
    slot->lastFrame = frame_;
    slot->spans = spansOf(slot->pixels, w, h);
    return slot;
}

void SoftwareRotation::beginFrame() {
    ++frame_;
    for (Source& s : sources_) {
        if (s.lastFrame + 1 < frame_) {
            s = Source{};
        }
    }
}

bool SoftwareRotation::readSource(Texture& texture, const SdlQuadCall& call, int w, int h,
                                  std::vector<uint32_t>& pixels) {
    return fit(source_, sourceWidth_, sourceHeight_, w, h, SDL_TEXTUREACCESS_TARGET) &&
           readBack(renderer_, source_, texture.sdlTexture(), call.src, w, h, pixels);
}

bool SoftwareRotation::fit(SDL_Texture*& texture, int& keptWidth, int& keptHeight, int w, int h, int access) {
    if (w <= keptWidth && h <= keptHeight) {
        return true;
    }
    SDL_Texture* bigger = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access,
                                            std::max(w, keptWidth), std::max(h, keptHeight));
    if (!bigger) {
        return false;
    }
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    texture = bigger;
    SDL_QueryTexture(texture, nullptr, nullptr, &keptWidth, &keptHeight);
    return true;
}

bool SoftwareRotation::turns(const SdlQuadCall& call) {
    return call.kind == SdlQuadCall::Kind::CopyEx && !isQuarterTurn(call.angle) &&
           (call.blend == SDL_BLENDMODE_BLEND || call.blend == SDL_BLENDMODE_ADD);
}

bool SoftwareRotation::plan(Texture& texture, const SdlQuadCall& call, Turn& turn) {
    // SDL cuts the rectangle to whole pixels and turns about the centre of the float rectangle.
    const int w = static_cast<int>(call.dst.w), h = static_cast<int>(call.dst.h);
    if (!turns(call) || w < 2 || h < 2) {
        return false;
    }
    turn.width = w, turn.height = h;
    turn.centre = {call.dst.w / 2.0f, call.dst.h / 2.0f};
    const RotatedBox rb = rotatedBox(w, h, call.angle, turn.centre);
    turn.cosine = rb.cosine, turn.sine = rb.sine;
    const int x = static_cast<int>(call.dst.x), y = static_cast<int>(call.dst.y);
    turn.box = {x + rb.box.x, y + rb.box.y, rb.box.w, rb.box.h};
    SDL_GetTextureScaleMode(texture.sdlTexture(), &turn.scaleMode);
    turn.source = sourceOf(texture, call, w, h, turn.scaleMode);
    return turn.source != nullptr;
}

bool SoftwareRotation::reach(Texture& texture, const SdlQuadCall& call, SDL_Rect& box) {
    Turn turn;
    if (!plan(texture, call, turn)) {
        return false;
    }
    const int x = static_cast<int>(call.dst.x), y = static_cast<int>(call.dst.y);
    const RotatedBox rb{{turn.box.x - x, turn.box.y - y, turn.box.w, turn.box.h}, turn.cosine, turn.sine};
    const SDL_Rect reached =
        reachedBox(turn.source->spans, turn.width, turn.height, rb, turn.centre,
                   (call.flip & SDL_FLIP_HORIZONTAL) != 0, (call.flip & SDL_FLIP_VERTICAL) != 0);
    box = {x + reached.x, y + reached.y, reached.w, reached.h};
    return true;
}

bool SoftwareRotation::draw(Texture& texture, const SdlQuadCall& call, const SDL_Rect& visible,
                            SDL_Surface* output) {
    Turn turn;
    if (!plan(texture, call, turn)) {
        return false;
    }
    SDL_Rect shown;
    if (!SDL_IntersectRect(&turn.box, &visible, &shown)) {
        return true; // nothing of it can show
    }
    // A plain blended turn is blended row by row straight into the output's pixels: SDL would blend
    // the whole rotated box a pixel at a time, clear pixels and all.
    const bool direct = output && call.blend == SDL_BLENDMODE_BLEND && call.alpha == 255 &&
                        call.color == Color3::white() && canBlitInto(output) && canBlendLikeSdl() &&
                        shown.x >= 0 && shown.y >= 0 && shown.x + shown.w <= output->w &&
                        shown.y + shown.h <= output->h;
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, shown.w, shown.h};
    if (direct) {
        SDL_RenderFlush(renderer_); // what SDL was asked to draw before lands first
        row_.resize(static_cast<size_t>(shown.w));
    } else if (!fit(rotated_, rotatedWidth_, rotatedHeight_, shown.w, shown.h, SDL_TEXTUREACCESS_STREAMING) ||
               SDL_LockTexture(rotated_, &part, &locked, &pitch) != 0) {
        return false;
    }

    // SDL's rotation, fixed point 16.16, walked only over the rows and columns that show.
    const bool flipX = (call.flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (call.flip & SDL_FLIP_VERTICAL) != 0;
    const bool smooth = turn.scaleMode != SDL_ScaleModeNearest;
    const int icos = static_cast<int>(turn.cosine * 65536.0), isin = static_cast<int>(turn.sine * 65536.0);
    const SDL_FPoint centre = turn.centre;
    const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
    constexpr int kHalf = 1 << 15;
    const uint32_t* src = turn.source->pixels.data();
    // The box's corner from the picture's, and where the walk starts in the box.
    const int boxX = turn.box.x - static_cast<int>(call.dst.x),
              boxY = turn.box.y - static_cast<int>(call.dst.y);
    const int firstColumn = shown.x - turn.box.x, firstRow = shown.y - turn.box.y;
    for (int row = 0; row < shown.h; ++row) {
        uint32_t* out =
            direct ? row_.data() : reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + row * pitch);
        const double sx = static_cast<double>(boxX) + 0.5 - centre.x;
        const double sy = static_cast<double>(boxY) + (firstRow + row) + 0.5 - centre.y;
        const int sdx = static_cast<int>((icos * sx - isin * sy) + cx - kHalf) + firstColumn * icos;
        const int sdy = static_cast<int>((isin * sx + icos * sy) + cy - kHalf) + firstColumn * isin;
        int first = 0, last = shown.w;
        if (!smooth) {
            nearestRow(src, turn.width, turn.height, sdx, sdy, icos, isin, flipX, flipY, out, shown.w);
        } else {
            // Most of a turned strip's box lies beside it: only the columns that sample it are worked out.
            narrowToSampled(sdx, icos, flipX ? 1 : 0, flipX ? turn.width - 1 : turn.width - 2, first, last);
            narrowToSampled(sdy, isin, flipY ? 1 : 0, flipY ? turn.height - 1 : turn.height - 2, first, last);
            first = std::clamp(first, 0, shown.w), last = std::clamp(last, first, shown.w);
            smoothRow(src, turn.width, turn.height, sdx + first * icos, sdy + first * isin, icos, isin, flipX,
                      flipY, out + first, last - first);
        }
        if (direct) {
            // The columns beside the sampled ones are clear: they leave the output as it is.
            blendPixels(out + first, 0, pixelAt(output, shown.x + first, shown.y + row), 0, last - first, 1);
            continue;
        }
        std::fill(out, out + first, 0u);
        std::fill(out + last, out + shown.w, 0u);
    }
    if (direct) {
        return true;
    }
    SDL_UnlockTexture(rotated_);
    SDL_SetTextureColorMod(rotated_, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(rotated_, call.alpha);
    SDL_SetTextureBlendMode(rotated_, call.blend);
    SDL_RenderCopy(renderer_, rotated_, &part, &shown);
    return true;
}

} // namespace engine
