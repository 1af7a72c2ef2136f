#pragma once
// The game's standard labelled button: a picture chosen by a small kind number, with a white,
// outlined label shrunk to fit a fixed box of that picture.
//
//   kind  picture                 text box   text offset
//   1, 2  button_green.png        305 x 52   (21, 28)    intro button, dialog main button, language
//   3     button_sound_on.png     208 x 57   (23, 26)    options switch, on
//   4     button_sound_off.png    208 x 57   (23, 26)    options switch, off
//   11    button_purple.png       305 x 52   (21, 28)    minigame buttons
//   12    button_single.png       380 x 76   (20, 25)    single-player button of the main menu
//   13    button_multi.png        380 x 76   (20, 25)    multi-player button of the main menu
//   14    button_name.png         126 x 34   (1, 3)      family-role buttons of the user editor
//   15    button_blue.png         305 x 52   (21, 28)    Basket's "Blue" answer
//   16    button_red.png          305 x 52   (21, 28)    Basket's "Red" answer
// A kind outside the table looks like kind 2.
#include "engine/scene/Menu.hpp"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class GameButton : public engine::MenuItemSprite {
public:
    // What a kind looks like: its picture and where its label goes on it.
    struct Style {
        const char* picture;
        engine::Size textBox;
        engine::Vec2 textOffset;
    };
    // The look of a kind (kind 2's for kinds outside the table).
    static Style styleOf(int kind);

    // A new autoreleased button of a kind with a label at a font size (points). Its press action is
    // menuPressed; replace it with setCallback and add the button to a menu of your own.
    static GameButton* createGameButton(int kind, const std::string& text, int fontSize);

    // The default press action: does nothing.
    void menuPressed() {}

    // The label on the picture.
    engine::Label* getLabel() const { return label_; }
    // The button's picture.
    engine::Sprite* getPicture() const { return picture_; }
    int getKind() const { return kind_; }
    int getFontSize() const { return fontSize_; }

private:
    GameButton() = default;
    engine::Label* label_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    int kind_ = 0;
    int fontSize_ = 0;
};
