#pragma once
// The board's pause dialog: continue, leave to the main menu (the match stays saved), replay the match
// with the same players and board (after a yes: it drops the saved match), open the help pages,
// switch sound and music off and on (remembering the pair it switched off), and the standings. The
// board keeps running underneath.
//
// Button indices of closeAlert: 1 continue (backdrop, close button, "Continue", the back key),
// 11 menu, 12 replay, 13 help, 14 sound switch.
#include "engine/base/Ref.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"

namespace engine {
class MenuItemSprite;
} // namespace engine

class ChartBox;
class GameScene;

class PauseAlert : public GenericAlert {
public:
    static constexpr int kContinue = 1;
    static constexpr int kMenu = 11;
    static constexpr int kReplay = 12;
    static constexpr int kHelp = 13;
    static constexpr int kSound = 14;

    // A new autoreleased pause dialog over a board; the game bar adds it to the board.
    static PauseAlert* createPauseAlert(GameScene* board);

    // Action of every button of the dialog with its index (table above); a press refused by the
    // debounce does nothing. Menu and replay leave the board; help and the switch keep the dialog open.
    void closeAlert(engine::Node* sender, int button);
    // The same with no sender (the back key on the board uses index 1).
    void closeAlert(int button) override;

    GameScene* getBoard() const { return board_; }
    // The standings of the moment the dialog opened.
    ChartBox* getChartBox() const { return chartBox_; }
    engine::MenuItemSprite* getMenuButton() const { return menuButton_; }
    engine::MenuItemSprite* getReplayButton() const { return replayButton_; }
    engine::MenuItemSprite* getHelpSmallButton() const { return helpSmallButton_; }
    // Tag 1 and "button_sound_on_small.png" while effects and music are both on; else tag 0, "off".
    engine::MenuItemSprite* getSoundSwitch() const { return soundSwitch_; }
    // The replay question once asked (inside the dialog, over its buttons), else nullptr.
    QuitAlert* getReplayQuestion() const { return question_.get(); }

private:
    PauseAlert() = default;
    void build(GameScene* board);
    engine::MenuItemSprite* addSmallButton(const char* picture, int index, float x, float y);
    void switchSound();
    void leaveToMenu();
    void askReplay();
    void replay();
    void openHelp();
    void resume();

    ChartBox* chartBox_ = nullptr;
    GameScene* board_ = nullptr;
    engine::MenuItemSprite* menuButton_ = nullptr;
    engine::MenuItemSprite* replayButton_ = nullptr;
    engine::MenuItemSprite* helpSmallButton_ = nullptr;
    engine::MenuItemSprite* soundSwitch_ = nullptr;
    engine::RefPtr<QuitAlert> question_;
    bool leaving_ = false;
};
