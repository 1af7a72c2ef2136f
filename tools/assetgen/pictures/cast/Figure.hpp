#pragma once
// Draws one Look in one pose: the character model shared by every cast picture.
#include "tools/assetgen/pictures/cast/Look.hpp"
#include "tools/assetgen/pictures/cast/Pose.hpp"

#include <cairo.h>
#include <functional>

namespace assetgen::cast {

// Which part of the figure is drawn.
enum class View {
    Full,     // the whole figure with its ground shadow
    NoShadow, // the whole figure, no ground shadow (figures rising from holes, busts)
    HeadOnly, // the head and everything on it (token faces)
};

// Something drawn between the body and the head (a ball held up behind the head), in figure units.
using Layer = std::function<void(cairo_t*)>;

// Draws the figure with its feet centred on (x, y), `height` tall (the body without hair and
// hats); outlinePx is the outline width in device pixels.
void drawFigure(cairo_t* cr, const Look& look, const RigPose& pose, double x, double y, double height,
                double outlinePx, View view = View::Full, const Layer& beforeHead = nullptr);

// Where the head of a figure drawn as above sits, and its radius (for framing busts and faces).
struct HeadSpot {
    double x, y, radius;
};
HeadSpot headSpot(const Look& look, const RigPose& pose, double x, double y, double height);

} // namespace assetgen::cast
