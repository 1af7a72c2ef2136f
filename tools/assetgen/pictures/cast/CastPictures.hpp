#pragma once
// The cast family of pictures: the 32 characters' portraits and token faces, the minigames' own
// figures and card pictures, the basket shooters' animations, the tile dialogs' minigame
// characters and show logos, and the tutorial guides. Frame names come from core/ArtCatalog.hpp.
#include "tools/assetgen/pictures/Picture.hpp"
#include "tools/assetgen/pictures/cast/Pose.hpp"

#include <cairo.h>

namespace assetgen {

using cast::Pose;

// Every picture of the cast family (groups Cast and Minigame), in a fixed order.
PictureList castPictures();

// Draws character id (101..132) in the pose with its feet centred on (x, y) and its body `height`
// tall (hats and ears come on top); other drawings use it to put real characters in scenes.
void drawCharacter(cairo_t* cr, int id, double x, double y, double height, Pose pose = Pose::Stand);

// The character's height relative to an adult (a toddler is about 0.5), so scenes with several
// characters can size them together: pass height × characterStature(id).
double characterStature(int id);

} // namespace assetgen
