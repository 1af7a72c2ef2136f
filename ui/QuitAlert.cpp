#include "ui/QuitAlert.hpp"

#include "core/AdsHandler.hpp"
#include "core/LocalizedString.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/text/Label.hpp"

using namespace engine;

QuitAlert* QuitAlert::createQuitAlert() {
    auto* alert = new QuitAlert();
    alert->initGenericAlert(LocalizedString("0029", "EXIT"), LocalizedString("0047", "CONFIRM?"), "");
    alert->hideCloseButton();

    const Size win = Director::instance().getWinSize();
    alert->yesPicture_ = Sprite::create("button_yes.png");
    alert->yesButton_ =
        MenuItemSprite::create(alert->yesPicture_, nullptr, nullptr, [alert](Node*) { alert->yesPressed(); });
    alert->yesButton_->setPosition(win.width / 2 + 120, win.height / 2 - 90);
    alert->buttonMenu_->addChild(alert->yesButton_);

    alert->noPicture_ = Sprite::create("button_no.png");
    alert->noButton_ =
        MenuItemSprite::create(alert->noPicture_, nullptr, nullptr, [alert](Node*) { alert->closeAlert(2); });
    alert->noButton_->setPosition(win.width / 2 - 120, win.height / 2 - 90);
    // Every yes here loses something (the game, a profile, a match): the focus opens on the safe
    // answer, so that two quick Enters change nothing.
    alert->noButton_->setFocusPriority(1);
    alert->buttonMenu_->addChild(alert->noButton_);
    return alert;
}

QuitAlert* QuitAlert::createQuestion(const std::string& question, std::function<void()> yes) {
    QuitAlert* alert = createQuitAlert();
    alert->titleLabel_->setString(LocalizedString("0047", "CONFIRM?"));
    alert->textLabel_->setString(question);
    // A question takes up to three lines: it sits higher than the one-word text of the exit dialog,
    // clear of the yes and no buttons, and shrinks when a language needs more.
    alert->textLabel_->setDimensions({520, 80});
    alert->textLabel_->setOverflow(Overflow::Shrink);
    alert->textLabel_->setPositionY(235);
    alert->yesButton_->setCallback([alert, action = std::move(yes)](Node*) {
        Utils* utils = Utils::sharedUtils();
        // The box is still on screen while it slides away: a second yes must not act again.
        if (alert->answered_ || !utils->clickDelayer()) {
            return;
        }
        alert->answered_ = true;
        // The base's close asks the debounce again; this yes was already accepted.
        utils->lastPressTime = 0;
        alert->GenericAlert::closeAlert(2);
        action();
    });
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
