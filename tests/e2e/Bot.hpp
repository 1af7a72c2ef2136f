#pragma once
// A player bot for whole-game runs. It plays through the real interface only: taps at the on-screen
// boxes of nodes and the back key, through the harness's input path; or, by keyboard or by pad, SDL
// key or controller events only: it walks the focus to what it would tap (arrows or d-pad by where
// things are on the screen, Tab when the arrows lead elsewhere) and presses Enter or A. It reads the scene's
// nodes (card tags, marks, what a game shows) solely to decide where to tap. Every step is checked: the
// expected scene, no missing picture, sound, font, text or map, and no error line in the log; what
// goes wrong is collected in problems() rather than thrown, so a run reports everything it met.
#include "engine/base/Log.hpp"
#include "engine/scene/Node.hpp"
#include "tests/support/Harness.hpp"

namespace engine {
class TextBox;
} // namespace engine

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

class GameScene;
class MenuScene;
class MinigameScene;

namespace kqbot {

// What one match showed the bot.
struct MatchReport {
    bool finished = false;       // the podium came up
    int winnerId = -1;           // the podium's winner (catalog item id)
    int turns = 0;               // dice dialogs met
    int minigames = 0;           // minigames played, the final game included
    std::set<int> tileKinds;     // building kinds met: minigame indices, 18..21 from the dialogs
    bool shortcutOpened = false; // a throw opened a shortcut
    bool finalRound = false;     // a tie at the finish was played off
    int computerTurns = 0;       // dice dialogs of computers, which the bot left alone
    int computerMinigames = 0;   // minigames the computers played themselves
};

class Bot {
public:
    // How the bot plays: by touch, by keyboard only, or by pad only.
    enum class Input { Touch, Keyboard, Pad };

    // Watches the log and the asset counters from now on (both start clean).
    explicit Bot(kqtest::Harness& harness, uint64_t seed = 1);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Restarts the bot's and the game's random numbers from a seed (a repeatable match).
    void reseed(uint64_t seed);
    // Chooses how the bot plays from now on.
    void setInput(Input input) { input_ = input; }
    Input input() const { return input_; }

    // Called with a short name at every screen the bot meets (the tour takes pictures there).
    void onScreen(std::function<void(const std::string&)> hook) { screenHook_ = std::move(hook); }
    // Called at every look the bot takes at a running match (the board, or the minigame over it).
    void onLook(std::function<void(GameScene*)> hook) { lookHook_ = std::move(hook); }
    // From now on the bot's choices in a match (difficulty, JOLLY's game, win or lose) follow the
    // match's position instead of its own running stream: a match resumed in another process meets
    // the same choices at the same positions as the match played without a break.
    void decideByPosition() { byPosition_ = true; }

    // Everything the run found wrong so far, one line each, in order.
    const std::vector<std::string>& problems() const { return problems_; }
    // Records a problem when ok is false; returns ok.
    bool check(bool ok, const std::string& what);
    // Records every missing asset counted and every error line logged since the last call.
    void checkHealth(const std::string& step);

    // Lets virtual time pass; frames are run without drawing except the last.
    void wait(double seconds);
    // Runs time in small slices until pred holds; false (and a problem naming what) on timeout.
    bool waitUntil(const std::function<bool()>& pred, double timeout, const std::string& what);
    // The first node of type T in the running scene once it appears, else nullptr and a problem.
    template <typename T> T* waitFor(double timeout, const std::string& what) {
        T* found = nullptr;
        waitUntil([&] { return (found = h_.find<T>()) != nullptr; }, timeout, what);
        return found;
    }
    // Taps the centre of a node as a player would: after the press debounce has run out. By keyboard
    // or pad: walks the focus to it (or to the first focusable node inside it) and presses it. A tap
    // during a computer's turn is a problem: no one is meant to give it.
    void tap(const engine::Node* node);
    // Presses the back key (Escape, or the pad's B), after the press debounce has run out.
    void back();
    // By keyboard or pad: moves the focus onto a node; false (and a problem) when it cannot.
    bool focusOn(const engine::Node* node);

