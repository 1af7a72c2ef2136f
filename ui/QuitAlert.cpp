#include "ui/QuitAlert.hpp"

#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"

using namespace engine;

QuitAlert* QuitAlert::createQuitAlert() {
    auto* alert = new QuitAlert();
    alert->initGenericAlert(LocalizedString("0029", "EXIT"), LocalizedString("0047", "CONFIRM?"), "");
    alert->closeButton_->setVisible(false);

    const Size win = Director::instance().getWinSize();
    alert->yesPicture_ = Sprite::create("button_yes.png");
    alert->yesButton_ =
        MenuItemSprite::create(alert->yesPicture_, nullptr, nullptr, [alert](Node*) { alert->yesPressed(); });
    alert->yesButton_->setPosition(win.width / 2 + 120, win.height / 2 - 90);
    alert->yesButton_->setFocusPriority(1); // the question's answer, as a dialog's main button
    alert->buttonMenu_->addChild(alert->yesButton_);

    alert->noPicture_ = Sprite::create("button_no.png");
    alert->noButton_ =
        MenuItemSprite::create(alert->noPicture_, nullptr, nullptr, [alert](Node*) { alert->closeAlert(2); });
    alert->noButton_->setPosition(win.width / 2 - 120, win.height / 2 - 90);
    alert->buttonMenu_->addChild(alert->noButton_);
    return alert;
}

void QuitAlert::yesPressed() {
    if (!Utils::sharedUtils()->clickDelayer()) {
        return;
    }
    AdsHandler::getShared()->resetListerners();
    Director::instance().end();
}

void QuitAlert::closeAlert(int button) {
    Utils::sharedUtils()->sendFlurry("QuitRefuse", {});
    GenericAlert::closeAlert(button);
}
