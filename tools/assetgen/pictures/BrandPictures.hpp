#pragma once
// The game's name and marks: the title picture of each language, the main menu's logo, the
// splash pictures (the crew's logo, the studio's logo, the loading picture) and the app icon.
#include "Picture.hpp"
#include "TextArt.hpp"

namespace assetgen {

// The pictures of this family (titles and logo are Ui; the splash pictures and icon are Loose).
PictureList brandPictures();

// Draws `text` as title lettering (gold face, dark edge, lower lip, gloss) fitted into the box of
// w × h centred on (cx, cy).
void drawTitleLettering(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double w,
                        double h);

// Draws the app icon (the window's and the desktop's) into a w × h square.
void drawIconPicture(cairo_t* cr, int w, int h);

} // namespace assetgen
