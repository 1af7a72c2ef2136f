#pragma once
// The minigame character pictures of the difficulty dialog: one small scene per minigame.
#include "tools/assetgen/pictures/Picture.hpp"

namespace assetgen::cast {

// The nine minigame character pictures, in minigame index order.
PictureList minigameCharacterPictures();

} // namespace assetgen::cast
