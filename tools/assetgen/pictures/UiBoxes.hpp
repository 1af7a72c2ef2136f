#pragma once
// Dialog boxes, the text and name fields, the green and purple bands and the game bar's tabs.
#include "Canvas.hpp"
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList boxPictures();

// The house dialog panel: purple body with a gold rim and dark outline, soft drop shadow, filling
// (x, y, w, h); the body's tones are the purple UI tones unless given.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, const Tones& body = pal::kPurple);

} // namespace assetgen
