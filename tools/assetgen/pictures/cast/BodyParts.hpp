#pragma once
// Painters of everything below the head: legs and feet, torso and outfit, arms, tails and the
// pieces worn on the back or round the neck. Each draws in figure units.
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

namespace assetgen::cast {

// A closed polygon with rounded corners (points clockwise on screen, x y pairs).
void roundedPolygonPath(cairo_t* cr, const double* xy, int count, double radius);

// Pieces behind the body: capes, jet-packs, tails, long scarf ends.
void paintBackPieces(const Figure& f);
// Legs, trousers and shoes; tentacles, hover jets and Pimbo's feet for the other plans.
void paintLegs(const Figure& f);
// The torso with its outfit and details (collars, buttons, emblems, belts).
void paintTorso(const Figure& f);
// Both arms with sleeves and hands.
void paintArms(const Figure& f);
// Pieces worn round the neck or on the chest: scarves, bandanas, whistles, pearls, bow ties.
void paintNeckwear(const Figure& f);

} // namespace assetgen::cast
