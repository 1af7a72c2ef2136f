#pragma once
// The Basket minigame's court: the court picture, the backboard with its rim ("table"), the net
// drawn over the balls, and the red and blue balls.
#include "Picture.hpp"

namespace assetgen {

// The Scenery-group pictures of this family.
PictureList courtPictures();

} // namespace assetgen
