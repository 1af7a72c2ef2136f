#include "engine/drawing/OpaqueCores.hpp"

#include "engine/drawing/ReadBack.hpp"
#include "engine/drawing/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

SDL_Rect largestOpaqueRect(const uint32_t* pixels, int width, int height, int pitch) {
    // Row by row, how many opaque pixels stand in each column down to this row; the largest
    // rectangle under that skyline, found with a stack of rising heights.
    std::vector<int> standing(static_cast<size_t>(width) + 1, 0);
    std::vector<int> rising;
    SDL_Rect best{0, 0, 0, 0};
    long bestArea = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            standing[static_cast<size_t>(x)] =
                (row[x] >> 24) == 255 ? standing[static_cast<size_t>(x)] + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int hx = standing[static_cast<size_t>(x)]; // standing[width] stays 0: empties the stack
            while (!rising.empty() && standing[static_cast<size_t>(rising.back())] >= hx) {
                const int top = standing[static_cast<size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - top + 1, x - left, top};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

SDL_Rect OpaqueCores::coreOf(Texture& texture, const SDL_Rect& src) {
    const Key key{texture.stamp(), src.x, src.y, src.w, src.h};
    if (const auto found = cores_.find(key); found != cores_.end()) {
        return found->second;
    }
    SDL_Rect core{0, 0, 0, 0};
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
    std::vector<uint32_t> pixels;
    if (target && readBack(renderer_, target, texture.sdlTexture(), src, src.w, src.h, pixels)) {
        core = largestOpaqueRect(pixels.data(), src.w, src.h, src.w);
    }
    if (target) {
        SDL_DestroyTexture(target);
    }
    // A picture redrawn now and then comes back with a new stamp: what the old ones found is let go
    // before it piles up.
    if (cores_.size() >= kKept) {
        cores_.clear();
    }
    cores_.emplace(key, core);
    return core;
}

SDL_Rect OpaqueCores::opaqueOf(Texture& texture, const SdlQuadCall& call) {
    // SDL cuts the rectangle to whole pixels and fills exactly those.
    const SDL_Rect dst = wholePixels(call.dst);
    if (call.kind != SdlQuadCall::Kind::Copy || call.blend != SDL_BLENDMODE_BLEND || call.alpha != 255 ||
        static_cast<long>(dst.w) * dst.h < kLeast || call.src.w <= 0 || call.src.h <= 0) {
        return {0, 0, 0, 0};
    }
    const SDL_Rect core = coreOf(texture, call.src);
    if (core.w <= 0) {
        return core;
    }
    if (dst.w == call.src.w && dst.h == call.src.h) {
        return {dst.x + core.x, dst.y + core.y, core.w, core.h};
    }
    // Output pixel i samples the source near (i + 0.5) / scale - 0.5 and the pixel beyond: it is
    // opaque when a pixel and a half on either side lies inside.
    auto inside = [](int from, int count, int size, double scale, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::ceil((from + 1.5) * scale - 0.5)));
        last = std::min(size - 1, static_cast<int>(std::floor((from + count - 2.5) * scale - 0.5)));
    };
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    inside(core.x, core.w, dst.w, static_cast<double>(dst.w) / call.src.w, x0, x1);
    inside(core.y, core.h, dst.h, static_cast<double>(dst.h) / call.src.h, y0, y1);
    if (x1 < x0 || y1 < y0) {
        return {0, 0, 0, 0};
    }
    return {dst.x + x0, dst.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace engine
