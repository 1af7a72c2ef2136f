#pragma once
#include "engine/scene/Node.hpp"

#include <functional>
#include <initializer_list>

namespace engine {

// A tap-able item of a menu. The menu selects it while a touch is on it and activates it when the
// touch ends on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& getCallback() const { return callback_; }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    // Runs the callback (with this item as the sender) when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // True when a world point lies inside the item's content box.
    bool containsWorldPoint(Vec2 world) const;
    // Focusable while enabled, with a callback, in an enabled menu.
    bool canTakeFocus() const override;
    // Shows the press and activates, as a tap would.
    bool pressByFocus() override;

protected:
    MenuItem() {
        setAnchorPoint({0.5f, 0.5f});
        setFocusable(true);
    }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by nodes: a normal one, and optionally one while selected and one while disabled.
// Any node will do (a sprite, a colour layer...); the item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = {});
    // An item of pictures by frame or file name (selected and disabled may be empty).
    static MenuItemSprite* create(std::string_view normal, std::string_view selected = {},
                                  std::string_view disabled = {}, Callback callback = {});

    void setNormalImage(Node* node);
    void setSelectedImage(Node* node);
    void setDisabledImage(Node* node);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* node);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// Holds items and turns touches into their activation. A menu that is disabled, invisible or not
// running takes no touches; a touch that begins on no enabled item is left to others.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Lays the items out in one row centred on the menu's origin, with padding between them.
    void alignItemsHorizontally(float padding);
    // Lays the items out in one column centred on the menu's origin.
    void alignItemsVertically(float padding);

protected:
    Menu();

private:
    MenuItem* itemAt(Vec2 world) const;
    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
};

} // namespace engine
