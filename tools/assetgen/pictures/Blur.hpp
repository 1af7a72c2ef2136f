#pragma once
// Gaussian-like blur of a picture in place, for soft shadows and glows.
#include <cairo.h>

namespace assetgen {

// Blurs an A8 or ARGB32 image surface in place with three box passes per axis (close to a Gaussian
// of the given radius in pixels). A radius below 1 leaves the surface unchanged.
void blurSurface(cairo_surface_t* surface, double radius);

} // namespace assetgen
