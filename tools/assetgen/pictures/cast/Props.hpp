#pragma once
// Small objects the cast holds or stands beside in the minigame pictures and the show logos:
// cards, balls, holes, a toy mallet, a magnifier, sparkles, a curtain, a puff of smoke, a hoop.
#include "tools/assetgen/pictures/cast/Ink.hpp"

#include <cairo.h>

namespace assetgen::cast {

// What a card prop shows on its face.
enum class CardFace {
    Back,  // purple back with a gold star
    Star,  // a star of the given colour
    Heart, // a heart of the given colour
    Pips,  // 1..6 dots like a dice face
};

// A playing card centred on (cx, cy), w × h, turned by angle (radians, clockwise).
void drawCard(cairo_t* cr, double cx, double cy, double w, double h, double angle, CardFace face, Rgb colour,
              int pips = 0, double outline = 3.0);

// A ball as the basket court draws it (cross and side seams), radius r.
void drawBall(cairo_t* cr, double x, double y, double r, Rgb colour, double outline = 2.2);

// A hole in the ground seen from the front: its rim and dark opening, and the near rim drawn over
// whatever comes out of it (call back, then the riser, then front).
void drawHoleBack(cairo_t* cr, double cx, double cy, double rx, double ry);
void drawHoleFront(cairo_t* cr, double cx, double cy, double rx, double ry);

// A squeaky toy mallet with its head at (x, y), turned by angle (radians, 0 = handle down).
void drawMallet(cairo_t* cr, double x, double y, double size, double angle);

// A magnifying glass with its lens centred on (x, y), radius r, handle towards angle (radians).
void drawMagnifier(cairo_t* cr, double x, double y, double r, double angle);

// A four-pointed twinkle.
void drawSparkle(cairo_t* cr, double x, double y, double r, Rgb colour);

// A stage curtain panel w × h from (x, y), gathered towards the given side (-1 left, 1 right).
void drawCurtain(cairo_t* cr, double x, double y, double w, double h, int gatherSide);

// A puff of smoke: a cloud of round puffs around (x, y).
void drawPoof(cairo_t* cr, double x, double y, double r);

// A basketball hoop: backboard, orange rim centred on (x, y) of half width r, and net.
void drawHoop(cairo_t* cr, double x, double y, double r);

} // namespace assetgen::cast
