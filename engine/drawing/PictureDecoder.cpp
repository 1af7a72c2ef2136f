/*
 * Turns PNG, JPEG and WebP bytes into 32-bit ARGB pixels and a map of which of them are opaque.
 * Bytes first pass checkedHeader, which reads the format and size and refuses what is too large
 * before memory for pixels is set aside. decodePixels then chooses the decoder by format and maps
 * the opacity once it has succeeded. Callers either get a new surface from decodePicture or
 * decodePictureBytes, or call readPictureFile and then decodePictureInto with memory of their own.
 * Failures come back as text in an error string.
 */
#include "engine/drawing/PictureDecoder.hpp"

#include <SDL_image.h>
#include <png.h>
#include <webp/decode.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

bool endsWith(const std::string& s, const char* suffix) {
    const std::string end(suffix);
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Each byte is widened before the shift: as a plain int, a high byte of 0x80 or more would be
// shifted into the sign bit. The caller makes sure that four bytes are there.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

// The size in the first chunk, IHDR, which every PNG file must start with.
std::optional<PictureHeader> pngHeader(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // name, then 4 each for width and height.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return PictureHeader{PictureFormat::Png, bigEndian32(data + 16), bigEndian32(data + 20)};
}

// The size in the first start-of-frame segment, found by walking the segments before it.
std::optional<PictureHeader> jpegHeader(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) {
        return std::nullopt;
    }
    // Starts behind the two bytes of the start marker. From here, at stands on the 0xff of the
    // next segment whenever the loop comes round.
    size_t at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xff) {
            return std::nullopt;
        }
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { // segments without a length
            at += 2;
            continue;
        }
        // Also makes sure that the two length bytes read next lie inside the data.
        if (marker == 0xd9 || marker == 0xda || at + 4 > size) { // image end or data before a frame
            return std::nullopt;
        }
        const size_t length = bigEndian16(data + at + 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
                           marker != 0xcc; // the others in that range are tables, not frames
        if (frame) {
            // The length counts its own 2 bytes, 1 of sample precision, 2 of height and 2 of
            // width, which makes 7; with the 2 marker bytes before it, 9 must be present. Height
            // comes before width, hence the offsets 5 and 7.
            if (length < 7 || at + 9 > size) {
                return std::nullopt;
            }
            return PictureHeader{PictureFormat::Jpeg, bigEndian16(data + at + 7), bigEndian16(data + at + 5)};
        }
        // A length below 2 would not even cover its own bytes, so it marks damaged data.
        if (length < 2) {
            return std::nullopt;
        }
        // The length leaves out the marker, so 2 is added: a segment at 2 with length 16 is
        // followed by one at 20. The loop condition catches a length that leads past the end.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureHeader> webpHeader(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    // WebPGetInfo also accepts a bare VP8 stream, so the container's two tags are checked here
    // first.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WEBP", 4) != 0 ||
        !WebPGetInfo(data, size, &w, &h)) {
        return std::nullopt;
    }
    return PictureHeader{PictureFormat::Webp, w, h};
}

// Why a picture of this size is not decoded, or "" when it may be.
std::string sizeRefusal(const PictureHeader& header) {
    if (header.width <= 0 || header.height <= 0) {
        return "the picture claims a size of " + std::to_string(header.width) + " × " +
               std::to_string(header.height) + " pixels";
    }
    // The sides are tested before the product, so only sides within the limit are multiplied. This
    // also stops a tiny file from claiming a huge picture.
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide ||
        header.width * header.height > kMaxPicturePixels) {
        return "the picture claims " + std::to_string(header.width) + " × " + std::to_string(header.height) +
               " pixels, beyond the " + std::to_string(kMaxPictureSide) + " a side and " +
               std::to_string(kMaxPicturePixels) + " in all that are decoded";
    }
    return {};
}

// Maps which pixels of ARGB rows are opaque.
void mapOpacity(const uint8_t* pixels, int pitch, int w, int h, PictureOpacity& opacity) {
    // One bit a pixel, row after row without padding, low bit first: in a picture 10 wide, the
    // pixel at x = 3, y = 1 is number 13, which is bit 5 of byte 1. The size rounds up, so 30
    // pixels take 4 bytes.
    const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
    opacity.bits.assign((width * height + 7) / 8, 0);
    // Holds until the first pixel that is not fully opaque; the loop goes on after that, since the
    // map is needed either way.
    opacity.opaque = true;
    for (size_t y = 0; y < height; ++y) {
        // Steps by the pitch, which is in bytes and may be more than four times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * static_cast<size_t>(pitch));
        for (size_t x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0xff) {
                const size_t i = y * width + x;
                opacity.bits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
            } else {
                opacity.opaque = false;
            }
        }
    }
}

bool decodeWebp(const uint8_t* data, size_t size, const PictureHeader& header, uint8_t* pixels, int pitch,
                std::string& error) {
    // ARGB8888 is B, G, R, A in memory on the machines we build for.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN,
                  "ARGB pixels are BGRA bytes only on little-endian machines");
    // libwebp is told the size of the buffer, so pixels must really hold pitch times height bytes.
    if (!WebPDecodeBGRAInto(data, size, pixels,
                            static_cast<size_t>(pitch) * static_cast<size_t>(header.height), pitch)) {
        error = "damaged WebP picture";
        return false;
    }
    return true;
}

