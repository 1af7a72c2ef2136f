#pragma once
// The 32 characters' portrait and token face pictures.
#include "tools/assetgen/pictures/Picture.hpp"

namespace assetgen::cast {

// The portrait and token face of every character 101..132, in id order.
PictureList characterPictures();

} // namespace assetgen::cast
