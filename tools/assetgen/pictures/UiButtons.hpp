#pragma once
// Every button picture: the labelled buttons of the button kinds (the game writes their labels) and
// the icon buttons of menus, dialogs, lists and the game bar.
#include "Canvas.hpp"
#include "Icons.hpp"
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList buttonPictures();

// A raised button: a face of `tones` over a darker lip `depth` deep, with outline, gloss and a soft
// shadow, filling (x, y, w, h) (the lip and shadow included).
void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, const Tones& tones, double depth);

// A square icon button of side `side` with its top-left corner at (x, y): body and centred icon.
void drawIconButton(cairo_t* cr, double x, double y, double side, const Tones& tones, Icon icon);

} // namespace assetgen
