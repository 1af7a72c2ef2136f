/*
 * Measures how far two frames differ, pixel by pixel, over the three low bytes of each value.
 */
#include "tests/support/FrameDifference.hpp"

#include <algorithm>
#include <cstdlib>

namespace kqtest {

FrameDifference compareFrames(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int threshold) {
    FrameDifference d;
    // Two empty frames also count as not the same size, which keeps the division for the mean from
    // being by zero.
    if (a.size() != b.size() || a.empty()) {
        d.sameSize = false;
        return d;
    }
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) {
            continue;
        }
        // A pair that differs only in its top byte is counted here but adds nothing to the other
        // figures.
        ++d.pixels;
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int delta =
                std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff));
            worst = std::max(worst, delta);
            sum += delta;
        }
        d.largest = std::max(d.largest, worst);
        d.beyond += worst > threshold ? 1 : 0;
    }
    d.mean = sum / (3.0 * static_cast<double>(a.size()));
    return d;
}

} // namespace kqtest
