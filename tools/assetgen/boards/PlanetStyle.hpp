#pragma once
// The colours and shapes of one planet's board: its ground, its path slabs and the style of its
// rocks, crystals and plants. Every board is drawn by the same code in its own style.
#include "BoardTiles.hpp"
#include "Palette.hpp"

namespace assetgen::boards {

// The kind of vegetation a planet grows.
enum class Flora { Cactus, Fern, Mushroom, Pine, Flower };
// The planet's signature landmark (the rare big scenery piece).
enum class Landmark { Rover, RingStone, StormStone, IceHeart, GiantBloom };

struct PlanetStyle {
    Rgb ground[4];  // ground tones, darkest first
    Rgb groundMark; // cracks, pits and crater rims
    Rgb path;       // path slab
    Rgb pathKerb;   // the raised edge where the path does not continue
    Rgb rock;       // boulders and spires
    Rgb crystal;    // crystals
    Rgb crystal2;   // the second crystal colour
    Rgb plant;      // leaves and stems
    Rgb bloom;      // flowers, caps, fruit
    Rgb accent;     // lamps, flags
    Flora flora;
    Landmark landmark;
};

// The style of a theme.
const PlanetStyle& planetStyle(const BoardTheme& theme);

} // namespace assetgen::boards
