/*
 * Builds labelled buttons from a kind number: one switch turns the kind into a picture, a text box
 * and an offset, and the factory assembles the picture, a default press action and a shrinking
 * label from that row.
 */
#include "ui/GameButton.hpp"

#include "core/Utils.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

using namespace engine;

GameButton::Style GameButton::styleOf(int kind) {
    switch (kind) {
    case 3:
        return {"button_sound_on.png", {208, 57}, {23, 26}};
    case 4:
        return {"button_sound_off.png", {208, 57}, {23, 26}};
    case 11:
        return {"button_purple.png", {305, 52}, {21, 28}};
    case 12:
        return {"button_single.png", {380, 76}, {20, 25}};
    case 13:
        return {"button_multi.png", {380, 76}, {20, 25}};
    case 14:
        return {"button_name.png", {126, 34}, {1, 3}};
    case 15:
        return {"button_blue.png", {305, 52}, {21, 28}};
    case 16:
        return {"button_red.png", {305, 52}, {21, 28}};
    default: // 1, 2 and anything unlisted
        return {"button_green.png", {305, 52}, {21, 28}};
    }
}

GameButton* GameButton::createGameButton(int kind, const std::string& text, int fontSize) {
    auto* button = autoreleased(new GameButton());
    button->kind_ = kind;
    // Stays the requested size even when a long text is shrunk to fit, so it may exceed the size
    // seen on screen.
    button->fontSize_ = fontSize;

    const Style style = styleOf(kind);
    // One picture for both states: the button does not change while pressed.
    button->picture_ = Sprite::create(style.picture);
    button->setNormalImage(button->picture_);
    // Bound to this button and doing nothing by default; a later setCallback replaces it.
    button->setCallback([button](Node*) { button->menuPressed(); });

    Utils* utils = Utils::sharedUtils();
    Label* label = utils->createWithTTF(text, utils->languageFont(), static_cast<float>(fontSize),
                                        style.textBox, HAlign::Center, VAlign::Center);
    label->setOverflow(Overflow::Shrink);
    // With the anchor at the lower-left corner, textOffset places that corner of the text box, not
    // its middle: for kind 12 the box spans x 20 to 400 and y 25 to 101.
    label->setAnchorPoint({0, 0});
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(style.textOffset);
    button->addChild(label, 1);
    button->label_ = label;
    return button;
}
