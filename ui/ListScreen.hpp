#pragma once
// The list screens (users, choose players, choose board) share one layout, built here:
//
//   back button top left, title top centre, action button top right      (10 below the top)
//   purple band and the scrolling list of cards, hanging from the top     (y 160 .. 490)
//   page dots, one per card when there are three cards or more           (380 x 60 layer)
#include "engine/scene/Node.hpp"
#include "engine/scene/ScrollView.hpp"

#include <functional>
#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
} // namespace engine

class ScrollItem;

namespace list_screen {

// The window in design units, and the left inset and width of its safe area.
struct Frame {
    engine::Size win;
    float inset = 0;
    float safeWidth = 0;
};
// The frame of the running window.
Frame frame();
// A white, centred label in the language font with a black outline of outline units (0 = none),
// anchored at its middle.
engine::Label* makeLabel(const std::string& text, float size, engine::Size box, int outline);
// Adds the menus' background (kind 8) as the layer's bottom child.
void addBackground(engine::Node* layer);
// A picture button anchored at its top-left corner 10 in from the safe area's top-left corner.
engine::MenuItemSprite* makeTopLeftButton(const char* picture, int tag, std::function<void()> action);
// A picture button anchored at its top-right corner 10 in from the safe area's top-right corner.
engine::MenuItemSprite* makeTopRightButton(const char* picture, int tag, std::function<void()> action);
// The title at the top centre: size 30 in a box as wide as the window less twice the button's width
// and `narrower`, as high as the button, hanging 10 below the top.
engine::Label* addTitle(engine::Node* layer, const std::string& text, const engine::Node* button,
                        float narrower = 0);
// A purple band from (0, y) across the window, height units high, behind what comes later.
engine::Sprite* addBand(engine::Node* layer, float y, float height);
// A horizontally scrolling list across the safe area from y, height units high, bouncing, no bar.
engine::ScrollView* addList(engine::Node* layer, float y, float height);
// Empties the list and scrolls it back to its left end.
void clearList(engine::ScrollView* list);
// Shows a message alone in the list: size 30 in a box of 80 % of the list, centred on it.
engine::Label* showMessage(engine::ScrollView* list, const std::string& text);
// Hangs a card by its top-left corner at (x, top) in the list and returns the x of the next card.
float hangCard(engine::ScrollView* list, ScrollItem* card, float x, float top);
// The 380 x 60 layer of the page dots, centred across the window at y.
engine::Node* addPageDotsLayer(engine::Node* layer, float y);
// Replaces the dots by one pair per card (none for fewer than three cards); card 0's dot is lit.
void fillPageDots(engine::Node* dots, int cards);
// Lights the dot of the card a scrolled fraction p (0 left end, 1 right end) has reached.
void updateRadio(engine::Node* dots, float p);

// Lays a list screen built with the helpers above out for a new window width: the bands and lists
// span it, the top-right button keeps to its corner, the title widens, the rest keeps to the centre
// line. The screen refills its list afterwards.
void layOut(engine::Node* layer, engine::Size win);

} // namespace list_screen
