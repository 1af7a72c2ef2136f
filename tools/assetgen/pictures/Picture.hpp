#pragma once
// One picture the generator draws: its file or frame name, its size at scale 1, where it goes, and
// the function that draws it. Every drawing family returns a list of these; the packer places them.
#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Where a picture ends up. The packer maps each group to one of the five menu atlases; Loose
// pictures are written as files of their own (loaded before any atlas exists).
enum class PictureGroup {
    Ui,        // boxes, buttons, bands, tabs, icons, dice, badges, titles
    Cast,      // the 32 characters' portraits and token faces, player tokens
    Minigame,  // figures and pictures of the nine minigames
    Help,      // the twenty help page pictures
    Scenery,   // background tiles, planets, space strip, curtains, court
    Loose,     // written as its own file (name carries the extension: .png or .webp)
};

struct PictureSpec {
    std::string name;  // the frame name or file name the game asks for, e.g. "box_purple.png"
    int width = 0;     // size in pixels at scale 1 (the size it is shown at)
    int height = 0;
    PictureGroup group = PictureGroup::Ui;
    // Draws into a transparent surface of width × height (origin top left, y down).
    std::function<void(cairo_t* cr, int width, int height)> draw;
};

using PictureList = std::vector<PictureSpec>;

} // namespace assetgen
