#pragma once
// One picture the generator draws: its file or frame name, its size at scale 1, where it goes, and
// the function that draws it. Every drawing family returns a list of these; the packer places them.
#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Where a picture ends up. The packer maps each group to one of the menu atlases, grouped by the
// screens that show them, so that an atlas is loaded only while such a screen is up; Loose
// pictures are written as files of their own (loaded before any atlas exists).
enum class PictureGroup {
    Ui,   // boxes, buttons, bands, tabs, icons, dice, badges, titles
    Cast, // the 32 characters' portraits and token faces, player tokens
    // Each minigame's own figures and pictures, with its host and show logo:
    InOut,        // the three heroines and the villain
    Holes,        // the figures rising from the holes
    Memory,       // the faces of the small cards
    Court,        // the basket court: shooters, table, net, balls
    Sequence,     // the standing figures of the big cards
    Numbers,      // the five small figures
    WhoIs,        // the twelve grown-ups
    WhereIs,      // the stowaways and the police officer
    Disappearing, // Pimbo
    Podium,       // the podium's stage drapes, marquee, rockets and bursts
    Help,         // the twenty help page pictures
    Scenery,      // the menus' background tiles, planets, borders, glass panes and spirals
    Loose,        // written as its own file (name carries the extension: .png or .webp)
};

struct PictureSpec {
    std::string name; // the frame name or file name the game asks for, e.g. "box_purple.png"
    int width = 0;    // size in pixels at scale 1 (the size it is shown at)
    int height = 0;
    PictureGroup group = PictureGroup::Ui;
    // Draws into a transparent surface of width × height (origin top left, y down).
    std::function<void(cairo_t* cr, int width, int height)> draw;
};

using PictureList = std::vector<PictureSpec>;

} // namespace assetgen