    // Starts the game as the desktop program does (launcher, splash) and waits for the main menu.
    bool launch();
    // The running main menu, else nullptr and a problem.
    MenuScene* menu(const std::string& step);
    // Closes every tutorial bubble over the menu by a tap beside its spot (a bubble without a spot
    // takes that tap as its own and may lead to the next one).
    void dismissBubbles();
    // The first start as a new player meets it: the welcome bubble, the users bubble into the users
    // list, its bubble into the editor, a typed name and a face, saved, and back to the menu. The new
    // profile's id, else -1.
    int firstStartProfile(const std::string& name, int character);
    // From the main menu: multi player (by the tutorial's spot when it points there), the first
    // unseated profile into each seat 0..players-1 (or the profiles with these ids, in seat order),
    // play, the board card; the match's roster ids.
    std::vector<int> seatFromMenu(int players, int boardNumber, const std::vector<int>& profiles = {});
    // From the podium's standings: the next button back to a new main menu.
    bool leavePodium();
    // Drags a list at height y until a button of one of its cards is inside the window.
    void bringIntoView(const engine::Node* button, float y);
    // Types a name into a text box: by touch and keyboard, text-input events into the box it taps;
    // by pad, on the on-screen letters, closed with OK.
    void typeInto(engine::TextBox* box, const std::string& text);
    // From the main menu: the saved match on offer (shown on entry, else by the multi-player
    // button) continued; false when none was offered or the board did not come.
    bool continueFromMenu();
    // Types text into the focused text box, one text-input event per character.
    void type(const std::string& text);

    // Single-player mode from the running main menu's button: chooses minigame index,
    // then the difficulty, plays to win or to lose, continues on the result dialog and checks the
    // board reported the right result and left. True when the run went as expected.
    bool playSinglePlayer(int index, int difficulty, bool win);

    // Plays the running match by taps (dice, difficulties, minigames won or lost at random, bonus
    // and result dialogs, the turn button) until the podium shows or maxTurns dice dialogs passed.
    MatchReport playMatch(int maxTurns = 400);

    // Plays the running minigame from the end of its intro to its end, to win or to lose, with the
    // game's own computer player as a stand-in (Memory's final game: every pair when win, else none).
    // False when the game has no computer player or did not end.
    bool playMinigame(MinigameScene* game, bool win);
    // Gets a minigame past its intro: GO on the how-to-play box when it shows, then the countdown.
    bool passIntro(MinigameScene* game);

private:
    // The first dialog of a type that is open, not sliding away.
    template <typename T> T* openDialog() const {
        for (T* dialog : h_.findAll<T>()) {
            if (!dialog->isFocusSkipped()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // True while the game is the running scene and still being played.
    bool running(const MinigameScene* game) const;
    // Tells the screen hook, if any, which screen is showing.
    void screen(const std::string& name) {
        if (screenHook_) {
            screenHook_(name);
        }
    }
    // One look at the board and one tap (or a short wait) in a match; false when the bot is stuck.
    bool matchStep(GameScene* board, MatchReport& report);
    // True while the match's current player is a computer: its turn plays itself, no tap is wanted.
    static bool computersTurn(const GameScene* board);
    // Reseeds the bot's own generator when the match stands somewhere new (decideByPosition).
    void followPosition(const GameScene* board);
    // A fair coin from the bot's own seeded generator.
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(random_) == 1; }

    kqtest::Harness& h_;
    std::vector<std::string> problems_;
    std::vector<std::string> errorLines_;
    std::mt19937 random_;
    std::function<void(const std::string&)> screenHook_;
    const engine::Node* lastComputerDice_ = nullptr; // the computer's dice dialog counted last
    Input input_ = Input::Touch;
    std::function<void(GameScene*)> lookHook_;
    bool byPosition_ = false;
    uint64_t position_ = 0;
};

} // namespace kqbot
