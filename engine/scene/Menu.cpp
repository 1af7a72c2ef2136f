/*
 * Turns touches and focus presses into callbacks of menu items, and keeps an item's picture in
 * step with its state. The touch handlers set in Menu's constructor share tracked_, the item under
 * the touch: itemAt finds it, selected and unselected mark it, and activate runs when the touch
 * ends on it. A press by focus makes the same three calls in pressByFocus, without a touch.
 * MenuItemSprite hooks into the state changes and shows one of up to three child nodes.
 */
#include "engine/scene/Menu.hpp"

#include "engine/scene/Sprite.hpp"

namespace engine {

// ---- MenuItem ----

void MenuItem::activate() {
    if (enabled_ && callback_) {
        RefPtr<Node> keep(this); // the callback may remove the item
        // A copy, because the callback may call setCallback, which would replace the function
        // while it runs.
        auto cb = callback_;
        cb(this);
    }
}

bool MenuItem::canTakeFocus() const {
    // Null when the parent is no Menu; then the item's own state decides alone.
    const auto* menu = dynamic_cast<const Menu*>(getParent());
    return Node::canTakeFocus() && enabled_ && callback_ && (!menu || menu->isEnabled());
}

bool MenuItem::pressByFocus() {
    if (!canTakeFocus()) {
        return false;
    }
    RefPtr<Node> keep(this);
    // Unselected again before the callback runs, the same order as when a touch ends.
    selected();
    unselected();
    activate();
    return true;
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    // Testing in the item's own space follows its rotation and scale, which a world bounding box
    // would not.
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return autoreleased(item);
}

MenuItemSprite* MenuItemSprite::create(std::string_view normal, std::string_view selected,
                                       std::string_view disabled, Callback callback) {
    return create(Sprite::create(normal), selected.empty() ? nullptr : Sprite::create(selected),
                  disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
}

// The slot is a plain pointer and the child list holds the reference, so both change together. The
// node must come without a parent, since addChild passes over one that has a parent.
void MenuItemSprite::replaceImage(Node*& slot, Node* node) {
    if (slot == node) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = node;
    if (node) {
        node->setAnchorPoint({0, 0});
        node->setPosition(0, 0);
        addChild(node);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* node) {
    replaceImage(normal_, node);
    // Only the normal picture sets the size, so the touch area stays the same when another picture
    // shows.
    setContentSize(node ? node->getContentSize() : Size{});
}

void MenuItemSprite::setSelectedImage(Node* node) {
    replaceImage(selected_, node);
}

void MenuItemSprite::setDisabledImage(Node* node) {
    replaceImage(disabled_, node);
}

void MenuItemSprite::updateImages() {
    // Disabled goes before selected, and a missing picture falls through: a disabled item that is
    // selected but has no disabled picture shows the selected one.
    Node* shown = normal_;
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* n : {normal_, selected_, disabled_}) {
        if (n) {
            n->setVisible(n == shown);
        }
    }
}

void MenuItemSprite::selected() {
    // The base call sets the flag that updateImages reads, so it comes first.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

// ---- Menu ----

Menu* Menu::create() {
    return autoreleased(new Menu());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* m = create();
    for (MenuItem* item : items) {
        m->addChild(item);
    }
    return m;
}

Menu::Menu() {
    setTouchHandlers({
        .began =
            [this](const Touch& t) {
                if (!enabled_) {
                    return false;
                }
                tracked_ = itemAt(t.location);
                if (!tracked_) {
                    return false;
                }
                tracked_->selected();
                return true;
            },
        .moved =
            [this](const Touch& t) {
                MenuItem* now = itemAt(t.location);
                // A touch may slide: begun on one item and moved to a second, it unselects the
                // first and can activate the second.
                if (now != tracked_.get()) {
                    if (tracked_) {
                        tracked_->unselected();
                    }
                    tracked_ = now;
                    if (tracked_) {
                        tracked_->selected();
                    }
                }
            },
        .ended =
            [this](const Touch& t) {
                // Taken out of tracked_ first, so the menu tracks nothing while the callback runs,
                // and the local reference keeps the item alive.
                RefPtr<MenuItem> item = std::move(tracked_);
                tracked_ = nullptr;
                if (item) {
                    item->unselected();
                    if (item == itemAt(t.location) && enabled_) {
                        item->activate();
                    }
                }
            },
        .cancelled =
            [this](const Touch&) {
                if (tracked_) {
                    tracked_->unselected();
                }
                tracked_ = nullptr;
            },
        .intercept = nullptr,
    });
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Front to back: later children are drawn on top.
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // An item that fails a test does not block the touch; the search goes on to those beneath
        // it.
        if (item && item->isVisible() && item->isEnabled() && item->isRunning() &&
            item->containsWorldPoint(world)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::alignItemsHorizontally(float padding) {
    // There is one gap fewer than items. Widths 40 and 60 with padding 10 give 110, so the row
    // starts at -55 and the centres lie at -35 and 25.
    float width = -padding;
    for (Node* n : getChildren()) {
        width += n->getContentSize().width * n->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (Node* n : getChildren()) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* n : getChildren()) {
        height += n->getContentSize().height * n->getScaleY() + padding;
    }
    // With y up, starting at the top edge and going down puts the first child on top.
    float y = height / 2.0f;
    for (Node* n : getChildren()) {
        const float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

} // namespace engine
