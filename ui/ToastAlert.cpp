#include "ui/ToastAlert.hpp"

#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

using namespace engine;

namespace {
ToastAlert* instance = nullptr; // holds one reference while it exists
// Seconds of the slides and of the message's stay.
constexpr float kSlideTime = 0.2f;
constexpr float kStayTime = 3.0f;
// Tag of the slide-out, so that a new window width can tell it from the slide-in.
constexpr int kClosingTag = 1;
// Above the dialogs (7) of the layers it shows on.
constexpr int kToastZ = 8;
} // namespace

void ToastAlert::initialize() {
    if (!instance) {
        instance = new ToastAlert();
    }
}

void ToastAlert::finalize() {
    if (instance) {
        instance->removeFromParent();
        instance->release();
        instance = nullptr;
    }
}

ToastAlert* ToastAlert::getInstance() {
    return instance;
}

ToastAlert::ToastAlert() {
    box_ = Sprite::create("box_text.png");
    box_->setOpacity(200);
    box_->setCascadeOpacityEnabled(false); // the see-through box keeps its text solid
    const Size boxSize = box_->getContentSize();
    setAnchorPoint({0.5f, 0.0f});
    setContentSize(boxSize);

    Utils* utils = Utils::sharedUtils();
    textLabel_ =
        utils->createWithTTF("", utils->languageFont(), 28, {boxSize.width - 20, boxSize.height - 74},
                             HAlign::Center, VAlign::Center);
    // The longer languages need four lines at 28 for the turn hint: the text shrinks into the box.
    textLabel_->setOverflow(Overflow::Shrink);
    textLabel_->setTextColor({255, 255, 255, 255});
    textLabel_->setAnchorPoint({0, 0});
    textLabel_->setPosition(10, 64);
    box_->addChild(textLabel_);

    boxButton_ = MenuItemSprite::create(box_, nullptr, nullptr, [this](Node*) { closeAlert(1); });
    boxButton_->setAnchorPoint({0, 0});
    boxButton_->setFocusable(false); // a message, not a place to press
    boxButton_->setPosition(0, 0);
    menu_ = Menu::create({boxButton_});
    menu_->setPosition(0, 0);
    addChild(menu_);
}

Vec2 ToastAlert::hiddenPosition() const {
    return {Director::instance().getWinSize().width / 2, -1.5f * box_->getContentSize().width};
}

bool ToastAlert::isShowing() const {
    // A scene torn down while the toast showed drops it without toastOut; it is free again then.
    return showing_ && getParent() != nullptr;
}

void ToastAlert::showOn(engine::Node* layer, const std::string& text) {
    initialize();
    ToastAlert* toast = getInstance();
    if (toast->showToastAlert(text)) {
        layer->addChild(toast, kToastZ);
    }
}

bool ToastAlert::showToastAlert(const std::string& text) {
    if (isShowing()) {
        return false;
    }
    showing_ = true;
    textLabel_->setString(text);
    stopAllActions();
    menu_->stopAllActions();
    setPosition(hiddenPosition());
    runAction(MoveTo::create(kSlideTime, {Director::instance().getWinSize().width / 2, 10}));
    menu_->runAction(
        Sequence::create({Wait::create(kStayTime), CallFunc::create([this] { closeAlert(2); })}));
    return true;
}

void ToastAlert::closeAlert(int button) {
    if (!showing_) {
        return;
    }
    if (!getParent()) {
        toastOut();
        return;
    }
    if (button != 2 && !Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    // Whatever was under way (the slide-in, the timed close) gives way to the slide-out.
    stopAllActions();
    menu_->stopAllActions();
    Action* slide = Sequence::create(
        {MoveTo::create(kSlideTime, hiddenPosition()), CallFunc::create([this] { toastOut(); })});
    slide->setTag(kClosingTag);
    runAction(slide);
}

void ToastAlert::layoutForSize(Size win) {
    if (!isShowing()) {
        return;
    }
    // A slide under way ends at once: a sliding-out toast is gone, a sliding-in one has arrived.
    const bool closing = getActionByTag(kClosingTag) != nullptr;
    stopAllActions();
    if (closing) {
        toastOut();
    } else {
        setPosition(win.width / 2, 10);
    }
}

void ToastAlert::toastOut() {
    removeFromParent();
    showing_ = false;
}
