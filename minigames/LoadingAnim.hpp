#pragma once
// The intro over every minigame: a how-to-play box for the first twenty openings of that minigame
// (the heading "HOW TO PLAY", the game's description and a "GO!" button), then the 3-2-1-GO
// countdown (3.9 s), at whose end the on-done callback runs once and the intro removes itself.
//
// The opening count is kept per minigame index under "saved_minigame_help_count_%02d"; it grows on
// every opening, box or not. Without a box the countdown starts at once.
#include "engine/scene/Node.hpp"

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
} // namespace engine

class GameButton;

class LoadingAnim : public engine::Node {
public:
    // The openings of one minigame that still show the how-to-play box.
    static constexpr int kBoxedOpenings = 20;
    // Seconds before the first number, per number (appear + fade), and the whole countdown.
    static constexpr float kLeadIn = 0.3f;
    static constexpr float kAppearTime = 0.2f;
    static constexpr float kFadeTime = 0.7f;
    static constexpr float kCountdownTime = kLeadIn + 4 * (kAppearTime + kFadeTime);

    // A new autoreleased intro for minigame index (counts the opening and flushes the settings);
    // add it to the minigame layer at z-order 99. onDone runs once, when the countdown ends.
    static LoadingAnim* createLoadingAnim(int index, const std::string& title, const std::string& description,
                                          const std::function<void()>& onDone);

    // Starts the countdown: the GO button's action (ignored when the click delayer refuses; fades
    // the box out and disables its menu), or called at once when there is no box.
    void startAnim();
    // Shows countdown step n: the number n, or the localized "GO!" when n is below 1; the label
    // starts transparent and at scale 0 for its next appearance.
    void updateAnim(int n);
    // Ends the intro: clears the running flag, runs the callback, removes the intro from its parent.
    void closeAnim();

    // True from creation until the countdown ends.
    bool isAnimRunning() const { return animRunning_; }
    // True once the countdown has begun.
    bool isCountingDown() const { return countingDown_; }
    // The how-to-play box and its pieces; nullptr when the box was skipped.
    engine::Sprite* getHelpBox() const { return helpBox_; }
    engine::Label* getBoxHeading() const { return boxHeading_; }
    engine::Label* getBoxDescription() const { return boxDescription_; }
    GameButton* getGoButton() const { return goButton_; }
    engine::Menu* getBoxMenu() const { return boxMenu_; }
    // The full-window item that keeps taps from the game below while the box is up.
    engine::MenuItemSprite* getTouchBlocker() const { return touchBlocker_; }
    // The big "3", "2", "1", "GO!" label.
    engine::Label* getCountdownLabel() const { return countdownLabel_; }

    // Stays centred on a new window width, its tap-stopper over the whole window.
    void layoutForSize(engine::Size win) override;

private:
    LoadingAnim() = default;
    void build(int index, const std::string& description);
    void buildBox(const std::string& description);

    std::function<void()> onDone_;
    engine::Sprite* helpBox_ = nullptr;
    engine::Label* boxHeading_ = nullptr;
    engine::Label* boxDescription_ = nullptr;
    GameButton* goButton_ = nullptr;
    engine::Menu* boxMenu_ = nullptr;
    engine::MenuItemSprite* touchBlocker_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    bool animRunning_ = false;
    bool countingDown_ = false;
};
