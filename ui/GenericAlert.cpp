#include "ui/GenericAlert.hpp"

#include "core/Utils.hpp"
#include "engine/actions/Actions.hpp"
#include "engine/scene/ColorLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/WidthChange.hpp"
#include "engine/text/Label.hpp"
#include "ui/GameButton.hpp"

using namespace engine;

namespace {
// Seconds the box takes to slide in or out.
constexpr float kSlideTime = 0.2f;
// The close button's place from the centre: left of it and up.
constexpr Vec2 kCloseOffset{225, 137};
// The title's box is 520 wide, centred, less what the close button takes from its left end.
constexpr float kTitleWidth = 520;
// 60 high rather than 50: the Arabic face's line is 1.8 times its size, and at 50 an Arabic title
// would shrink below three quarters of 40.
constexpr float kTitleHeight = 60;
constexpr float kTitleGap = 6;
} // namespace

GenericAlert* GenericAlert::createGenericAlert(const std::string& title, const std::string& text,
                                               const std::string& button) {
    auto* alert = new GenericAlert();
    alert->initGenericAlert(title, text, button);
    return alert;
}

void GenericAlert::initGenericAlert(const std::string& title, const std::string& text,
                                    const std::string& button) {
    const Size win = Director::instance().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // Like every layer the dialog covers the window from its parent's origin (anchor and position at
    // the origin), so the layout below is in window units.
    setAnchorPoint({0, 0});
    setContentSize(win);
    setPosition(0, 0);
    autorelease();
    // Modal for the keys and the pad too: the focus stays inside, the back key is the dialog's.
    setFocusScope(true);
    setKeyHandler([this](Key key, int) { return key == Key::Back && backPressed(); });

    backdropMenu_ = Menu::create();
    backdropMenu_->setPosition(0, 0);
    addChild(backdropMenu_);
    spareMenu_ = Menu::create();
    spareMenu_->setPosition(0, 0);
    addChild(spareMenu_);

    // The backdrop item takes every tap that no button takes: that is what makes the dialog modal.
    backdrop_ = ColorLayer::create({0, 0, 0, 100}, win);
    backdropItem_ = MenuItemSprite::create(backdrop_, nullptr, nullptr, [this](Node*) { closeAlert(0); });
    backdropItem_->setPosition(centre);
    backdropItem_->setFocusable(false);
    backdropMenu_->addChild(backdropItem_);

    container_ = Node::create();
    container_->setContentSize(win);
    container_->setPosition(0, -win.height);
    addChild(container_);

    box_ = Sprite::create("box_purple_big.png");
    box_->setAnchorPoint({0.5f, 0.5f});
    box_->setPosition(centre);
    container_->addChild(box_);
    const float boxMid = box_->getContentSize().width / 2;

    closeButton_ = MenuItemSprite::create("button_close.png", {}, {}, [this](Node*) { closeAlert(1); });
    closeButton_->setPosition(centre.x - kCloseOffset.x, centre.y + kCloseOffset.y);
    closeButton_->setFocusPriority(-1);

    // The title row shares its height with the close button, so the title's box starts after the
    // button and ends where the centred 520-wide box would; a long title shrinks into it.
    Utils* utils = Utils::sharedUtils();
    const float titleLeft = boxMid - kCloseOffset.x + closeButton_->getContentSize().width / 2 + kTitleGap;
    const float titleRight = boxMid + kTitleWidth / 2;
    titleLabel_ =
        utils->createWithTTF(title, utils->languageFont(), 40, {titleRight - titleLeft, kTitleHeight},
                             HAlign::Center, VAlign::Center);
    titleLabel_->setAnchorPoint({0.5f, 0.5f});
    titleLabel_->setTextColor({255, 255, 255, 255});
    titleLabel_->enableOutline({0, 0, 0, 255}, 2);
    titleLabel_->setOverflow(Overflow::Shrink);
    titleLabel_->setPosition((titleLeft + titleRight) / 2, 310);
    box_->addChild(titleLabel_);

    textLabel_ =
        utils->createWithTTF(text, utils->languageFont(), 20, {520, 90}, HAlign::Center, VAlign::Center);
    textLabel_->setAnchorPoint({0.5f, 0.5f});
    textLabel_->setTextColor({255, 255, 255, 255});
    textLabel_->enableOutline({0, 0, 0, 255}, 1);
    textLabel_->setPosition(boxMid, 200);
    box_->addChild(textLabel_);

    helpButton_ = MenuItemSprite::create("button_pause.png", {}, {}, [this](Node*) { helpPressed(1); });
    helpButton_->setPosition(centre.x - 105, centre.y + 137);
    helpButton_->setVisible(false);

    mainButton_ = GameButton::createGameButton(2, button, 34);
    mainButton_->setCallback([this](Node*) { closeAlert(2); });
    mainButton_->setPosition(centre.x, centre.y - 120);
    mainButton_->setVisible(!button.empty());
    mainButton_->setFocusPriority(1);

    buttonMenu_ = Menu::create();
    buttonMenu_->setPosition(0, 0);
    container_->addChild(buttonMenu_);
    buttonMenu_->addChild(closeButton_);
    buttonMenu_->addChild(helpButton_);
    buttonMenu_->addChild(mainButton_);

    // The screen is dimmed at once; only the box slides (upwards only: a new width may move it across).
    container_->runAction(MoveBy::create(kSlideTime, {0, win.height}));
}

void GenericAlert::layoutForSize(Size win) {
    // The container covers the window but holds the box: it moves with the centre line.
    followWidth(this, win.width,
                [this](const Node* child) { return child == backdropMenu_ ? Hold::LeftEdge : Hold::Centre; });
    backdrop_->setContentSize(win);
    backdropItem_->setContentSize(win);
    backdropItem_->setPosition(win.width / 2, win.height / 2);
    container_->setContentSize(win);
    for (Node* child : container_->getChildren()) {
        const float width = child->getContentSize().width;
        if (child->getName() == kWideBandName && width > 0) {
            child->setPositionX(win.width / 2 - container_->getPositionX());
            child->setScaleX((win.width + kWideBandExtra) / width);
        }
    }
}

void GenericAlert::closeAlert(int) {
    Utils* utils = Utils::sharedUtils();
    if (!utils->clickDelayer()) {
        return;
    }
    const float h = Director::instance().getWinSize().height;
    closing_ = true;
    setFocusSkipped(true);
    container_->stopAllActions();
    container_->runAction(Sequence::create({MoveTo::create(kSlideTime, {container_->getPositionX(), -h}),
                                            CallFunc::create([this] { alertOut(); })}));
    utils->playSound("sfx_push_button.mp3");
}

void GenericAlert::helpPressed(int) {
    Utils::sharedUtils()->clickDelayer();
}

bool GenericAlert::backPressed() {
    if (closing_ || !isVisible() || !backdropItem_->isVisible() || !backdropItem_->hasCallback()) {
        return false;
    }
    backdropItem_->activate();
    return true;
}

void GenericAlert::alertOut() {
    removeFromParent();
}

void GenericAlert::hideCloseButton() {
    closeButton_->setVisible(false);
    titleLabel_->setDimensions({kTitleWidth, kTitleHeight});
    titleLabel_->setPositionX(box_->getContentSize().width / 2);
}

void GenericAlert::setClosable(bool closable) {
    mainButton_->setVisible(closable);
    if (closable) {
        backdropItem_->setCallback([this](Node*) { closeAlert(0); });
    } else {
        backdropItem_->setCallback({});
    }
}
