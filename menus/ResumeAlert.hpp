#pragma once
// The saved match on offer over the main menu: the board it is played on and its players, "Continue"
// to play on, "NEW MATCH" to drop it (after a yes) and set up another, and the close button (a tap
// outside, the back key) to decide later; the match stays saved until a choice drops it.
#include "board/model/MatchState.hpp"
#include "engine/base/Ref.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/QuitAlert.hpp"

#include <functional>
#include <vector>

class GameButton;

class ResumeAlert : public GenericAlert {
public:
    // A new autoreleased dialog for a checked saved match; continueMatch and newMatch run after the
    // press (and for newMatch the yes) once the dialog has started to close.
    static ResumeAlert* createResumeAlert(const MatchState& match, std::function<void()> continueMatch,
                                          std::function<void()> newMatch);

    // 0 a tap outside, 1 the close button: the dialog closes and the match stays saved; 2 "Continue".
    // An open question answers no first (the back key reaches the dialog past it).
    void closeAlert(int button) override;

    // The board's picture and the players' portraits, in play order.
    engine::Sprite* getBoardPicture() const { return boardPicture_; }
    const std::vector<engine::Sprite*>& getPortraits() const { return portraits_; }
    GameButton* getNewMatchButton() const { return newMatchButton_; }
    // The question "NEW MATCH" asks before it drops the saved match, once asked; else nullptr.
    QuitAlert* getNewMatchQuestion() const { return question_.get(); }

private:
    ResumeAlert() = default;
    void build(const MatchState& match);
    void addPlayers(const MatchState& match);
    void askNewMatch();
    // Starts the close and runs the action, once.
    void answer(const std::function<void()>& action);

    engine::Sprite* boardPicture_ = nullptr;
    std::vector<engine::Sprite*> portraits_;
    GameButton* newMatchButton_ = nullptr;
    engine::RefPtr<QuitAlert> question_;
    std::function<void()> continueMatch_;
    std::function<void()> newMatch_;
    bool answered_ = false;
};
