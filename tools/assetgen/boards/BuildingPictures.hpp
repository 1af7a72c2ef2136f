#pragma once
// The boards family's menu pictures, packed into the menu atlases by the pictures generator:
// the building of every minigame and bonus ("2x2_building01.png" ...) for the choice lists and
// dialogs, and the five board card pictures ("board1.png" ... "board5.png"), each drawn from the
// committed map of its board.
#include "Picture.hpp"

namespace assetgen {

// The building pictures and the board card pictures.
PictureList buildingPictures();

} // namespace assetgen
