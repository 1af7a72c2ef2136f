#pragma once
// The exit confirmation (yes / no). The same dialog asks the other yes / no questions of the game
// (deleting a profile, dropping a saved match): "CONFIRM?" over the question, yes with its own action.
#include "ui/GenericAlert.hpp"

#include <functional>

class QuitAlert : public GenericAlert {
public:
    // A new autoreleased exit dialog: "EXIT" / "CONFIRM?", yes and no buttons, no close button.
    static QuitAlert* createQuitAlert();
    // A new autoreleased question: "CONFIRM?" over the question; yes (after the click debounce, once)
    // closes it and runs the action, no or a tap outside only closes it.
    static QuitAlert* createQuestion(const std::string& question, std::function<void()> yes);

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
    bool answered_ = false;
};
