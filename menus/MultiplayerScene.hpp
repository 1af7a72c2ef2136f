#pragma once
// Choose players: the profiles not seated yet as user cards, and five seats below them. A profile sits
// down by its card's select button and then a tap on a free seat; seat i plays as player i + 1. The
// seats are the Utils roster, cleared each time this scene is made. Play needs two seated players, at
// least one of them a person (computers fill seats, they cannot play a match alone), and opens the
// board choice.
#include "engine/scene/Node.hpp"
#include "engine/scene/ScrollView.hpp"

#include <string>

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
} // namespace engine

class ScrollItem;

class MultiplayerScene : public engine::Node {
public:
    // Press tags of menuPressed.
    static constexpr int kPlayTag = 98;
    static constexpr int kBackTag = 99;
    static constexpr int kSeatTag = 10;   // + seat index
    static constexpr int kRemoveTag = 20; // + seat index
    static constexpr int kSeats = 5;

    // A new engine scene holding a new choose-players layer (the roster is cleared).
    static engine::Scene* scene();
    // A new choose-players layer; clears the roster.
    static MultiplayerScene* create();

    // Rebuilds the cards, the seats and the page dots from the user store and the roster.
    void refreshPage();
    // After the click debounce: 98 play, 99 (and the back key) back, 10..14 a seat, 20..24 a remove button.
    void menuPressed(int tag);
    // A user card's select button: the profile at index of the user list waits for a seat.
    void itemPressed(ScrollItem* card, int index);
    // The list moved: the page dots follow.
    void scrollEvent(engine::ScrollView* list, engine::ScrollView::Event event);
    // Lights the page dot of the scrolled fraction p (0..1).
    void updateRadio(float p);

    // Entering the scene (also back from the board choice) rebuilds the page.
    void onEnter() override;
    // The list screen's layout for a new window width, its list and seats filled again.
    void layoutForSize(engine::Size win) override;

    engine::Node* getPageDots() const { return pageDots_; }
    engine::Node* getSeatLayer() const { return seatLayer_; }
    engine::Menu* getTopMenu() const { return topMenu_; }
    engine::Menu* getSeatMenu() const { return seatMenu_; }
    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    engine::MenuItemSprite* getPlayButton() const { return playButton_; }
    engine::ScrollView* getList() const { return list_; }
    // The seat button and the remove button of seat i (0..4), as last rebuilt.
    engine::MenuItemSprite* getSeatButton(int i) const;
    engine::MenuItemSprite* getRemoveButton(int i) const;
    // Index in the user list of the profile waiting for a seat.
    int getPicked() const { return picked_; }
    // 1 while a picked profile waits for a seat, else 0.
    int getPicking() const { return picking_; }

private:
    MultiplayerScene() = default;
    void build();
    // Builds the cards of the unseated profiles (or the picked one alone); returns how many.
    int buildCards();
    void buildSeats();
    struct SeatCount {
        int seated = 0;
        int people = 0; // seated players who are not computers
    };
    static SeatCount countSeats();
    // After a profile sat down: the focus goes to play when the match can start, else to the card
    // after the seated one.
    void focusAfterSeating(int seatedIndex);
    // Why play cannot start yet, in a dialog with "OK".
    void showNotice(const std::string& title, const std::string& text);

    engine::Node* pageDots_ = nullptr;
    engine::Node* seatLayer_ = nullptr;
    engine::Menu* topMenu_ = nullptr;
    engine::Menu* seatMenu_ = nullptr;
    engine::MenuItemSprite* backButton_ = nullptr;
    engine::MenuItemSprite* playButton_ = nullptr;
    engine::ScrollView* list_ = nullptr;
    int picked_ = 0;
    int picking_ = 0;
};
