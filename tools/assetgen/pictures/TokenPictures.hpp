#pragma once
// The player tokens "token_1.png".."token_5.png" (colour and number of each seat), the free-seat
// marks "token_%d_plus.png" and the turn marker "token_selected.png".
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList tokenPictures();

// Size of a token picture. The cast's token faces are centred 3 above the token's centre and should
// stay within a circle of kTokenFaceDiameter so that the coloured ring and the number show.
inline constexpr int kTokenWidth = 112;
inline constexpr int kTokenHeight = 104;
inline constexpr int kTokenFaceDiameter = 80;

} // namespace assetgen
