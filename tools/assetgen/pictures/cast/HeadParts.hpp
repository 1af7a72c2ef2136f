#pragma once
// Painters of the head: its shape and ears, the face, the hair and the signature pieces worn on
// it. All draw inside a HeadFrame (origin at the head centre, unit = head radius).
#include "tools/assetgen/pictures/cast/Skeleton.hpp"

namespace assetgen::cast {

// What lies behind the head: long hair, back of hats, antennae stems, gill frills.
void paintHeadBack(const Figure& f);
// Ears, the head itself and its face.
void paintHead(const Figure& f);
// Hair over the head, then hats, glasses, helmets and the other head pieces.
void paintHeadFront(const Figure& f);

// The face on the head: eyes, brows, nose, mouth, cheeks (used by paintHead).
void paintFace(const Figure& f);
// Hair styles (used by paintHeadBack and paintHeadFront).
void paintHairBack(const Figure& f);
void paintHairFront(const Figure& f);
// Head pieces (used by paintHeadBack and paintHeadFront).
void paintHeadwearBack(const Figure& f);
void paintHeadwearFront(const Figure& f);

} // namespace assetgen::cast
