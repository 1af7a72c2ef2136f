// Pictures whose headers claim more than the game decodes are refused from the header, before any
// pixel memory is taken; pictures of ordinary size in each format still decode.
#include "engine/base/Log.hpp"
#include "engine/drawing/PictureDecoder.hpp"
#include "engine/drawing/Texture.hpp"
#include "tests/support/Harness.hpp"
#include "tests/support/PictureBytes.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <webp/encode.h>

using namespace engine;
using kqtest::pngClaiming;

namespace {

// A lossless WebP header claiming the largest size the format has, 16384 a side.
std::string webpOfTheLargestSize() {
    // The format stores each side less one in 14 bits, width lowest, so 16383 stands for 16384.
    // Bit 28 says that alpha is used, and the version bits above it stay zero.
    const uint32_t bits = 16383u | (16383u << 14) | (1u << 28);
    // 0x2f is the signature byte that opens lossless WebP data; the four size bytes follow it,
    // lowest first.
    std::string body = "\x2f";
    for (int i = 0; i < 4; ++i) {
        body.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
    // Filler in place of picture data: the header can be read, but there is no real picture behind
    // it.
    body += std::string(8, '\0');
    std::string chunk = "VP8L";
    const auto little = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    // Built from the inside out, because each size can be written only once what it measures is
    // complete.
    little(chunk, static_cast<uint32_t>(body.size()));
    chunk += body;
    std::string file = "RIFF";
    // The RIFF size leaves out its own tag and size field; the 4 is for the "WEBP" tag.
    little(file, static_cast<uint32_t>(4 + chunk.size()));
    return file + "WEBP" + chunk;
}

// One colour with alpha 255 throughout, which is why the decoded cases expect an opaque picture.
// The caller frees the surface.
SDL_Surface* smallPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff2040c0);
    return s;
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The encoder writes to a file, so the bytes take a detour through the data directory. The name
// differs from those in the cases, which are stored in the same place.
std::string smallPng(const std::string& dir) {
    SDL_Surface* s = smallPicture();
    IMG_SavePNG(s, (dir + "/small.png").c_str());
    SDL_FreeSurface(s);
    return readAll(dir + "/small.png");
}

std::string smallJpeg(const std::string& dir) {
    SDL_Surface* s = smallPicture();
    IMG_SaveJPG(s, (dir + "/small.jpg").c_str(), 90);
    SDL_FreeSurface(s);
    return readAll(dir + "/small.jpg");
}

// A JPEG whose frame header claims 65000 × 65000 (the rest of the file is the small picture's).
std::string jpegClaimingHugeSize(const std::string& dir) {
    std::string bytes = smallJpeg(dir);
    // Starts behind the two-byte start marker and walks from segment to segment. The bound keeps
    // the writes up to at + 8 inside the string.
    for (size_t at = 2; at + 9 < bytes.size();) {
        const auto marker = static_cast<uint8_t>(bytes[at + 1]);
        // Lengths are stored high byte first. The casts matter because a plain char may be
        // negative, which would spoil the sum.
        const size_t length =
            (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
        // Markers 0xc0 to 0xc3 open a frame header; 0xc4, which also occurs, holds Huffman tables
        // and must not match.
        if (marker >= 0xc0 && marker <= 0xc3) {
            // Height lies at offsets 5 and 6 and width at 7 and 8, behind marker, length and
            // precision. 0xfde8 is 253 × 256 + 232 = 65000.
            bytes[at + 5] = bytes[at + 7] = static_cast<char>(0xfd);
            bytes[at + 6] = bytes[at + 8] = static_cast<char>(0xe8);
            return bytes;
        }
        // The length counts its own two bytes but not the marker's two: a segment of length 16 at
        // offset 2 is followed by one at 20.
        at += 2 + length;
    }
    ADD_FAILURE() << "the small JPEG has no frame header";
    return bytes;
}

// The directory goes unused; the parameter is there so that the function fits PictureCase::bytes.
// On a little-endian machine ARGB8888 pixels lie in memory as B, G, R, A, the order this encoder
// takes. Its buffer is copied before WebPFree releases it.
std::string smallWebp(const std::string&) {
    SDL_Surface* s = smallPicture();
    uint8_t* out = nullptr;
    const size_t size =
        WebPEncodeLosslessBGRA(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    SDL_FreeSurface(s);
    return bytes;
}

// The bytes come from a function because the table is built before a harness exists to provide a
// directory, and so that the huge picture is made only when its own case runs. An empty refusal
// means that the picture must decode.
struct PictureCase {
    const char* name;
    const char* file; // the name it is stored under; ".webp" files are decoded by libwebp only
    std::function<std::string(const std::string& dir)> bytes;
    int width, height;   // the decoded size, when it decodes
    const char* refusal; // else a piece of the reason given
};

// The first case is the valid 110 KB picture that grows to gigabytes when decoded; the header-only
// ones show what a decoder does before it reads any pixel.
const PictureCase kCases[] = {
    {"WholePngThirtyThousandASide", "board1-tiles.png",
     [](const std::string&) { return kqtest::blackPng(30000, 30000); }, 0, 0,
     "claims 30000 × 30000 pixels, beyond"},
    {"PngThirtyThousandASide", "logo.png", [](const std::string&) { return pngClaiming(30000, 30000); }, 0, 0,
     "claims 30000 × 30000 pixels, beyond"},
    {"PngWiderThanAnInt", "tiles.png", [](const std::string&) { return pngClaiming(0x80000001u, 1); }, 0, 0,
     "claims 2147483649 × 1 pixels, beyond"},
    {"PngOnePixelPastTheSide", "tiles.png", [](const std::string&) { return pngClaiming(16385, 1); }, 0, 0,
     "claims 16385 × 1 pixels, beyond"},
    {"PngWithinTheSidesPastThePixels", "tiles.png",
     [](const std::string&) { return pngClaiming(8192, 4097); }, 0, 0, "claims 8192 × 4097 pixels, beyond"},
    {"WebpOfTheFormatsLargestSize", "menu-0.webp", [](const std::string&) { return webpOfTheLargestSize(); },
     0, 0, "claims 16384 × 16384 pixels, beyond"},
    {"JpegSixtyFiveThousandASide", "photo.jpg", jpegClaimingHugeSize, 0, 0,
     "claims 65000 × 65000 pixels, beyond"},
    {"PngWithNoPixelsAtTheLimit", "tiles.png", [](const std::string&) { return pngClaiming(16384, 2048); }, 0,
     0, "Error reading the PNG file"},
    {"PngCutShort", "tiles.png", [](const std::string& dir) { return smallPng(dir).substr(0, 60); }, 0, 0,
     "Error reading the PNG file"},
    {"PngStoredAsWebp", "menu-1.webp", smallPng, 0, 0, "not a WebP picture"},
    {"NoPictureAtAll", "tiles.png", [](const std::string&) { return std::string("GIF89a not ours"); }, 0, 0,
     "not a PNG, JPEG or WebP picture"},
    {"SmallPng", "tiles.png", smallPng, 6, 4, ""},
    {"SmallJpeg", "photo.jpg", smallJpeg, 6, 4, ""},
    {"SmallWebp", "menu-0.webp", smallWebp, 6, 4, ""},
    {"SmallJpegStoredAsPng", "photo.png", smallJpeg, 6, 4, ""},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// PictureCase; it names the case in failure messages.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureSizes : public ::testing::TestWithParam<PictureCase> {};

// The cases pin down both limits. A side of 16385 is refused; 16384 × 2048, 33554432 pixels,
// passes the size check and fails only for want of pixels, while 8192 × 4097, 33562624 pixels, is
// refused although both sides are allowed.
TEST_P(PictureSizes, AreRefusedFromTheHeaderBeyondTheLimitsAndDecodedWithin) {
    const PictureCase& c = GetParam();
    kqtest::Harness h;
    const std::string path = h.dataDir() + "/" + c.file;
    {
        const std::string bytes = c.bytes(h.dataDir());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is decoded.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    const DecodedPicture picture = decodePicture(path);
    if (*c.refusal) {
        EXPECT_EQ(picture.surface, nullptr);
        EXPECT_NE(picture.error.find(c.refusal), std::string::npos) << picture.error;
        // Through the texture cache the refusal is one error line naming the file.
        std::vector<std::string> errors;
        setLogSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
        EXPECT_EQ(TextureCache::get(path), nullptr);
        // The sink holds a reference to the local errors, so it is taken out before the assertion
        // below can leave the test.
        setLogSink({});
        // An assertion rather than an expectation, since the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.refusal), std::string::npos) << errors[0];
        return;
    }
    ASSERT_NE(picture.surface, nullptr) << picture.error;
    EXPECT_EQ(picture.surface->w, c.width);
    EXPECT_EQ(picture.surface->h, c.height);
    EXPECT_EQ(picture.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(picture.opaque);
    // One bit for each pixel, rounded up to whole bytes: 6 × 4 = 24 pixels take (24 + 7) / 8 = 3
    // bytes.
    EXPECT_EQ(picture.opaqueBits.size(), static_cast<size_t>((c.width * c.height + 7) / 8));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headers, PictureSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

} // namespace
