#include "Blur.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

namespace {

// One box pass of half width r along a line of n samples spaced `step` bytes apart.
void boxLine(std::uint8_t* data, int n, int step, int r, std::vector<int>& tmp) {
    tmp.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = data[static_cast<size_t>(i) * static_cast<size_t>(step)];
    }
    const int window = 2 * r + 1;
    int sum = 0;
    // Samples beyond the ends count as zero (transparent), so shadows fade out at the edge.
    for (int i = -r; i <= r; ++i) {
        if (i >= 0 && i < n) {
            sum += tmp[static_cast<size_t>(i)];
        }
    }
    for (int i = 0; i < n; ++i) {
        data[static_cast<size_t>(i) * static_cast<size_t>(step)] =
            static_cast<std::uint8_t>((sum + window / 2) / window);
        const int out = i - r;
        const int in = i + r + 1;
        if (out >= 0) {
            sum -= tmp[static_cast<size_t>(out)];
        }
        if (in < n) {
            sum += tmp[static_cast<size_t>(in)];
        }
    }
}

} // namespace

void blurSurface(cairo_surface_t* surface, double radius) {
    if (radius < 1.0) {
        return;
    }
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    // Three box passes of half width radius/2 give a smooth fall-off about `radius` pixels wide.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
    std::vector<int> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int c = 0; c < channels; ++c) {
                boxLine(data + static_cast<size_t>(y) * static_cast<size_t>(stride) + c, w, channels, r, tmp);
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                boxLine(data + static_cast<size_t>(x) * static_cast<size_t>(channels) + c, h, stride, r, tmp);
            }
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace assetgen
