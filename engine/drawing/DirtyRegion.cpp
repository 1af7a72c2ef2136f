/*
 * Keeps track of which cells of a view have visibly changed, with covered pixels held as one bit
 * each. reset() must come first to size the maps. touch() tests a box against what cover() has
 * recorded up to then, so a cover added later does not unmark a cell. rects() merges the marked
 * cells and keeps the result until the next touch() or reset(), and takeRects() hands it out and
 * clears the marks but not the cover.
 */
#include "engine/drawing/DirtyRegion.hpp"

#include <algorithm>

namespace engine {
namespace {

// Bits x0 .. x1 - 1 of a 64-bit word.
uint64_t bitsBetween(int x0, int x1) {
    // Shifting by 64 is undefined, so a full word is its own case; x0 must lie in 0..63. For 2 and
    // 5 this is 31 without 3, which is 28: bits 2, 3 and 4.
    const uint64_t upTo = x1 >= 64 ? ~uint64_t(0) : (uint64_t(1) << x1) - 1;
    return upTo & ~((uint64_t(1) << x0) - 1);
}

} // namespace

void DirtyRegion::reset(int width, int height) {
    width_ = std::max(0, width), height_ = std::max(0, height);
    // Rounds up so that a partial cell or word at the edge gets its place: 100 pixels need 7
    // columns, the last 4 pixels wide, and 2 words.
    columns_ = (width_ + kCell - 1) / kCell, rows_ = (height_ + kCell - 1) / kCell;
    words_ = (width_ + 63) / 64;
    covered_.assign(static_cast<size_t>(words_) * static_cast<size_t>(height_), 0);
    dirty_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    coveredCells_.assign(dirty_.size(), 0);
    rects_.clear();
    merged_ = false;
}

void DirtyRegion::cover(const SDL_Rect& r) {
    const int x0 = std::max(0, r.x), x1 = std::min(width_, r.x + r.w);
    const int y0 = std::max(0, r.y), y1 = std::min(height_, r.y + r.h);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    for (int y = y0; y < y1; ++y) {
        uint64_t* row = &covered_[static_cast<size_t>(y) * static_cast<size_t>(words_)];
        // A span may cross words: pixels 60 to 69 set bits 60..63 of word 0 and bits 0..5 of word
        // 1.
        for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
            row[w] |= bitsBetween(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
        }
    }
    // The cells wholly inside (a cell cut by the view's edge counts by its part inside).
    const int cx0 = (x0 + kCell - 1) / kCell, cy0 = (y0 + kCell - 1) / kCell;
    // The start rounds up and the end rounds down: pixels 10 to 49 fill only cells 1 and 2, which
    // are pixels 16 to 47.
    const int cx1 = x1 == width_ ? columns_ : x1 / kCell, cy1 = y1 == height_ ? rows_ : y1 / kCell;
    for (int cy = cy0; cy < cy1; ++cy) {
        for (int cx = cx0; cx < cx1; ++cx) {
            coveredCells_[static_cast<size_t>(cy) * static_cast<size_t>(columns_) + cx] = 1;
        }
    }
}

SDL_Rect DirtyRegion::cellRect(int cx, int cy) const {
    const int x0 = cx * kCell, y0 = cy * kCell;
    return {x0, y0, std::min(width_, x0 + kCell) - x0, std::min(height_, y0 + kCell) - y0};
}

// Expects a rectangle that is not empty and lies inside the view, as the rows are indexed without
// clipping; touch() clips before it calls.
bool DirtyRegion::allCovered(const SDL_Rect& r) const {
    const int x0 = r.x, x1 = r.x + r.w;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint64_t* row = &covered_[static_cast<size_t>(y) * static_cast<size_t>(words_)];
        for (int w = x0 / 64; w <= (x1 - 1) / 64; ++w) {
            const uint64_t want = bitsBetween(std::max(x0 - w * 64, 0), std::min(x1 - w * 64, 64));
            if ((row[w] & want) != want) {
                return false;
            }
        }
    }
    return true;
}

