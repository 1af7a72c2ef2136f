#pragma once
// Choose board: the five boards as board cards in a horizontal list. A board's play button stores its
// number as the chosen board and replaces this scene with the match, played by the roster the
// choose-players scene below has filled.
#include "engine/scene/Node.hpp"
#include "engine/scene/ScrollView.hpp"

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
} // namespace engine

class ScrollItem;

class BoardScene : public engine::Node {
public:
    // Press tag of the back button.
    static constexpr int kBackTag = 99;
    // The boards: catalog items 301 to 305, numbers 1 to 5.
    static constexpr int kFirstBoardItem = 301;
    static constexpr int kBoards = 5;

    // A new engine scene holding a new board choice.
    static engine::Scene* scene();
    // A new board choice.
    static BoardScene* create();

    // Rebuilds the five board cards and their page dots.
    void refreshPage();
    // After the click debounce: 99 (and the back key) returns to the choose-players scene.
    void menuPressed(int tag);
    // A board card's play button (board 1..5): game music, the chosen board, and the match starts;
    // a board whose map cannot be read only plays the refusal sound.
    void itemPressed(ScrollItem* card, int board);
    // The list moved: the page dots follow.
    void scrollEvent(engine::ScrollView* list, engine::ScrollView::Event event);
    // Lights the page dot of the scrolled fraction p (0..1).
    void updateRadio(float p);

    // Entering the scene rebuilds the page.
    void onEnter() override;
    // The list screen's layout for a new window width, its list and seats filled again.
    void layoutForSize(engine::Size win) override;

    engine::Node* getPageDots() const { return pageDots_; }
    engine::Menu* getTopMenu() const { return topMenu_; }
    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    engine::ScrollView* getList() const { return list_; }
    // The card of board number n (1..5), as last rebuilt.
    ScrollItem* getCard(int n) const;

private:
    BoardScene() = default;
    void build();

    engine::Node* pageDots_ = nullptr;
    engine::Menu* topMenu_ = nullptr;
    engine::MenuItemSprite* backButton_ = nullptr;
    engine::ScrollView* list_ = nullptr;
};
