#pragma once
// The five characters who speak in the tutorial bubbles, each turned towards its bubble.
#include "tools/assetgen/pictures/Picture.hpp"

namespace assetgen::cast {

// The five tutorial characters, in the order the menus show them.
PictureList tutorialPictures();

} // namespace assetgen::cast
