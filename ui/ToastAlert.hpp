#pragma once
// The single message box that slides up from the bottom of the screen, stays 3 s and slides away.
// It lives for the whole process and is in a scene only while it shows a message:
//
//   if (ToastAlert::getInstance()->showToastAlert(text)) layer->addChild(ToastAlert::getInstance(), z);
//
// or, for the usual case, ToastAlert::showOn(layer, text).
#include "engine/scene/Node.hpp"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class ToastAlert : public engine::Node {
public:
    // Creates the instance if there is none.
    static void initialize();
    // Takes the instance out of any scene, destroys it and clears it.
    static void finalize();
    // The instance, or nullptr before initialize.
    static ToastAlert* getInstance();

    // Shows a text on a layer, above its dialogs, unless a message shows already.
    static void showOn(engine::Node* layer, const std::string& text);

    // Starts showing a text and returns true; false (and nothing changes) while a message shows.
    // The caller adds the toast to its layer when, and only when, it got true.
    bool showToastAlert(const std::string& text);
    // Slides the box away while a message shows. Index 2 is the toast's own timed close, which is not
    // a press and so skips the click debounce; every other index is a press and asks it first.
    virtual void closeAlert(int button);
    // Takes the toast out of its scene and frees it for the next message.
    void toastOut();
    // Centred again on a new window width.
    void layoutForSize(engine::Size win) override;
    // True from a successful showToastAlert until toastOut, unless the scene it was shown in has
    // been torn down meanwhile.
    bool isShowing() const;

    engine::Sprite* getBox() const { return box_; }
    engine::Label* getTextLabel() const { return textLabel_; }
    // The tap-able item made of the box: a tap closes the toast early.
    engine::MenuItemSprite* getBoxButton() const { return boxButton_; }
    engine::Menu* getMenu() const { return menu_; }

private:
    ToastAlert();
    // The place below the screen where the toast waits and hides.
    engine::Vec2 hiddenPosition() const;

    engine::Sprite* box_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::MenuItemSprite* boxButton_ = nullptr;
    engine::Menu* menu_ = nullptr;
    bool showing_ = false;
};
