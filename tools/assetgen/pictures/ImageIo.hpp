#pragma once
// Pixel conversion and the picture file writers (WebP lossless, PNG), all byte-for-byte repeatable.
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) RGBA pixels, row by row without padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4
};

// The surface's pixels as straight RGBA. Fully transparent pixels take the colour of their nearest
// visible neighbours (two pixels deep), so that filtering at an edge never pulls in black.
RgbaImage toRgba(cairo_surface_t* surface);

// Writes the pixels as a lossless WebP that keeps every value exactly; false on failure.
bool writeWebp(const std::string& path, const RgbaImage& image);

// Writes the pixels as a PNG that keeps every value exactly; false on failure.
bool writePng(const std::string& path, const RgbaImage& image);

// Writes the surface as a PNG; false on failure.
bool writePng(const std::string& path, cairo_surface_t* surface);

} // namespace assetgen
