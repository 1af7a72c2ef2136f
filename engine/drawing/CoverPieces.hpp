#pragma once
#include <SDL.h>
#include <vector>

namespace engine {

// A changed region of a frame cut into pieces that each lie wholly under the same opaque call, or
// under none: drawing a piece can then start at the last call that hides all of it. A dice dialog's
// band hides most of what changes on the board behind it; drawn as one region, the board's pictures
// there would be drawn only to be painted over.
class CoverPieces {
public:
    // covers: for each call of the frame in drawing order, the pixels it surely paints opaque
    // (w = 0 for none).
    void cut(const SDL_Rect& region, const std::vector<SDL_Rect>& covers);
    const std::vector<SDL_Rect>& pieces() const { return pieces_; }

    // Cut lines each way, the region's own edges included, at most: past them the covers drawn
    // earlier are left out, and the region stays in fewer, larger pieces.
    static constexpr size_t kMaxLines = 12;

private:
    std::vector<int> xs_, ys_;
    std::vector<const SDL_Rect*> near_; // the covers that reach into the region, last drawn first
    std::vector<int> rowCover_;         // per cell of a row: the rank of the last cover hiding it, 0: none
    std::vector<SDL_Rect> pieces_;
    std::vector<int> pieceCover_; // the rank of each piece's cover
};

} // namespace engine
