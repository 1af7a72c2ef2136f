#pragma once
// The users list: every profile as a user card in a horizontal list, with edit and delete buttons
// under each card, an add button top right and page dots under the list. Entering the scene (also
// when the player editor above it is popped) rebuilds the list from the user store. Its layout is
// the list screens' one (ui/ListScreen.hpp).
#include "engine/scene/Node.hpp"
#include "engine/scene/ScrollView.hpp"

#include <vector>

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
} // namespace engine

class ScrollItem;

class UsersScene : public engine::Node {
public:
    // Press tags of menuPressed.
    static constexpr int kAddTag = 98;
    static constexpr int kBackTag = 99;

    // A new engine scene holding a new users list.
    static engine::Scene* scene();
    // A new users list; shows the add button's tutorial bubble on the very first visit.
    static UsersScene* create();

    // Rebuilds the cards (or the "no users" message) and the page dots from the user store; a card
    // of a profile the previous refresh did not show is scrolled into view.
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
    // The list screen's layout for a new window width, its list and seats filled again.
    void layoutForSize(engine::Size win) override;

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
    // The profiles the last refresh showed, so that a profile added since (at the end of the list)
    // is scrolled into view when the editor returns.
    std::vector<int> shownIds_;
    bool listed_ = false;
};
