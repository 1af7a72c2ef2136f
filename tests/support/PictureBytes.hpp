#pragma once
// Picture files made for the tests: byte by byte for damaged pictures, or encoded from a surface.
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace kqtest {

// A PNG file of one bit a pixel whose header claims this size, with no pixel data after the header:
// what a decoder does before it reads pixels is all such a file can show.
std::string pngClaiming(uint32_t width, uint32_t height);

// A whole, valid PNG file of one bit a pixel, all black: a picture of any size in few bytes (30000 ×
// 30000 takes about 110 KB).
std::string blackPng(uint32_t width, uint32_t height);

// Writes an ARGB8888 surface as a lossless WebP file.
void writeLosslessWebp(SDL_Surface* surface, const std::string& path);

} // namespace kqtest
