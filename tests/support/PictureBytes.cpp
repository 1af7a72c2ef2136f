/*
 * Builds PNG files from raw chunks and writes WebP files through libwebp. Both PNG builders join
 * the signature, a header chunk and an end chunk; blackPng() puts deflated rows in between.
 */
#include "tests/support/PictureBytes.hpp"

#include <SDL.h>
#include <fstream>
#include <webp/encode.h>
#include <zlib.h>

namespace kqtest {
namespace {

// 30000 is 0x7530 and becomes the bytes 00 00 75 30.
void putBigEndian(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

// The length counts the data alone, while the checksum covers type and data. The type must have
// four characters, as exactly four are read.
std::string pngChunk(const char* type, const std::string& data) {
    std::string chunk;
    putBigEndian(chunk, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    chunk += body;
    putBigEndian(chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                    static_cast<uInt>(body.size()))));
    return chunk;
}

std::string headerChunk(uint32_t width, uint32_t height) {
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    // The explicit length keeps the zero bytes, which would otherwise end the string at the first
    // one.
    header += std::string("\x01\x00\x00\x00\x00", 5); // one bit of grey a pixel, no interlacing
    return pngChunk("IHDR", header);
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

} // namespace

std::string pngClaiming(uint32_t width, uint32_t height) {
    return kSignature + headerChunk(width, height) + pngChunk("IEND", "");
}

std::string blackPng(uint32_t width, uint32_t height) {
    // Every row: filter byte 0, then the row's bits, all 0; compressed row by row.
    const std::string row(1 + (width + 7) / 8, '\0');
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::string data;
    char out[1 << 16];
    // One pass more than there are rows: the last has no input and finishes the stream.
    for (uint32_t y = 0; y <= height; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            data.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return kSignature + headerChunk(width, height) + pngChunk("IDAT", data) + pngChunk("IEND", "");
}

void writeLosslessWebp(SDL_Surface* s, const std::string& path) {
    uint8_t* out = nullptr;
    const size_t size =
        WebPEncodeLosslessBGRA(static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch, &out);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
    // The encoder allocated the buffer, so the library's own function has to free it.
    WebPFree(out);
}

} // namespace kqtest
