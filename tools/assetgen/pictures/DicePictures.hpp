#pragma once
// The dice: six faces, the plate and the turning glow of the dice dialog, and the five badges
// (bonus and malus modifier, SHIELD, TV, LOLLIPOP).
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList dicePictures();

} // namespace assetgen
