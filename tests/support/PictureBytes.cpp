#include "tests/support/PictureBytes.hpp"

#include <zlib.h>

namespace kqtest {
namespace {

void putBigEndian(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

std::string pngChunk(const char* type, const std::string& data) {
    std::string chunk;
    putBigEndian(chunk, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    chunk += body;
    putBigEndian(chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                    static_cast<uInt>(body.size()))));
    return chunk;
}

} // namespace

std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5); // one bit of grey a pixel, no interlacing
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", "");
}

} // namespace kqtest
