#pragma once
// The tutorial bubble: it dims the window except a lit spot round the button it points at, shows a
// text box beside a character and a hand tapping the spot, and runs a callback when the spot is tapped.
// A bubble without a spot (point x below 0) runs the callback for any tap. Add it at z-order 99.
//
// Sides: -2 box left of the lit spot, clear of the focus ring round it, character on its left; -1 box
//         centred, character on its left; 1 box centred, character on its right; 2 box right of the
//         spot, character on its right. Beside the spot, box and character are drawn smaller where
//         the window leaves less room (a 4:3 window); without a spot, sides -2 and 2 put the box 200
//         from the centre.
#include "engine/scene/Node.hpp"

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class TutorialAlert : public engine::Node {
public:
    // A new autoreleased bubble with a text, a character picture (frame name), the point to light (the
    // hand shows only when both coordinates are above 0), the side and the callback.
    static TutorialAlert* createTutorialAlert(const std::string& text, const std::string& picture,
                                              engine::Vec2 point, int side, std::function<void()> callback);

    // A tap: 1 = on the spot, 0 = anywhere else. After the click debounce the bubble slides away and
    // then alertOut runs with the same index.
    void closeAlert(int button);
    // Ends the bubble: runs the callback when the spot was tapped (1) or the bubble has no spot, then
    // removes it. The callback runs at most once.
    void alertOut(int button);

    bool isOpen() const { return open_; }
    // The point the bubble lights, floored to whole units.
    engine::Vec2 getPoint() const { return point_; }
    engine::Sprite* getBubbleBox() const { return box_; }
    engine::Sprite* getCharacter() const { return character_; }
    engine::Sprite* getSpotPicture() const { return spot_; }
    // The tapping hand (nullptr when the bubble has no spot on the screen).
    engine::Sprite* getHand() const { return hand_; }
    engine::Label* getTextLabel() const { return textLabel_; }
    // The W x 2H layer that slides up: full dim on top, dim with the lit spot, box, character and hand
    // below.
    engine::Node* getContainer() const { return container_; }
    // The screen and spot buttons; it does not slide.
    engine::Menu* getMenu() const { return menu_; }
    engine::MenuItemSprite* getScreenButton() const { return screenButton_; }
    engine::MenuItemSprite* getSpotButton() const { return spotButton_; }

    // The spot follows this node (the button it points at) when the window changes size.
    void followNode(const engine::Node* target) { target_ = target; }
    // Made again for the new window size, already slid in; a closing bubble is left to go.
    void layoutForSize(engine::Size win) override;

private:
    TutorialAlert() = default;
    void build(const std::string& text, const std::string& picture, int side);

    std::string text_, picture_;
    int side_ = 0;
    const engine::Node* target_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::Sprite* spot_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* screenButton_ = nullptr;
    engine::MenuItemSprite* spotButton_ = nullptr;
    bool open_ = false;
    std::function<void()> callback_;
    engine::Vec2 point_;
};
