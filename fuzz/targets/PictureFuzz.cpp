// Picture files are beside the program: PNG, JPEG and WebP bytes through the decoder the game uses,
// headers first. A decoded picture must be within the sizes the decoder promises, with one opacity
// bit per pixel.
#include "engine/drawing/PictureDecoder.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::DecodedPicture picture =
        engine::decodePictureBytes(data, size, engine::PictureDecoders::All);
    if (!picture.surface) {
        return picture.error.empty() ? (std::abort(), 0) : 0;
    }
    const SDL_Surface* s = picture.surface.get();
    const int64_t pixels = int64_t{s->w} * s->h;
    if (s->w > engine::kMaxPictureSide || s->h > engine::kMaxPictureSide ||
        pixels > engine::kMaxPicturePixels || s->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        picture.opaqueBits.size() != static_cast<size_t>((pixels + 7) / 8)) {
        std::abort();
    }
    return 0;
}
