/*
 * Cuts a region into rectangles that each lie under one cover or under none. cut() takes the
 * covers from last to first, uses their edges as grid lines, ranks the cover over each cell, and
 * joins equal cells across a row and then downwards. The working vectors are members and are
 * refilled on each call. near_ points into the caller's covers, so its entries mean nothing once
 * that vector changes.
 */
#include "engine/drawing/CoverPieces.hpp"

#include <algorithm>

namespace engine {
namespace {

bool contains(const SDL_Rect& outer, int x0, int y0, int x1, int y1) {
    return outer.x <= x0 && outer.y <= y0 && outer.x + outer.w >= x1 && outer.y + outer.h >= y1;
}

// Adds the edges of [from, to) that fall strictly inside (low, high); false when that would pass
// the limit.
bool addLines(std::vector<int>& lines, int from, int to, int low, int high, size_t limit) {
    const size_t before = lines.size();
    for (const int v : {from, to}) {
        // The region's own edges are in the list already, and a repeated line would make a column
        // or row of no size.
        if (v > low && v < high && std::find(lines.begin(), lines.end(), v) == lines.end()) {
            lines.push_back(v);
        }
    }
    if (lines.size() > limit) {
        lines.resize(before);
        return false;
    }
    return true;
}

} // namespace

void CoverPieces::cut(const SDL_Rect& region, const std::vector<SDL_Rect>& covers) {
    pieces_.clear();
    pieceCover_.clear();
    const int right = region.x + region.w, bottom = region.y + region.h;
    xs_.assign({region.x, right});
    ys_.assign({region.y, bottom});
    near_.clear();
    // From the last call back: one that hides the whole region hides every call before it.
    for (size_t i = covers.size(); i-- > 0;) {
        const SDL_Rect& c = covers[i];
        SDL_Rect common;
        if (c.w <= 0 || !SDL_IntersectRect(&c, &region, &common)) {
            continue;
        }
        if (contains(c, region.x, region.y, right, bottom)) {
            // A full cover adds no lines, as its edges fall on or outside the region's.
            near_.push_back(&c);
            break;
        }
        const size_t xsBefore = xs_.size();
        if (!addLines(xs_, c.x, c.x + c.w, region.x, right, kMaxLines)) {
            break;
        }
        if (!addLines(ys_, c.y, c.y + c.h, region.y, bottom, kMaxLines)) {
            // Takes back this cover's columns too, so that the grid holds only lines of covers in
            // near_.
            xs_.resize(xsBefore);
            break;
        }
        near_.push_back(&c);
    }
    std::sort(xs_.begin(), xs_.end());
    std::sort(ys_.begin(), ys_.end());
    const size_t columns = xs_.size() - 1;
    for (size_t row = 0; row + 1 < ys_.size(); ++row) {
        const int y0 = ys_[row], y1 = ys_[row + 1];
        rowCover_.assign(columns, 0);
        for (size_t col = 0; col < columns; ++col) {
            for (size_t k = 0; k < near_.size(); ++k) {
                // The covers in near_ gave the grid their edges, so a cell is either wholly inside
                // one of them or wholly outside it.
                if (contains(*near_[k], xs_[col], y0, xs_[col + 1], y1)) {
                    // With three covers near, k = 0 ranks 3 and k = 2 ranks 1; 0 is left for no
                    // cover.
                    rowCover_[col] = static_cast<int>(near_.size() - k); // later covers rank higher
                    break;
                }
            }
        }
        // Joins neighbours of equal rank. A cover (20,20,60,60) in a region (0,0,100,100) gives
        // one piece for the top row, three for the middle and one for the bottom.
        for (size_t col = 0; col < columns;) {
            size_t end = col + 1;
            while (end < columns && rowCover_[end] == rowCover_[col]) {
                ++end;
            }
            const SDL_Rect piece{xs_[col], y0, xs_[end] - xs_[col], y1 - y0};
            // The same span under the same cover in the row above grows down instead.
            auto above = std::find_if(pieces_.begin(), pieces_.end(), [&](const SDL_Rect& p) {
                // pieceCover_ runs parallel to pieces_, so the element's address gives the index
                // of its rank.
                return p.x == piece.x && p.w == piece.w && p.y + p.h == y0 &&
                       pieceCover_[static_cast<size_t>(&p - pieces_.data())] == rowCover_[col];
            });
            if (above != pieces_.end()) {
                above->h += piece.h;
            } else {
                pieces_.push_back(piece);
                pieceCover_.push_back(rowCover_[col]);
            }
            col = end;
        }
    }
}

} // namespace engine
