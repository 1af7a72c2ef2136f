#pragma once
// The users list: every profile as a user card in a horizontal list, with edit and delete buttons
// under each card, an add button top right and page dots under the list. Entering the scene (also
// when the player editor above it is popped) rebuilds the list from the user store.
//
// The list screens (users, choose players, choose board) share one layout, built by list_screen:
//
//   back button top left, title top centre, action button top right      (10 below the top)
//   purple band and the scrolling list of cards, hanging from the top     (y 160 .. 490)
//   page dots, one per card when there are three cards or more           (380 x 60 layer)
#include "engine/Node.hpp"
#include "engine/ScrollView.hpp"

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Scene;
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

} // namespace list_screen

class UsersScene : public engine::Node {
public:
    // Press tags of menuPressed.
    static constexpr int kAddTag = 98;
    static constexpr int kBackTag = 99;

    // A new engine scene holding a new users list.
    static engine::Scene* scene();
    // A new users list; shows the add button's tutorial bubble on the very first visit.
    static UsersScene* create();

    // Rebuilds the cards (or the "no users" message) and the page dots from the user store.
    void refreshPage();
    // 98 opens the editor for a new profile, 99 (and the back key) leaves; after the click debounce.
    void menuPressed(int tag);
    // Opens the editor for the card's profile, when it still exists.
    void editPressed(ScrollItem* card, int index);
    // Asks for confirmation before deleting the card's profile.
    void deletePressed(ScrollItem* card, int index);
    // Deletes the card's profile, closes the confirmation and rebuilds the list (no debounce).
    void confirmPressed(ScrollItem* card, int index);
    // Any movement of the list: a debug line and the page dots follow.
    void scrollEvent(engine::ScrollView* list, engine::ScrollView::Event event);
    // Lights the page dot of the scrolled fraction p (0..1).
    void updateRadio(float p);

    // Entering the scene rebuilds the list.
    void onEnter() override;

    engine::Node* getPageDots() const { return pageDots_; }
    engine::Menu* getTopMenu() const { return topMenu_; }
    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    engine::MenuItemSprite* getAddButton() const { return addButton_; }
    engine::ScrollView* getList() const { return list_; }

private:
    UsersScene() = default;
    void build();
    void showTutorial();

    engine::Node* pageDots_ = nullptr;
    engine::Menu* topMenu_ = nullptr;
    engine::MenuItemSprite* backButton_ = nullptr;
    engine::MenuItemSprite* addButton_ = nullptr;
    engine::ScrollView* list_ = nullptr;
};