// libpng's state for one picture; plain data, as libpng leaves a failing call by longjmp.
struct PngReading {
    const uint8_t* data;
    size_t size;
    size_t at;
    char message[256];
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<PngReading*>(png_get_io_ptr(png));
    // Written as a subtraction so that a huge length cannot overflow a sum; at never passes size,
    // so the difference cannot wrap.
    if (length > r->size - r->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
}

void failPng(png_structp png, png_const_charp message) {
    auto* r = static_cast<PngReading*>(png_get_error_ptr(png));
    // Copies the text, cut to fit, because the jump below leaves the frames in which libpng may
    // have built it.
    std::snprintf(r->message, sizeof r->message, "%s", message);
    // libpng does not allow an error handler to return; this lands at the setjmp in readPngRows.
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// Decodes a PNG row by row straight into the ARGB pixels, touching no shared state: the pixels
// SDL_image's loader and SDL's conversion give (no gamma applied; palettes, grey, 16 bits and
// transparency expanded to 8-bit BGRA), without a picture-sized buffer of its own. False with
// r.message set on damaged data.
bool readPngRows(PngReading& r, int width, int height, uint8_t* pixels, int pitch) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, failPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached when either structure could not be made; libpng accepts a null png here.
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(r.message, sizeof r.message, "out of memory");
        return false;
    }
    // libpng errors from here on come back to this point with a nonzero value. The jump runs no
    // destructors, so this function must not hold objects that need them, and png and info must
    // not change after this line.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &r, readPngBytes);
    png_read_info(png, info);
    // The caller's memory was sized from the header checked earlier, so rows of any other size
    // could run past its end.
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height)) {
        png_error(png, "the picture's data does not match its header");
    }
    const int type = png_get_color_type(png, info);
    // Brings every sample to one byte: 16-bit samples lose their low byte, and pixels packed
    // several to a byte are spread out.
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // Scales grey of 1, 2 or 4 bits to the full range, so that white becomes 255, and then
        // repeats it in three channels.
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    // Adds an opaque fourth byte where there is no alpha; pictures that have alpha by now are left
    // as they are. With the swap to blue first, the bytes are B, G, R, A.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Must come before the update below, which fixes the row layout. It gives 7 passes for an
    // interlaced picture and 1 for any other.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The last check before rows are written: each must be exactly four bytes a pixel, or
    // png_read_row would write more or less than the caller expects.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
        png_error(png, "unexpected pixel layout");
    }
    // Each pass goes over all rows again and fills in more pixels, so the rows must keep what
    // earlier passes wrote.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_read_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch), nullptr);
        }
    }
    // Reads on to the closing chunk, so a file cut off after its last row fails as well, even
    // though its pixels are already written.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool decodePng(const uint8_t* data, size_t size, const PictureHeader& header, uint8_t* pixels, int pitch,
               std::string& error) {
    PngReading r{data, size, 0, {}};
    if (!readPngRows(r, static_cast<int>(header.width), static_cast<int>(header.height), pixels, pitch)) {
        error = std::string("Error reading the PNG file: ") + r.message;
        return false;
    }
    return true;
}

bool decodeWithSdlImage(const uint8_t* data, size_t size, const PictureHeader& header, uint8_t* pixels,
                        int pitch, std::string& error) {
    // SDL takes the size as an int, hence the clamp. The bytes are not copied, so data must stay
    // in place until the stream is closed.
    SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    SDL_Surface* loaded = in ? IMG_LoadJPG_RW(in) : nullptr;
    if (in) {
        SDL_RWclose(in);
    }
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // The decoder's own idea of the size must agree with the header that was checked.
    if (loaded->w != header.width || loaded->h != header.height) {
        SDL_FreeSurface(loaded);
        error = "the picture's data does not match its header";
        return false;
    }
    // SDL's own conversion, so that palettes and colour keys become the alpha they always became.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        error = SDL_GetError();
        return false;
    }
    // Copies row by row, because the surface and the caller's memory may have different pitches.
    const size_t rowBytes = static_cast<size_t>(header.width) * 4;
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    static_cast<const uint8_t*>(argb->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    rowBytes);
    }
    SDL_FreeSurface(argb);
    return true;
}

// The header of bytes that these decoders may decode, or the reason they may not.
std::optional<PictureHeader> checkedHeader(const uint8_t* data, size_t size, PictureDecoders decoders,
                                           std::string& error) {
    const std::optional<PictureHeader> header = readPictureHeader(data, size);
    // The content decides, not the name: a PNG stored under a WebP name is refused here and not
    // decoded as a PNG.
    if (!header || (decoders == PictureDecoders::WebpOnly && header->format != PictureFormat::Webp)) {
        error =
            decoders == PictureDecoders::WebpOnly ? "not a WebP picture" : "not a PNG, JPEG or WebP picture";
        return std::nullopt;
    }
    if (std::string refusal = sizeRefusal(*header); !refusal.empty()) {
        error = std::move(refusal);
        return std::nullopt;
    }
    return header;
}

