#include "engine/drawing/PictureDecoder.hpp"

#include <SDL_image.h>
#include <webp/decode.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const std::string end(suffix);
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Fills the opacity bits of an ARGB surface.
void mapOpacity(DecodedPicture& p) {
    SDL_Surface* s = p.surface.get();
    p.opaqueBits.assign(static_cast<size_t>((s->w * s->h + 7) / 8), 0);
    p.opaque = true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0xff) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x);
                p.opaqueBits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
            } else {
                p.opaque = false;
            }
        }
    }
}

DecodedPicture decodeWebp(const std::string& path) {
    DecodedPicture p;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (bytes.empty() || !WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) {
        p.error = "not a WebP picture";
        return p;
    }
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!p.surface) {
        p.error = "out of memory";
        return p;
    }
    // ARGB8888 is B, G, R, A in memory on the machines we build for.
    SDL_Surface* s = p.surface.get();
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN,
                  "ARGB pixels are BGRA bytes only on little-endian machines");
    if (!WebPDecodeBGRAInto(bytes.data(), bytes.size(), static_cast<uint8_t*>(s->pixels),
                            static_cast<size_t>(s->pitch) * static_cast<size_t>(h), s->pitch)) {
        p.surface.reset();
        p.error = "damaged WebP picture";
        return p;
    }
    mapOpacity(p);
    return p;
}

} // namespace

bool decodesOnAnyThread(const std::string& path) {
    return endsWith(path, ".webp");
}

DecodedPicture decodePicture(const std::string& path) {
    if (decodesOnAnyThread(path)) {
        return decodeWebp(path);
    }
    DecodedPicture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        p.error = IMG_GetError();
        return p;
    }
    p.surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    if (!p.surface) {
        p.error = SDL_GetError();
        return p;
    }
    mapOpacity(p);
    return p;
}

} // namespace engine
