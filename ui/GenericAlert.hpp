#pragma once
// The base of every modal dialog: a dimmed window, a purple box that slides in from below with a
// title, a text, a close button and one main button. Every button reports to closeAlert with an index:
// 0 = a tap outside the box and its buttons, 1 = the close button, 2 = the main button.
//
// Subclasses construct the object with new, call initGenericAlert exactly once (it hands the object to
// the autorelease pool), then adjust what they need: hide buttons, change the backdrop tap, add items
// to the button menu (they slide with the box) and nodes to the box or the container.
#include "engine/scene/Node.hpp"

#include <string>

namespace engine {
class ColorLayer;
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class GameButton;

class GenericAlert : public engine::Node {
public:
    // A new autoreleased dialog; add it to your layer above everything else. It shows at once.
    static GenericAlert* createGenericAlert(const std::string& title, const std::string& text,
                                            const std::string& button);

    // Builds the common layout and starts the slide-in; texts are already localized. An empty button
    // text gives no main button.
    void initGenericAlert(const std::string& title, const std::string& text, const std::string& button);

    // A button was pressed (index as above): the base slides the dialog away and removes it, unless
    // the click debounce refuses the press.
    virtual void closeAlert(int button);
    // The help button's action; the base only consults the click debounce.
    virtual void helpPressed(int button);
    // The back key while this is the front-most dialog: the base does what a tap outside the box
    // does, when that does something, and then owns the key; otherwise the screen below gets it.
    // Returns whether the dialog took the key.
    virtual bool backPressed();

    // Hides the close button; the title then has its whole row and is centred on the box.
    void hideCloseButton();
    // Removes the dialog (backdrop included) from its parent; the end of the closing slide calls it.
    void alertOut();
    // true: the main button shows and a tap outside closes with index 0; false: no main button and a
    // tap outside does nothing. The dialog stays modal either way.
    void setClosable(bool closable);

    // Lays the dialog out for a new window width as if it had been made at that width: everything in
    // it is placed round the window's centre line, so the parts made for the old width move by half
    // the difference, and the full-window parts (backdrop, bands named kWideBandName) take the new width.
    void layoutForSize(engine::Size win) override;
    // Name of a container child that spans the window's width (plus kWideBandExtra).
    static constexpr const char* kWideBandName = "wide_band";
    static constexpr float kWideBandExtra = 10.0f;

    // The purple box, parent of the title and text labels.
    engine::Sprite* getBox() const { return box_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Label* getTextLabel() const { return textLabel_; }
    // The sliding part: it holds the box and the button menu.
    engine::Node* getContainer() const { return container_; }
    // The window-sized dimming layer.
    engine::ColorLayer* getBackdrop() const { return backdrop_; }
    engine::Menu* getBackdropMenu() const { return backdropMenu_; }
    // A menu at the dialog's origin outside the container; empty in the base.
    engine::Menu* getSpareMenu() const { return spareMenu_; }
    // The menu of the close, help and main buttons; subclasses add their own items here.
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    // The full-window item that takes every tap no button takes.
    engine::MenuItemSprite* getBackdropItem() const { return backdropItem_; }
    GameButton* getMainButton() const { return mainButton_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::MenuItemSprite* getHelpButton() const { return helpButton_; }

protected:
    GenericAlert() = default;
    // True once the dialog has started sliding away.
    bool isClosing() const { return closing_; }

    engine::Sprite* box_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::ColorLayer* backdrop_ = nullptr;
    engine::Menu* backdropMenu_ = nullptr;
    engine::Menu* spareMenu_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::MenuItemSprite* backdropItem_ = nullptr;
    GameButton* mainButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    engine::MenuItemSprite* helpButton_ = nullptr;
    bool closing_ = false;
};
