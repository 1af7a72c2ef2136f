#pragma once
// Places frames in an atlas picture: maximal-rectangles packing with the best-short-side rule, and
// a search for the smallest picture that holds them all. The same input always gives the same
// layout.
#include <optional>
#include <vector>

namespace assetgen {

struct PackRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PackResult {
    int width = 0; // size of the atlas picture
    int height = 0;
    std::vector<PackRect> frames; // one per input size, in input order
};

// Packs frames of the given sizes with at least `gap` pixels between frames and between a frame
// and the picture's edge, into the smallest-area picture no larger than maxSide on either side
// (width a multiple of 128, height a multiple of 4). Empty when they do not fit.
std::optional<PackResult> packFrames(const std::vector<PackRect>& sizes, int gap, int maxSide);

} // namespace assetgen
