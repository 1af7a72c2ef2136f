#pragma once
// Backgrounds of the minigames and spare scenes: the drifting tiles, the chest and game-over
// spirals, the theatre with its curtain and the Holes field.
#include "Picture.hpp"

namespace assetgen {

// The Scenery-group pictures of this family.
PictureList backdropPictures();

} // namespace assetgen
