#pragma once
// The minigames' playing cards (big and small, front and back), the answer marks shown on cards,
// tiles and holes, Sequence's arrow, and the two halves of a hole of the Holes minigame.
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList cardPictures();

} // namespace assetgen
