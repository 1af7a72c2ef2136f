#pragma once
#include <SDL.h>
#include <cstdint>
#include <vector>

namespace engine {

// The part of the frame on show that a new frame changes: the boxes of the calls that differ, less
// what opaque calls drawn over them hide in both frames, gathered into rectangles of whole cells.
// Calls are walked from the last drawn to the first, so that what covers a call is known when its
// box is added.
class DirtyRegion {
public:
    // Starts over for a view of this many pixels, nothing changed and nothing covered.
    void reset(int width, int height);
    // Opaque pixels of a call that is the same in both frames: whatever was drawn before it there
    // cannot show.
    void cover(const SDL_Rect& r);
    // Pixels that may differ, except where cover() hid them.
    void touch(const SDL_Rect& r);
    // The changed cells as rectangles (rows of cells merged where they line up).
    const std::vector<SDL_Rect>& rects();
    // Pixels in those rectangles.
    long area();
    // Adds those rectangles to out and starts over on the changes, keeping what is covered: the
    // parts of one box after another that can show.
    void takeRects(std::vector<SDL_Rect>& out);

    static constexpr int kCell = 16;

private:
    bool allCovered(const SDL_Rect& r) const;
    // The part of cell (cx, cy) inside the view.
    SDL_Rect cellRect(int cx, int cy) const;

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0, words_ = 0;
    std::vector<uint64_t> covered_; // one bit a pixel, words_ a row
    std::vector<uint8_t> dirty_;    // one a cell
    // One a cell, set once the whole cell is known covered: covering only grows until reset(), and
    // many calls under one opaque picture would otherwise look at the same bits again and again.
    std::vector<uint8_t> coveredCells_;
    std::vector<SDL_Rect> rects_;
    // While merging: the rectangles reaching down to the row above, and to this row (kept, so a
    // frame allocates nothing once they have grown).
    std::vector<size_t> above_, reaching_;
    bool merged_ = false;
};

} // namespace engine
