#pragma once
// The white pictograms on buttons and cards, drawn as stickers: a dark edge under a white shape,
// so they read on any button colour and at half size.
#include "Canvas.hpp"

namespace assetgen {

enum class Icon {
    Close,    // ×
    Back,     // arrow to the left
    Next,     // arrow to the right
    Check,    // tick
    Pause,    // two bars
    Question, // ?
    Gear,     // options
    Person,   // head and shoulders
    AddUser,  // person with a plus
    Power,    // quit
    Home,     // house (back to the menu)
    Replay,   // circular arrow
    SoundOn,  // speaker with waves
    SoundOff, // speaker with a cross
    Plus,     // +
    Pencil,   // edit
    Trash,    // delete
    Play,     // triangle
    Turn,     // die with an arrow: pass the turn
    Trophy,   // wins
    Games,    // two dice: games played
    Tiles,    // a path of tiles: board length
};

// Draws the icon centred on (cx, cy) inside a square of side `size`; `edge` is the dark edge width.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb fill = pal::kWhite,
              double edge = 3.0);

// Draws the six faces' pips of a die value 1..6 inside the square (x, y, side) in `color`.
void drawPips(cairo_t* cr, int value, double x, double y, double side, Rgb color);

} // namespace assetgen
