#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The largest picture decoded: 16384 pixels a side and 2^25 pixels in all (128 MiB as ARGB). Our
// largest atlas is 3712 × 1316 (4.9 million pixels); a file claiming more is refused from its header
// alone, before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

// Which pixels of a decoded picture are opaque.
struct PictureOpacity {
    std::vector<uint8_t> bits; // bit i set when pixel i (row by row) is opaque
    bool opaque = false;       // every pixel is
};

// A picture file decoded into ARGB pixels with one opacity bit per pixel, ready to become a texture.
struct DecodedPicture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::vector<uint8_t> opaqueBits; // bit i set when pixel i (row by row) is opaque
    bool opaque = false;             // every pixel is
    std::string error;               // why there is no surface
};

enum class PictureFormat { Png, Jpeg, Webp };

// What a picture's header says it holds.
struct PictureHeader {
    PictureFormat format;
    int64_t width;
    int64_t height;
};

// Reads the header of PNG, JPEG or WebP bytes (the format found from the bytes, not a name); nothing
// when the bytes are none of these or the header is cut short.
std::optional<PictureHeader> readPictureHeader(const uint8_t* data, size_t size);

// Which decoders a call may use: all of them, or only libwebp (for files named as WebP pictures).
// JPEG goes through SDL_image, which keeps shared state: main thread only.
enum class PictureDecoders { All, WebpOnly };

// Decodes a PNG, WebP or JPEG picture held in memory; a picture beyond the sizes above is refused.
DecodedPicture decodePictureBytes(const uint8_t* data, size_t size, PictureDecoders decoders);

// A picture file read into memory with its header checked, so that the memory its pixels go to can
// be made before they are decoded.
struct PictureFile {
    std::vector<uint8_t> bytes;
    PictureHeader header{PictureFormat::Png, 0, 0};
    PictureDecoders decoders = PictureDecoders::All;
    std::string error; // why the file cannot be decoded; empty when it can
};

// Reads a picture file (a full path) and checks its header, with the decoders decodePicture would use.
PictureFile readPictureFile(const std::string& path);

// Decodes a read file into ARGB pixels of its header's size, rows `pitch` bytes apart, and maps which
// are opaque; false, with the reason in *error, when the data is damaged. For a file that
// decodesOnAnyThread accepts, it may run on any thread.
bool decodePictureInto(const PictureFile& file, uint8_t* pixels, int pitch, PictureOpacity& opacity,
                       std::string& error);

// Decodes a picture file (a full path). A file whose name ends in ".webp" must hold a WebP picture.
DecodedPicture decodePicture(const std::string& path);

// True for file names that must hold a WebP picture (decoded by libwebp only).
bool namedAsWebp(const std::string& path);

// True when decoding this read file touches no shared state, so files can be decoded side by side
// on other threads: WebP (libwebp) and PNG (libpng, row by row), not JPEG.
bool decodesOnAnyThread(const PictureFile& file);

} // namespace engine
