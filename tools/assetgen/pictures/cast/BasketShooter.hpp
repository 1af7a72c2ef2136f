#pragma once
// Basket's two shooters: a blue and a red player, each a 50-frame throwing animation (take a
// ball from the bucket, wind up, jump and throw two-handed over the head, land).
#include "tools/assetgen/pictures/Picture.hpp"
#include "tools/assetgen/pictures/cast/Look.hpp"

namespace assetgen::cast {

// The look of the blue (left) or the red (right) shooter.
const Look& shooterLook(bool blue);

// The left (blue) shooter's frames 1..50, then the right (red) shooter's.
PictureList shooterPictures();

} // namespace assetgen::cast