void DirtyRegion::touch(const SDL_Rect& r) {
    const int x0 = std::max(0, r.x), x1 = std::min(width_, r.x + r.w);
    const int y0 = std::max(0, r.y), y1 = std::min(height_, r.y + r.h);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    merged_ = false;
    for (int cy = y0 / kCell; cy <= (y1 - 1) / kCell; ++cy) {
        for (int cx = x0 / kCell; cx <= (x1 - 1) / kCell; ++cx) {
            const size_t at = static_cast<size_t>(cy) * static_cast<size_t>(columns_) + cx;
            // A marked cell cannot become more dirty, and a covered one cannot show, so neither
            // needs its bits read.
            if (dirty_[at] || coveredCells_[at]) {
                continue;
            }
            const SDL_Rect whole = cellRect(cx, cy);
            const int px0 = std::max(x0, whole.x), px1 = std::min(x1, whole.x + whole.w);
            const int py0 = std::max(y0, whole.y), py1 = std::min(y1, whole.y + whole.h);
            const SDL_Rect piece{px0, py0, px1 - px0, py1 - py0};
            const bool covered = allCovered(piece);
            // Only the touched part was tested. Unless that part is the whole cell, the rest may
            // be uncovered and the cell must not be recorded as covered.
            if (covered && SDL_RectEquals(&piece, &whole)) {
                coveredCells_[at] = 1;
            }
            // One visible pixel marks the whole cell. Plain assignment loses nothing, as cells
            // already marked were skipped above.
            dirty_[at] = !covered;
        }
    }
}

const std::vector<SDL_Rect>& DirtyRegion::rects() {
    if (merged_) {
        return rects_;
    }
    merged_ = true;
    rects_.clear();
    // These hold indexes into rects_ and not pointers, since adding a rectangle may move the
    // others.
    std::vector<size_t>& above = above_;
    std::vector<size_t>& reaching = reaching_;
    above.clear();
    for (int cy = 0; cy < rows_; ++cy) {
        reaching.clear();
        const uint8_t* row = &dirty_[static_cast<size_t>(cy) * static_cast<size_t>(columns_)];
        for (int cx = 0; cx < columns_;) {
            if (!row[cx]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (cx < columns_ && row[cx]) {
                ++cx;
            }
            // Runs in the last column or row are cut at the view's edge, so rectangles never reach
            // past it.
            const SDL_Rect run{start * kCell, cy * kCell, std::min(cx * kCell, width_) - start * kCell,
                               std::min((cy + 1) * kCell, height_) - cy * kCell};
            // A run under one just as wide on the row above makes that one taller.
            const auto same = std::find_if(above.begin(), above.end(), [&](size_t i) {
                return rects_[i].x == run.x && rects_[i].w == run.w;
            });
            if (same != above.end()) {
                rects_[*same].h += run.h;
                reaching.push_back(*same);
                above.erase(same);
            } else {
                rects_.push_back(run);
                reaching.push_back(rects_.size() - 1);
            }
        }
        // Rectangles not continued in this row drop out here, so a gap ends them. Columns 2 to 4
        // marked in rows 0 and 1 become one rectangle (32,0,48,32).
        above.swap(reaching);
    }
    return rects_;
}

// Appends without clearing out. The copy must come before the clearing, as parts refers to rects_
// itself; with no marks left, the empty list counts as merged.
void DirtyRegion::takeRects(std::vector<SDL_Rect>& out) {
    const std::vector<SDL_Rect>& parts = rects();
    out.insert(out.end(), parts.begin(), parts.end());
    std::fill(dirty_.begin(), dirty_.end(), uint8_t(0));
    rects_.clear();
    merged_ = true;
}

// May run the merge through rects(). Cells count whole, so a single touched pixel in a full cell
// adds 256.
long DirtyRegion::area() {
    long sum = 0;
    for (const SDL_Rect& r : rects()) {
        sum += static_cast<long>(r.w) * r.h;
    }
    return sum;
}

} // namespace engine
