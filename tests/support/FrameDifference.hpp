#pragma once
// How far two frames of the same size (0xAARRGGBB pixels) are apart, colour channels only.
#include <cstdint>
#include <vector>

namespace kqtest {

struct FrameDifference {
    int largest = 0;   // the largest difference of one colour channel
    long pixels = 0;   // pixels that differ at all
    long beyond = 0;   // pixels with a channel differing by more than the threshold
    double mean = 0.0; // mean difference per channel over the whole frame
    bool sameSize = true;
};

// Compares two frames; `threshold` decides which pixels count in `beyond`.
FrameDifference compareFrames(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                              int threshold = 0);

} // namespace kqtest
