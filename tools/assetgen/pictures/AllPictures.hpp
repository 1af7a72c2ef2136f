#pragma once
// Every picture the game loads, from every drawing family.
#include "Picture.hpp"

namespace assetgen {

// The concatenation of all picture families, in a fixed order.
PictureList allPictures();

} // namespace assetgen
