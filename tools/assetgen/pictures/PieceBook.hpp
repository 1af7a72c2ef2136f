#pragma once
// The finished pictures of the other families, looked up by name, so that a composed picture (a
// help page) shows the game's real pieces, drawn by the same functions at any size and angle.
#include "Picture.hpp"

#include <map>
#include <memory>
#include <string>

namespace assetgen {

class PieceBook {
public:
    // A book over `pieces`, which it keeps alive.
    explicit PieceBook(std::shared_ptr<const PictureList> pieces);

    // Whether a picture of that name exists.
    bool has(const std::string& name) const;
    // The picture of that name, or nullptr.
    const PictureSpec* find(const std::string& name) const;

    // Draws the named picture centred on (cx, cy), scaled by `scale` and turned by `angleDeg`
    // (clockwise), at `alpha`; nothing when there is no such picture. Each piece is drawn in a group
    // of its own, clipped to its frame, so its paints and clears never touch the page around it.
    void draw(cairo_t* cr, const std::string& name, double cx, double cy, double scale, double angleDeg = 0,
              double alpha = 1) const;
    // As draw, scaled so that the picture is `height` tall.
    void drawHeight(cairo_t* cr, const std::string& name, double cx, double cy, double height,
                    double angleDeg = 0) const;

private:
    std::shared_ptr<const PictureList> pieces_;
    std::map<std::string, size_t> byName_;
};

} // namespace assetgen
