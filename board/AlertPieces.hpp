#pragma once
// Pieces the board's dialogs and the podium share: the green band behind a dialog, labels in the
// language font, the endless pulse, sway and spin, signed numbers, the player's catalog texts, and
// the way back to the main menu.
#include "engine/text/Label.hpp"

#include <string>

namespace engine {
class Action;
class Scene;
class Sprite;
} // namespace engine

namespace alert_pieces {

// Adds "band_green.png" across the window at its centre, behind everything else of the container.
engine::Sprite* addBand(engine::Node* container);

// Adds the player's portrait (a frame name) beside the 480-wide box of the turn, bonus and result
// dialogs, on the side given (-1 left, 1 right), its disc clear of the box's rim.
engine::Sprite* addPortrait(engine::Node* container, const std::string& picture, int side);

// Places a piece of the column left of a dialog's middle (the minigame's logo, character or card) for
// a window width, at height y; originX is where the piece's parent starts in the window.
// Where the window leaves room (from 960 wide) the piece stands centred 320 left of the middle; in a
// narrower window it keeps its inner edge and shrinks so that its outer edge stays inside the window.
void fitLeftColumn(engine::Node* piece, float windowWidth, float originX, float y);

// A white label in the language font with a black outline of outline units (0 = none), anchored at
// its middle.
engine::Label* makeLabel(const std::string& text, float size, engine::Size box,
                         engine::HAlign h = engine::HAlign::Center, engine::VAlign v = engine::VAlign::Center,
                         int outline = 0);

// Makes a node scale to low in seconds, then back to high in seconds, forever (not under calm motion).
void pulse(engine::Node* node, float low, float high, float seconds);
// Makes a node move right by 50 units in 1 s and back in 1 s, each with a circular ease-out, forever
// (not under calm motion).
void sway(engine::Node* node);
// Turns 360 degrees in seconds, forever.
engine::Action* spin(float seconds);

// A number with its sign: "+2", "-3", "+0".
std::string signedText(int value);
// A text of the catalog item of an id ("shop_item_title", "shop_item_icon", ...); empty when missing.
std::string itemText(int itemId, const char* key);

// Plays "music_menu1.mp3" or "music_menu2.mp3" at random, looping.
void playMenuMusic();
// A new main menu scene.
engine::Scene* mainMenuScene();
// A new help scene, pushed over the board; the back key pops it.
engine::Scene* helpScene();

} // namespace alert_pieces
