/*
 * Searches for an atlas size by trial packing. Frames are sorted once, then for each candidate
 * width the height is raised until a trial succeeds and narrowed by bisection, and the smallest
 * area over the widths wins. Each trial starts with a fresh bin that places frames one by one in
 * the sorted order and gives up at the first that finds no room.
 */
#include "AtlasPacker.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace assetgen {

namespace {

// Shared edges count as inside, so two equal rectangles contain each other; place() relies on this
// to spot duplicates.
bool contains(const PackRect& a, const PackRect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.width <= a.x + a.width && b.y + b.height <= a.y + a.height;
}

// The free space of one bin as a set of maximal rectangles.
class MaxRects {
public:
    MaxRects(int width, int height) { free_.push_back({0, 0, width, height}); }

    // Picks the free rectangle with the smallest leftover on its tighter side, then on the other
    // side. A 40 × 30 frame in a 100 × 50 space leaves 60 and 20, so it scores 20, then 60. Full
    // ties keep the earlier rectangle, which keeps the layout repeatable. Without room the free
    // list stays untouched.
    std::optional<PackRect> insert(int w, int h) {
        int bestShort = std::numeric_limits<int>::max();
        int bestLong = std::numeric_limits<int>::max();
        std::optional<PackRect> best;
        for (const PackRect& f : free_) {
            if (f.width < w || f.height < h) {
                continue;
            }
            const int leftW = f.width - w;
            const int leftH = f.height - h;
            const int s = std::min(leftW, leftH);
            const int l = std::max(leftW, leftH);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                best = PackRect{f.x, f.y, w, h};
            }
        }
        if (best) {
            place(*best);
        }
        return best;
    }

private:
    // Cuts r out of each free rectangle it touches, leaving up to four full-length strips that may
    // overlap. Placing 40 × 30 at the corner of a 100 × 100 space leaves 60 × 100 on the right and
    // 100 × 70 below, sharing a corner. That sharing is why the whole list is scanned, not just
    // the rectangle chosen.
    void place(const PackRect& r) {
        std::vector<PackRect> next;
        for (const PackRect& f : free_) {
            const bool overlaps =
                r.x < f.x + f.width && r.x + r.width > f.x && r.y < f.y + f.height && r.y + r.height > f.y;
            if (!overlaps) {
                next.push_back(f);
                continue;
            }
            if (r.x > f.x) {
                next.push_back({f.x, f.y, r.x - f.x, f.height});
            }
            if (r.x + r.width < f.x + f.width) {
                next.push_back({r.x + r.width, f.y, f.x + f.width - r.x - r.width, f.height});
            }
            if (r.y > f.y) {
                next.push_back({f.x, f.y, f.width, r.y - f.y});
            }
            if (r.y + r.height < f.y + f.height) {
                next.push_back({f.x, r.y + r.height, f.width, f.y + f.height - r.y - r.height});
            }
        }
        // Drop rectangles that another one contains (keeping the first of equal ones).
        free_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (size_t j = 0; j < next.size() && !redundant; ++j) {
                if (i == j || !contains(next[j], next[i])) {
                    continue;
                }
                const bool same = contains(next[i], next[j]);
                // Of equal rectangles at 2 and 5, only 5 is dropped; without the index test both
                // would go and their space would be lost.
                redundant = !same || j < i;
            }
            if (!redundant) {
                free_.push_back(next[i]);
            }
        }
    }

    std::vector<PackRect> free_;
};

// Packs into one bin of w × h (frames inflated by the gap, the bin shrunk by it at the top left).
std::optional<std::vector<PackRect>> tryPack(const std::vector<PackRect>& sizes,
                                             const std::vector<size_t>& order, int w, int h, int gap) {
    MaxRects bin(w - gap, h - gap);
    std::vector<PackRect> out(sizes.size());
    for (size_t idx : order) {
        auto r = bin.insert(sizes[idx].width + gap, sizes[idx].height + gap);
        if (!r) {
            return std::nullopt;
        }
        // The inflated frame carries its gap on the left and top, so the real frame starts one gap
        // further in. Writing by idx restores the input order.
        out[idx] = {r->x + gap, r->y + gap, sizes[idx].width, sizes[idx].height};
    }
    return out;
}

} // namespace

std::optional<PackResult> packFrames(const std::vector<PackRect>& sizes, int gap, int maxSide) {
    if (sizes.empty()) {
        // No input still yields a valid size, so an empty optional means only that the frames did
        // not fit.
        return PackResult{4, 4, {}};
    }
    // Big frames first: by longer side, then area, then input order (which the caller sorts by name).
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int la = std::max(sizes[a].width, sizes[a].height);
        const int lb = std::max(sizes[b].width, sizes[b].height);
        if (la != lb) {
            return la > lb;
        }
        return sizes[a].width * sizes[a].height > sizes[b].width * sizes[b].height;
    });
    long long area = 0;
    int widest = 0;
    for (const PackRect& s : sizes) {
        // The cast comes before the product, so the sum is built in 64 bits.
        area += static_cast<long long>(s.width + gap) * (s.height + gap);
        widest = std::max(widest, s.width + 2 * gap);
    }
    std::optional<PackResult> best;
    for (int w = 256; w <= maxSide; w += 128) {
        if (w < widest) {
            continue;
        }
        // From the area bound, step up by 32 rows until everything fits, then close in on the
        // smallest fitting height between the last miss and the first fit.
        int miss = static_cast<int>(std::max<long long>(4, (area / w) / 4 * 4)) - 4;
        std::optional<PackResult> fit;
        for (int h = miss + 4; h <= maxSide; h += 32) {
            if (auto frames = tryPack(sizes, order, w, h, gap)) {
                fit = PackResult{w, h, std::move(*frames)};
                break;
            }
            miss = h;
        }
        if (!fit) {
            continue;
        }
        // Heights stay multiples of 4. With a miss at 388 and a fit at 420, the next trial is 404,
        // and its outcome replaces one of the two ends.
        while (fit->height - miss > 4) {
            const int mid = (miss + fit->height) / 2 / 4 * 4;
            if (mid <= miss) {
                break;
            }
            if (auto frames = tryPack(sizes, order, w, mid, gap)) {
                fit = PackResult{w, mid, std::move(*frames)};
            } else {
                miss = mid;
            }
        }
        // The strict comparison keeps the narrower picture when areas are equal.
        if (!best ||
            static_cast<long long>(w) * fit->height < static_cast<long long>(best->width) * best->height) {
            best = std::move(fit);
        }
    }
    return best;
}

} // namespace assetgen
