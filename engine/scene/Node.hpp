#pragma once
#include "engine/base/Ref.hpp"
#include "engine/base/Types.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

// One touch in design units (the mouse and the first finger both become this).
struct Touch {
    Vec2 location;         // where it is now
    Vec2 previousLocation; // where it was at the previous event
    Vec2 startLocation;    // where it began
};

// Callbacks of a node that listens to touches. began returns true to claim the touch: the claimer
// alone then receives its moves and its end, and nobody behind it is asked.
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    // Set on a container (a scrolling list): asked on each move of a touch that a node inside it has
    // claimed; returning true takes the touch over, and the former claimer gets cancelled.
    std::function<bool(const Touch&)> intercept;
};

// Keys the game reacts to; everything else arrives as Other with its SDL key code. Menu is the
// pad's Start button.
enum class Key { Back, Enter, Menu, Other };

// A node of the scene tree: geometry, appearance, children, lifecycle, actions, timers, listeners.
// Positions are in the parent's space, design units, y up. Rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    // A new empty node, autoreleased.
    static Node* create();
    ~Node() override;

    // ---- tree ----
    // Adds a child (retained) at z-order z with a tag; entering it when this node is running.
    void addChild(Node* child, int z = 0, int tag = kNoTag);
    // Adds a child with a name.
    void addChild(Node* child, int z, const std::string& name);
    // Detaches from the parent; with cleanup, stops the subtree's actions and timers.
    void removeFromParent(bool cleanup = true);
    // Detaches one child; its release is deferred to the end of the frame.
    void removeChild(Node* child, bool cleanup = true);
    // Detaches the first child with this tag, if any.
    void removeChildByTag(int tag, bool cleanup = true);
    // Detaches every child.
    void removeAllChildren(bool cleanup = true);
    // The first child with this tag, or nullptr.
    Node* getChildByTag(int tag) const;
    // The first child with this name, or nullptr.
    Node* getChildByName(std::string_view name) const;
    // Children in draw order (z ascending, insertion order for equal z).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Moves a child to another z-order (it goes after the children already at that z).
    void reorderChild(Node* child, int z);
    // Sets this node's own z-order, reordering it among its siblings.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }

    // ---- geometry ----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor as a fraction of the content size; the point that sits at the position.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // Parent-space transform of this node's local space (origin at the content's bottom left).
    Affine nodeToParentTransform() const;
    // World (scene) transform of this node's local space.
    Affine nodeToWorldTransform() const;
    // Converts a world point into this node's local space.
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Converts a local point into world space.
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content box in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;
    // The content box in world space (axis-aligned bounds).
    Rect getWorldBoundingBox() const;

    // ---- appearance ----
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Opacity 0..255 of this node; what is drawn also depends on cascading parents.
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }
    // When on (the default), this node's displayed opacity multiplies into its children's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // When on (off by default), this node's displayed colour multiplies into its children's.
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity after cascading from the parents, as it is drawn.
    uint8_t getDisplayedOpacity() const;
    // Colour after cascading from the parents, as it is drawn.
    Color3 getDisplayedColor() const;

    // ---- lifecycle ----
    // Called when the node becomes part of the running scene (also when a scene above is popped).
    virtual void onEnter();
    // Called when the node leaves the running scene.
    virtual void onExit();
    // Stops the actions and timers of the whole subtree (done by removal with cleanup).
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene this node belongs to, or nullptr.
    Scene* getScene() const;

    // ---- layout ----
    // Lays this node out again for a window of this design size, as it was laid out when made: the
    // window was resized. A node that places itself or its children from the window's size does it
    // here (and calls it when it is made, so both ways give the same layout); the default does nothing.
    virtual void layoutForSize(Size win);
    // Calls layoutForSize on the whole subtree, each parent before its children.
    void layoutTree(Size win);

    // ---- actions ----
    // Starts an action on this node; the node keeps it until it ends or is stopped. Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Runs this node's timed actions to their end at once, their last steps and calls included (a
    // screen laid out again shows what it shows once its opening moves are over); actions that
    // repeat forever go on.
    void finishActions();

    // ---- timers ----
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Per-frame hook; dt is the frame's seconds.
    virtual void update(float dt);
    // Calls fn once after delay seconds; a callback with the same key is replaced.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    // Calls fn every interval seconds (0 = every frame), repeat + 1 times (forever by default),
    // first after delay seconds; a callback with the same key is replaced.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Stops time for this node's actions and timers until resume (the subtree is not affected).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // ---- input ----
    // Makes this node a touch listener; asked only while it is running and visible (with its parents).
    void setTouchHandlers(TouchHandlers handlers);
    void clearTouchHandlers();
    bool hasTouchHandlers() const { return touchHandlers_ != nullptr; }
    const std::shared_ptr<TouchHandlers>& touchHandlers() const { return touchHandlers_; }
    // Receives key releases while running, front to back; returning true consumes the key, so the
    // nodes behind (the screen under a dialog) never see it.
    void setKeyHandler(std::function<bool(Key key, int sdlKeyCode)> handler);
    const std::function<bool(Key, int)>& keyHandler() const { return keyHandler_; }
    // Receives the back key only, and consumes it (what every screen of the game listens to).
    void setBackKeyHandler(std::function<void()> onBack);

    // ---- focus (keyboard and pad) ----
    // A focusable node can hold the focus while it can be pressed (menu items and text boxes are).
    void setFocusable(bool on) { focusable_ = on; }
    bool isFocusable() const { return focusable_; }
    // True when the focus may rest on it now; menu items add their enabled state and callback.
    virtual bool canTakeFocus() const { return focusable_ && running_; }
    // Pressed by Enter, Space or the pad's A while focused; false when nothing happened.
    virtual bool pressByFocus() { return false; }
    // While a scope is shown, the focus stays among the nodes inside the front-most one (dialogs).
    void setFocusScope(bool on) { focusScope_ = on; }
    bool isFocusScope() const { return focusScope_; }
    // A skipped subtree offers no focus (a dialog sliding away).
    void setFocusSkipped(bool on) { focusSkipped_ = on; }
    bool isFocusSkipped() const { return focusSkipped_; }
    // Where the focus starts: the highest priority, then the first in reading order (default 0;
    // main actions above, close and back buttons below).
    void setFocusPriority(int priority) { focusPriority_ = priority; }
    int getFocusPriority() const { return focusPriority_; }
    // Tab goes through the groups one after the other, lowest first, each in reading order (a
    // screen's big buttons before the small ones round its edges); default 0.
    void setFocusGroup(int group) { focusGroup_ = group; }
    int getFocusGroup() const { return focusGroup_; }
    // The focus has just come to this node (a text box starts typing when it came by the keyboard).
    virtual void onFocusGained() {}
    // The ring goes round this node instead (a full-screen tap area shows it round the dice).
    void setFocusFrame(Node* node) { focusFrame_ = node; }
    Node* getFocusFrame() const { return focusFrame_.get(); }
    // Listens to a named custom event while running; the listener dies with the node.
    void addCustomEventListener(const std::string& name, std::function<void(void* data)> fn);
    void removeCustomEventListeners();

    // ---- drawing ----
    // Draws the subtree: children with negative z, this node, the other children.
    virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity,
                       Color3 parentColor);
    // Draws this node alone with its world transform and displayed opacity and colour.
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3 color);

    // Internal: the actions the action runner steps for this node.
    std::vector<Action*>& actionsForRunner() { return actions_; }

protected:
    Node();

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Action*> actions_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int z_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool hasCustomListeners_ = false;
    uint8_t opacity_ = 255;
    Color3 color_;
    std::shared_ptr<TouchHandlers> touchHandlers_; // shared: a handler may remove its own node
    std::function<bool(Key, int)> keyHandler_;
    RefPtr<Node> focusFrame_;
    int focusPriority_ = 0;
    int focusGroup_ = 0;
    bool focusable_ = false;
    bool focusScope_ = false;
    bool focusSkipped_ = false;
};

} // namespace engine
