#pragma once
// The pictures on the minigames' cards, holes and tiles: Memory, Sequence, Numbers, Holes,
// In & Out, Where Is, Who Is and Disappearing.
#include "tools/assetgen/pictures/Picture.hpp"

namespace assetgen::cast {

// Every card, hole and tile picture of the minigames, game by game.
PictureList minigamePictures();

} // namespace assetgen::cast
