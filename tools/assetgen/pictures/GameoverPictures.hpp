#pragma once
// The podium scene and the standings: the stage drapes, the marquee, the floor, the fireworks
// (rockets and bursts), the podium with its glow, and the bars for places four and five.
#include "Picture.hpp"

namespace assetgen {

// The pictures of this family (the standings pieces are Ui, the stage and fireworks Scenery).
PictureList gameoverPictures();

} // namespace assetgen
