#pragma once
// The list cards (character, user, board) and the small plates and icons drawn on them.
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList listCardPictures();

} // namespace assetgen
