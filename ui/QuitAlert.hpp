#pragma once
// The exit confirmation (yes / no). The users list reuses it to confirm a deletion: it changes the
// title and text labels and gives the yes button its own action.
#include "ui/GenericAlert.hpp"

class QuitAlert : public GenericAlert {
public:
    // A new autoreleased exit dialog: "EXIT" / "CONFIRM?", yes and no buttons, no close button.
    static QuitAlert* createQuitAlert();

    // Yes: after the click debounce, drops the ad listeners and ends the main loop (the app closes).
    void yesPressed();
    // No, a tap outside or the back key: sends "QuitRefuse" and closes as every dialog does.
    void closeAlert(int button) override;

    engine::Sprite* getYesPicture() const { return yesPicture_; }
    engine::Sprite* getNoPicture() const { return noPicture_; }
    // The yes button; replace its callback to confirm something else.
    engine::MenuItemSprite* getYesButton() const { return yesButton_; }
    engine::MenuItemSprite* getNoButton() const { return noButton_; }

private:
    QuitAlert() = default;
    engine::Sprite* yesPicture_ = nullptr;
    engine::Sprite* noPicture_ = nullptr;
    engine::MenuItemSprite* yesButton_ = nullptr;
    engine::MenuItemSprite* noButton_ = nullptr;
};
