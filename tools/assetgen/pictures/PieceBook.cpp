/*
 * Indexes a shared picture list by name and replays a picture's own draw function under a
 * transform. Both drawing calls look the name up through find, and drawHeight only turns a height
 * into a scale for draw.
 */
#include "PieceBook.hpp"

#include <cmath>

namespace assetgen {

PieceBook::PieceBook(std::shared_ptr<const PictureList> pieces) : pieces_(std::move(pieces)) {
    for (size_t i = 0; i < pieces_->size(); ++i) {
        // emplace keeps the first entry, so a repeated name resolves to the earliest picture.
        byName_.emplace((*pieces_)[i].name, i);
    }
}

bool PieceBook::has(const std::string& name) const {
    return byName_.count(name) > 0;
}

const PictureSpec* PieceBook::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &(*pieces_)[it->second];
}

void PieceBook::draw(cairo_t* cr, const std::string& name, double cx, double cy, double scale,
                     double angleDeg, double alpha) const {
    const PictureSpec* p = find(name);
    if (!p) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    cairo_scale(cr, scale, scale);
    // Applied to points before the scale and turn, so both happen about the picture's middle.
    cairo_translate(cr, -p->width / 2.0, -p->height / 2.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, p->width, p->height);
    cairo_clip(cr);
    cairo_push_group(cr);
    p->draw(cr, p->width, p->height);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void PieceBook::drawHeight(cairo_t* cr, const std::string& name, double cx, double cy, double height,
                           double angleDeg) const {
    if (const PictureSpec* p = find(name)) {
        // A picture 200 tall asked for at 50 gets scale 0.25.
        draw(cr, name, cx, cy, height / p->height, angleDeg);
    }
}

} // namespace assetgen