bool decodePixels(const uint8_t* data, size_t size, const PictureHeader& header, uint8_t* pixels, int pitch,
                  PictureOpacity& opacity, std::string& error) {
    const bool decoded =
        header.format == PictureFormat::Webp  ? decodeWebp(data, size, header, pixels, pitch, error)
        : header.format == PictureFormat::Png ? decodePng(data, size, header, pixels, pitch, error)
                                              : decodeWithSdlImage(data, size, header, pixels, pitch, error);
    // After a failure opacity is left untouched, while pixels may hold part of a picture.
    if (decoded) {
        mapOpacity(pixels, pitch, static_cast<int>(header.width), static_cast<int>(header.height), opacity);
    }
    return decoded;
}

} // namespace

std::optional<PictureHeader> readPictureHeader(const uint8_t* data, size_t size) {
    // The formats begin with different bytes, so at most one test matches and their order does not
    // affect the result.
    if (auto png = pngHeader(data, size)) {
        return png;
    }
    if (auto jpeg = jpegHeader(data, size)) {
        return jpeg;
    }
    return webpHeader(data, size);
}

DecodedPicture decodePictureBytes(const uint8_t* data, size_t size, PictureDecoders decoders) {
    DecodedPicture p;
    const std::optional<PictureHeader> header = checkedHeader(data, size, decoders, p.error);
    if (!header) {
        return p;
    }
    // Memory is taken only now that the size has been accepted. SDL chooses the pitch, which is
    // why it is passed on to the decoder.
    p.surface.reset(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(header->width), static_cast<int>(header->height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!p.surface) {
        p.error = "out of memory";
        return p;
    }
    PictureOpacity opacity;
    if (!decodePixels(data, size, *header, static_cast<uint8_t*>(p.surface->pixels), p.surface->pitch,
                      opacity, p.error)) {
        // Drops the partly written surface, so that a failed result carries only its error.
        p.surface.reset();
        return p;
    }
    p.opaqueBits = std::move(opacity.bits);
    p.opaque = opacity.opaque;
    return p;
}

bool decodesOnAnyThread(const PictureFile& file) {
    // JPEG is the one format decoded through SDL_image. A file that could not be read also gives
    // false.
    return file.error.empty() && file.header.format != PictureFormat::Jpeg;
}

bool namedAsWebp(const std::string& path) {
    // The comparison is case-sensitive: "a.WEBP" does not match, and readPictureFile then allows
    // every decoder for it.
    return endsWith(path, ".webp");
}

PictureFile readPictureFile(const std::string& path) {
    // No picture of the largest size takes more bytes than its pixels, with room for the file's
    // own structure; a larger file is not read at all.
    constexpr std::streamoff kMaxFileBytes = 4 * kMaxPicturePixels + (std::streamoff{16} << 20);
    PictureFile file;
    file.decoders = namedAsWebp(path) ? PictureDecoders::WebpOnly : PictureDecoders::All;
    // Opened at its end, so that the position is the length of the file; -1 stands for a file that
    // did not open.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (length < 0) {
        file.error = "cannot be read";
        return file;
    }
    // Comes before the resize, so that an oversized file costs no memory.
    if (length > kMaxFileBytes) {
        file.error =
            "the file has " + std::to_string(length) + " bytes, more than any picture that is decoded";
        return file;
    }
    file.bytes.resize(static_cast<size_t>(length));
    in.seekg(0);
    // An empty file passes this read and is refused by the header check below.
    if (!in.read(reinterpret_cast<char*>(file.bytes.data()), length)) {
        file.error = "cannot be read";
        file.bytes.clear();
        return file;
    }
    // Bytes are kept only with an accepted header, so a PictureFile leaves here either with an
    // error or with bytes ready to decode.
    if (auto header = checkedHeader(file.bytes.data(), file.bytes.size(), file.decoders, file.error)) {
        file.header = *header;
    } else {
        file.bytes.clear();
    }
    return file;
}

// The caller provides at least pitch times header.height bytes, with a pitch of four times the
// width or more. The file is not changed, so it can be decoded again.
bool decodePictureInto(const PictureFile& file, uint8_t* pixels, int pitch, PictureOpacity& opacity,
                       std::string& error) {
    if (!file.error.empty()) {
        error = file.error;
        return false;
    }
    return decodePixels(file.bytes.data(), file.bytes.size(), file.header, pixels, pitch, opacity, error);
}

DecodedPicture decodePicture(const std::string& path) {
    PictureFile file = readPictureFile(path);
    if (!file.error.empty()) {
        DecodedPicture p;
        p.error = std::move(file.error);
        return p;
    }
    // Passes the file's decoders along, so that the header check made again there keeps to the
    // same formats.
    return decodePictureBytes(file.bytes.data(), file.bytes.size(), file.decoders);
}

} // namespace engine
