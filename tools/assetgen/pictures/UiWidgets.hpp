#pragma once
// Small interface pieces: the page dots of the lists, the tutorial's pointing hand (two frames)
// and the lit spot it points at.
#include "Picture.hpp"

namespace assetgen {

// The Ui-group pictures of this family.
PictureList widgetPictures();

} // namespace assetgen
