#pragma once
// The show logos of the difficulty and result dialogs: a marquee badge per minigame with an
// emblem and no words (the show titles are localized, so the dialogs' labels carry them).
#include "tools/assetgen/pictures/Picture.hpp"

namespace assetgen::cast {

// The nine show logos, in minigame index order.
PictureList showLogoPictures();

} // namespace assetgen::cast
