/*
 * Plays the game from the first start to the podium the way a person would, by touch, keyboard or
 * pad, and gathers whatever goes wrong as a list of problems. The larger routines (launch, first
 * profile, seating, match, single player) find a scene or dialog, wait on virtual time until it is
 * there, press its buttons through tap and finish a stage with checkHealth. Touch hits a node
 * directly, while keys and pad first walk the focus to it. Failed checks are recorded and do not
 * throw, so callers look at the results and leave early when they cannot go on. The bot's choices
 * come from its own seeded generator, which can be tied to the position of the match.
 */
#include "tests/e2e/Bot.hpp"

#include "board/BonusAlert.hpp"
#include "board/ComputerTurn.hpp"
#include "board/GameBar.hpp"
#include "board/GameScene.hpp"
#include "board/GameoverScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TokenItem.hpp"
#include "board/TurnAlert.hpp"
#include "core/GameLauncher.hpp"
#include "core/Utils.hpp"
#include "engine/base/Diagnostics.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Focus.hpp"
#include "engine/scene/Menu.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/ScrollView.hpp"
#include "engine/text/TextBox.hpp"
#include "menus/BoardScene.hpp"
#include "menus/LogoScene.hpp"
#include "menus/MenuScene.hpp"
#include "menus/MultiplayerScene.hpp"
#include "menus/NameScene.hpp"
#include "menus/ResumeAlert.hpp"
#include "menus/UsersScene.hpp"
#include "minigames/BasketScene.hpp"
#include "minigames/LoadingAnim.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/Minigames.hpp"
#include "minigames/SequenceScene.hpp"
#include "minigames/computer/ComputerMind.hpp"
#include "minigames/computer/ComputerPlayer.hpp"
#include "ui/GameButton.hpp"
#include "ui/GenericAlert.hpp"
#include "ui/LetterGridAlert.hpp"
#include "ui/ScrollItem.hpp"
#include "ui/TutorialAlert.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <typeinfo>

using namespace engine;

namespace kqbot {

namespace {

// The catalog item of the editor's first face.
constexpr int kFirstCharacter = 101;
// A little more than the press debounce, so every tap of the bot is taken.
constexpr double kPressGap = 0.12;
// Slice of virtual time between two looks at the scene while waiting.
constexpr double kSlice = 0.05;
// Virtual seconds the longest minigame can take from the end of its intro (Memory's final game has
// 80 s on the clock; the others end well within it).
constexpr double kLongestMinigame = 90;

// Indexed by the value of MissingKind in checkHealth, so the order must follow that enum, and a
// kind added to it needs a name here.
const char* const kMissingNames[] = {"picture", "sound", "font", "text", "map"};

Director& director() {
    return Director::instance();
}

// Where a node's right edge is on the screen (design units).
float rightEdge(const Node* node) {
    return node->convertToWorldSpace({node->getContentSize().width, 0}).x;
}

} // namespace

// One seed feeds two generators: the engine's, which the game draws from, and the bot's own for
// its choices, so a choice of the bot does not use up a draw of the game. The bot's takes just the
// low 32 bits of the seed.
Bot::Bot(kqtest::Harness& harness, uint64_t seed) : h_(harness), random_(static_cast<uint32_t>(seed)) {
    Random::useSeed(seed);
    // Clears counts left from before, which the first checkHealth would otherwise report as this
    // bot's.
    Diagnostics::reset();
    // The sink holds this, so it must not outlive the bot; the destructor replaces it. Error lines
    // are collected here and turned into problems at the next checkHealth, which knows the name of
    // the step.
    setLogSink([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            errorLines_.emplace_back(message);
        }
    });
}

void Bot::reseed(uint64_t seed) {
    random_.seed(static_cast<uint32_t>(seed));
    Random::useSeed(seed);
}

Bot::~Bot() {
    setLogSink({});
}

// Records and carries on. The condition is handed back so that a caller can test and report in one
// expression.
bool Bot::check(bool ok, const std::string& what) {
    if (!ok) {
        problems_.push_back(what);
    }
    return ok;
}

void Bot::checkHealth(const std::string& step) {
    // Runs up to and including Map, which has to remain the last kind for all of them to be
    // covered.
    for (int kind = 0; kind <= static_cast<int>(MissingKind::Map); ++kind) {
        const int missing = Diagnostics::missingCount(static_cast<MissingKind>(kind));
        check(missing == 0, step + ": " + std::to_string(missing) + " missing " + kMissingNames[kind] +
                                "(s) (see the log for the names)");
    }
    // Counts and error lines are both emptied after reporting, so a step answers for what happened
    // since the previous check and nothing is reported twice.
    Diagnostics::reset();
    for (const std::string& line : errorLines_) {
        problems_.push_back(step + ": error line: " + line);
    }
    errorLines_.clear();
}

void Bot::wait(double seconds) {
    // The animation is stopped while the time passes and started again before one closing step.
    // The two calls belong together; an early return between them would leave the director
    // stopped.
    director().stopAnimation();
    h_.advance(seconds);
    director().startAnimation();
    h_.step();
}

bool Bot::waitUntil(const std::function<bool()>& pred, double timeout, const std::string& what) {
    director().stopAnimation();
    // Asked once before any time passes, so a condition that already holds costs just the closing
    // step. After that it is asked about every 0.05 s, some 40 times for a timeout of 2 s. The
    // predicate may act as well as look: playMinigame taps inside it, and the time those taps take
    // is not counted in waited.
    bool ok = pred();
    for (double waited = 0; !ok && waited < timeout; waited += kSlice) {
        h_.advance(kSlice);
        ok = pred();
    }
    director().startAnimation();
    h_.step();
    return check(ok, "timed out waiting for " + what);
}

void Bot::tap(const Node* node) {
    // The gap comes before the press, so two taps in a row are far enough apart for the debounce
    // whatever the caller did in between.
    wait(kPressGap);
    check(!computersTurn(h_.find<GameScene>()), "the bot tapped during a computer's turn");
    if (input_ == Input::Touch) {
        h_.tap(node);
        return;
    }
    // Nothing is pressed when the focus did not get there, as the press would land on another
    // button. Either the node has gone, which is no problem, or focusOn has already recorded one.
    if (!focusOn(node)) {
        return;
    }
    if (input_ == Input::Keyboard) {
        h_.pressKey(SDLK_RETURN);
    } else {
        h_.pressPadButton(SDL_CONTROLLER_BUTTON_A);
    }
    h_.step();
}

bool Bot::computersTurn(const GameScene* board) {
    // Outside a match there is no board, and a board may have no computer turn object; both count
    // as not the computer's turn.
    return board && board->getComputerTurn() && board->getComputerTurn()->isComputersTurn();
}

void Bot::back() {
    wait(kPressGap);
    if (input_ == Input::Pad) {
        h_.pressPadButton(SDL_CONTROLLER_BUTTON_B);
    } else {
        h_.pressBack();
    }
    h_.step();
}

namespace {

// The candidate the bot means by a node: the node itself, or the first candidate inside it.
const Node* focusTarget(const Node* node, const std::vector<Node*>& candidates) {
    // Walks up from each candidate through its parents, beginning with the candidate itself, so a
    // button matches directly and a whole dialog matches by a button within it. With several
    // inside, the first in focus order wins.
    for (const Node* c : candidates) {
        for (const Node* p = c; p; p = p->getParent()) {
            if (p == node) {
                return c;
            }
        }
    }
    return nullptr;
}

} // namespace

bool Bot::focusOn(const Node* node) {
    const bool keys = input_ == Input::Keyboard;
    auto pressDirection = [&](Focus::Direction d) {
        if (keys) {
            // Indexed by the Direction value, as is the pad's table below: both rely on the order
            // up, down, left, right.
            const int key[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
            h_.pressKey(key[static_cast<int>(d)]);
        } else {
            const int button[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                  SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
            h_.pressPadButton(button[static_cast<int>(d)]);
        }
    };
    // How often the focus rested on each node; a node met for the fourth time means that the
    // arrows are going in circles.
    std::map<const Node*, int> visits;
    // The bound ends a search that cannot succeed, for instance for a node that takes no focus,
    // with a recorded problem instead of an endless loop.
    for (int step = 0; step < 120; ++step) {
        if (!node->isRunning()) {
            return false; // it went (a dialog closed by the game meanwhile): the bot looks again
        }
        // Asked anew on each step, because the candidates change when a dialog opens, closes or
        // finishes sliding in.
        const Node* target = focusTarget(node, Focus::order());
        const Node* at = Focus::current();
        if (target && at == target) {
            return true;
        }
        if (!target || !at || !Focus::isRingVisible()) {
            // Not there yet (a dialog sliding in) or the ring hidden: a key shows it, then look again.
            pressDirection(Focus::Direction::Down);
            // Without a target time has to pass for it to appear; with just the ring hidden the
            // key press is enough.
            if (!target) {
                wait(kSlice);
            }
            continue;
        }
        if (++visits[at] > 3) {
            // The arrows went round in circles: Tab walks every candidate; a pad tries another way.
            if (keys) {
                h_.pressKey(SDLK_TAB);
            } else {
                pressDirection(
                    static_cast<Focus::Direction>(std::uniform_int_distribution<int>(0, 3)(random_)));
            }
            continue;
        }
        // Steers by the centres of the two boxes, with y growing upwards, and tries the longer way
        // first. With dx = 120 and dy = -40 that is right, then down if right did not move the
        // focus.
        const Rect from = at->getWorldBoundingBox(), to = target->getWorldBoundingBox();
        const float dx = to.midX() - from.midX(), dy = to.midY() - from.midY();
        const Focus::Direction horizontal = dx > 0 ? Focus::Direction::Right : Focus::Direction::Left;
        const Focus::Direction vertical = dy > 0 ? Focus::Direction::Up : Focus::Direction::Down;
        const bool upright = std::abs(dy) > std::abs(dx);
        pressDirection(upright ? vertical : horizontal);
        if (Focus::current() == at) {
            pressDirection(upright ? horizontal : vertical);
        }
        // Both arrows left the focus where it was, so Tab moves it on; the pad has no such key and
        // relies on the visit count above.
        if (Focus::current() == at && keys) {
            h_.pressKey(SDLK_TAB);
        }
    }
    // Reached when the steps are used up. The message names both nodes with their places and says
    // whether the goal was a candidate at all, which tells a layout problem from a node that
    // cannot take the focus.
    const Node* at = Focus::current();
    const Rect to = node->getWorldBoundingBox();
    return check(false, std::string("the focus did not reach a ") + typeid(*node).name() + " at (" +
                            std::to_string(to.midX()) + ", " + std::to_string(to.midY()) + "); it rests on " +
                            (at ? std::string(typeid(*at).name()) + " at (" +
                                      std::to_string(at->getWorldBoundingBox().midX()) + ", " +
                                      std::to_string(at->getWorldBoundingBox().midY()) + ")"
                                : std::string("nothing")) +
                            (focusTarget(node, Focus::order()) ? "" : " (not a candidate)"));
}

bool Bot::running(const MinigameScene* game) const {
    // Both halves are needed: a scene on top may still be in its intro or already over, and a game
    // may be covered by another scene. It is asked after the game has left, too, so callers hold a
    // reference to the game.
    return director().getRunningScene() == game->getScene() && game->isPlaying();
}

bool Bot::passIntro(MinigameScene* game) {
    // The slide-in of the scene, then the box (when it shows) waits for GO.
    wait(0.6);
    // An intro without a GO button starts by itself and is just waited for.
    if (LoadingAnim* intro = game->getIntro(); intro && intro->getGoButton()) {
        tap(intro->getGoButton());
    }
    // The countdown plus two seconds of slack.
    return waitUntil([&] { return game->isPlaying(); }, LoadingAnim::kCountdownTime + 2.0,
                     "the end of the intro of minigame " + std::to_string(game->getIndex()));
}

namespace {

// Seconds into play when a game shows its pieces, for the picture of it: the grid games' preview is
// face up from 1.4 s (turned at 1.0 s, 0.4 s a flip) to 2.0 s; Sequence's row is whole after one
// second per card plus the flip; Numbers shows its first card from 1.4 s; the stage games' parade
// and Pimbos are out after a second.
double piecesShowAt(MinigameScene* game) {
    switch (game->getIndex()) {
    case MinigameScene::kInout:
    case MinigameScene::kWhereis:
        return 1.7;
    case MinigameScene::kSequence:
        // Depends on the number of cards: a row of 5 is pictured at 5.6 s.
        return static_cast<SequenceScene*>(game)->getLength() + 0.6;
    case MinigameScene::kNumbers:
        return 1.7;
    case MinigameScene::kWhois:
        return 2.0;
    default:
        return 1.0;
    }
}

} // namespace

bool Bot::playMinigame(MinigameScene* game, bool win) {
    // The game's own computer player, as a stand-in with quick hands told how the game must end. By
    // keyboard or pad its eyes choose and the bot's hands press: each piece it picks is queued, and
    // the bot walks the focus to it and presses it between frames.
    std::deque<RefPtr<Node>> picked;
    ComputerPlayer::Hands hands;
    if (input_ != Input::Touch) {
        // Queued with a reference held, since the game may take a piece off the screen before the
        // bot gets round to pressing it.
        hands = [&picked](Node* piece) { picked.emplace_back(piece); };
    }
    ComputerPlayer* standIn = ComputerPlayer::standIn(
        game, ComputerMind::certain(win, static_cast<uint32_t>(random_())), std::move(hands));
    if (!check(standIn != nullptr, "no computer player for minigame " + std::to_string(game->getIndex()))) {
        return false;
    }
    // Held for the whole call, because the waits below still ask for its taps when the game may
    // have finished.
    RefPtr<ComputerPlayer> keep(standIn);
    wait(piecesShowAt(game));
    screen("play-" + std::to_string(game->getIndex()) + "-" + std::to_string(game->getDifficulty()));
    // The two games pictured a second time, at a moment that depends on play and not on a fixed
    // time.
    if (game->getIndex() == MinigameScene::kBasket) {
        auto* basket = static_cast<BasketScene*>(game);
        // Also true when the game is over, so that a game ending early does not run into the
        // timeout; running is asked again before the picture for that reason. The time allowed
        // grows with the throws: 5 throws at a spread of 10 give 5 * (1 + 4) + 10 = 35 s.
        if (waitUntil([&] { return !running(basket) || basket->getAnswerButton(BasketScene::kBlue); },
                      basket->getThrows() * (basket->getSpread() / 10.0 + 4.0) + 10.0,
                      "the question of Basket") &&
            running(basket)) {
            wait(0.6); // the question's slide-in, before the stand-in answers
            screen("play-3-question");
        }
    } else if (game->getIndex() == MinigameScene::kWhois) {
        // The marks on the picked and the right card, after the first answer.
        if (waitUntil([&] { return !running(game) || standIn->getTaps() > 0; }, kLongestMinigame,
                      "the first answer of Who Is") &&
            running(game)) {
            wait(0.2);
            screen("play-6-answered");
        }
    }
    return waitUntil(
        [&] {
            // Asked before each piece, as one press may end the game and leave the rest of the
            // queue without meaning.
            while (!picked.empty() && running(game)) {
                // The copy keeps the piece alive through its tap after it has left the queue.
                const RefPtr<Node> piece = picked.front();
                picked.pop_front();
                if (piece->isRunning()) {
                    tap(piece.get());
                }
            }
            // Asked after the queue is worked off, so a game finished by these very presses ends
            // the wait at once.
            return !running(game);
        },
        kLongestMinigame, "the end of minigame " + std::to_string(game->getIndex()));
}

bool Bot::playSinglePlayer(int index, int difficulty, bool win) {
    const std::string name = "single player, minigame " + std::to_string(index) + " at " +
                             std::to_string(difficulty) + (win ? ", to win" : ", to lose");
    // Success is judged by the list not having grown, so checks that did not stop the run still
    // make it a failure.
    const size_t problemsBefore = problems_.size();
    MenuScene* main = menu(name);
    if (!main) {
        return false;
    }
    // Remembered so that the end can tell the return to this very scene from any other one.
    Scene* below = main->getScene();
    // Put aside first, or an open bubble would take the press meant for the button.
    dismissBubbles();
    tap(main->getButton(MenuScene::kSinglePlayer));

    auto* choice = waitFor<MinigameAlert>(2.0, name + ": the minigame choice");
    if (!choice) {
        return false;
    }
    auto* board = h_.find<GameScene>();
    check(board && board->getMatch().isTraining(), name + ": the board is in single-player mode");
    wait(0.6);
    screen("single-choice");
    tap(choice->getCard(index)->getCardButton());
    auto* level = waitFor<LevelAlert>(2.0, name + ": the difficulty dialog");
    if (!level) {
        return false;
    }
    check(level->getMinigameIndex() == index, name + ": the difficulty dialog is for the chosen minigame");
    wait(0.6);
    screen("single-level");
    // Difficulties count from 1 and cards from 0, so difficulty 3 is card 2.
    tap(level->getCard(difficulty - 1)->getCardButton());

    auto* game = waitFor<MinigameScene>(3.0, name + ": the minigame");
    if (!game) {
        return false;
    }
    // The game leaves the screen during playMinigame while its state is still being asked for.
    RefPtr<MinigameScene> keep(game);
    check(game->getIndex() == index && game->getDifficulty() == difficulty,
          name + ": the minigame is the chosen one at the chosen difficulty");
    checkHealth(name + " (intro)");
    wait(0.6);
    screen("intro-" + std::to_string(index));
    if (!passIntro(game) || !playMinigame(game, win)) {
        return false;
    }
    checkHealth(name + " (play)");

    auto* result = waitFor<ResultAlert>(3.0, name + ": the result dialog");
    if (!result) {
        return false;
    }
    check(director().getRunningScene() == board->getScene(), name + ": back on the board");
    // The sign carries the outcome and the size the difficulty: a win at 2 reports 2, a loss at 2
    // reports -2.
    check(result->getResult() == (win ? difficulty : -difficulty),
          name + ": reported " + std::to_string(result->getResult()));
    wait(0.6);
    screen(win ? "single-result-won" : "single-result-lost");
    tap(result->getMainButton());
    waitUntil([&] { return director().getRunningScene() == below; }, 3.0,
              name + ": the way back to the menu");
    checkHealth(name);
    return problems_.size() == problemsBefore;
}

bool Bot::launch() {
    if (!check(startGameLauncher(LogoScene::scene).applicationDidFinishLaunching(),
               "the launcher started the game")) {
        return false;
    }
    screen("splash");
    // The result tells just whether the menu came up; missing assets and error lines found by
    // checkHealth go into the problem list without changing it.
    const bool ok = waitFor<MenuScene>(6.0, "the main menu after the splash") != nullptr;
    wait(1.0); // the menu's opening animation
    checkHealth("first start");
    return ok;
}

MenuScene* Bot::menu(const std::string& step) {
    // Null means that there is no menu at all. A menu that exists under another scene is still
    // returned, after a problem has been recorded.
    MenuScene* found = h_.find<MenuScene>();
    check(found && director().getRunningScene() == found->getScene(), step + ": the main menu runs");
    return found;
}

void Bot::dismissBubbles() {
    const Size win = director().getWinSize();
    // Closing one bubble may bring up the next, so this goes on until a look finds none. Four
    // rounds are the limit; a bubble still there afterwards is a problem.
    for (int i = 0; i < 4; ++i) {
        wait(0.9); // a bubble slides in after the menu's entry
        TutorialAlert* bubble = h_.find<TutorialAlert>();
        if (!bubble) {
            return;
        }
        wait(kPressGap);
        if (input_ != Input::Touch) {
            // By keys or pad: the back key closes a bubble as a tap beside its spot does; a bubble
            // without a spot takes the press anywhere.
            if (bubble->getPoint().x < 0) {
                tap(bubble);
            } else {
                back();
            }
        } else {
            // The top middle, over the title, is far from every spot the bubbles light.
            h_.tapAt({win.width / 2, win.height * 0.95f});
        }
        wait(0.9);
    }
    check(h_.find<TutorialAlert>() == nullptr, "the tutorial bubbles go away");
}

void Bot::typeInto(TextBox* box, const std::string& text) {
    // Opens the input first: text events for touch and keyboard, the letter dialog for the pad.
    tap(box);
    if (input_ != Input::Pad) {
        type(text);
        if (input_ == Input::Keyboard) {
            h_.pressKey(SDLK_RETURN); // done typing
        }
        return;
    }
    auto* letters = waitFor<LetterGridAlert>(2.0, "the on-screen letters");
    if (!letters) {
        return;
    }
    wait(0.6); // its slide-in
    screen("editor-letters");
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // Gathers one UTF-8 character: continuation bytes start with the bits 10, so shifted right
        // by 6 they give 2. For é, bytes C3 A9, A9 >> 6 is 2 and n becomes 2, which keeps the
        // letter whole for the key lookup.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) >> 6) == 2) {
            ++n;
        }
        const std::string letter = text.substr(i, n);
        // The space has a key of its own and is not looked up among the letters.
        MenuItemSprite* key = letter == " " ? letters->getSpaceKey() : letters->getKey(letter);
        if (!check(key != nullptr, "no on-screen key for " + letter)) {
            return;
        }
        tap(key);
        i += n;
    }
    // Compared before OK, while the dialog and its preview still exist.
    check(box->getText() == letters->getPreview()->getString(), "the letters show the name typed");
    tap(letters->getOkKey());
    waitUntil([&] { return h_.find<LetterGridAlert>() == nullptr; }, 2.0, "the on-screen letters to close");
}

void Bot::type(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) >> 6) == 2) {
            ++n;
        }
        // Zero-filled, so the bytes copied below are followed by the terminating null that SDL's
        // text field needs. One character per event keeps well within that field's fixed size.
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + i, n);
        SDL_PushEvent(&e);
        // Lets the game take in this character before the next one is sent.
        h_.step();
        i += n;
    }
}

// Goes through the tutorial's own path: welcome bubble, users bubble, users list, add bubble,
// editor. It returns the id of the new profile, or -1 when a stage on the way does not appear.
// character counts the faces from 0.
int Bot::firstStartProfile(const std::string& name, int character) {
    const Size win = director().getWinSize();
    wait(0.9);
    // The welcome bubble has no spot: any tap leads on to the users bubble.
    if (!check(h_.find<TutorialAlert>() != nullptr, "first start: the welcome bubble")) {
        return -1;
    }
    screen("tutorial-welcome");
    wait(kPressGap);
    if (input_ == Input::Touch) {
        h_.tapAt({win.width / 2, win.height / 2});
    } else {
        tap(h_.find<TutorialAlert>());
    }
    wait(0.9);
    // Looked up again, because the tap above closed the bubble that was found before.
    TutorialAlert* bubble = h_.find<TutorialAlert>();
    if (!check(bubble != nullptr, "first start: the users bubble")) {
        return -1;
    }
    screen("tutorial-users");
    tap(bubble->getSpotButton());
    auto* users = waitFor<UsersScene>(2.0, "first start: the users list");
    wait(0.9);
    bubble = h_.find<TutorialAlert>();
    if (!users || !check(bubble != nullptr, "first start: the add button's bubble")) {
        return -1;
    }
    screen("users-tutorial");
    tap(bubble->getSpotButton());
    auto* editor = waitFor<NameScene>(2.0, "first start: the player editor");
    if (!editor) {
        return -1;
    }
    wait(0.9);
    screen("editor");
    typeInto(editor->getTextBox(), name);
    // The big card leads to the choice of faces, so it has to be pressed before a character card.
    tap(editor->getBigCard());
    wait(0.9);
    screen("editor-characters");
    tap(editor->getCharacterCard(character));
    wait(0.6);
    tap(editor->getYesButton());
    waitUntil([&] { return director().getRunningScene() == users->getScene(); }, 2.0,
              "first start: back in the users list after saving");
    wait(0.9);
    screen("users");
    Utils* utils = Utils::sharedUtils();
    // A new profile is appended, so the last user is the one just saved; -1 stands for an empty
    // list and keeps the next check from calling back() on it.
    const int id = utils->users.empty() ? -1 : utils->users.back().id;
    // Faces are stored by catalog number: face 3 is saved as 104.
    check(id >= 0 && utils->users.back().character == kFirstCharacter + character,
          "first start: the new profile is stored with the face chosen");
    tap(users->getBackButton());
    waitUntil(
        [&] {
            // The menu may not be found while the scenes change, hence the test before its scene
            // is asked for.
            return h_.find<MenuScene>() && director().getRunningScene() == h_.find<MenuScene>()->getScene();
        },
        2.0, "first start: back in the menu");
    checkHealth("first start, new profile");
    return id;
}

void Bot::bringIntoView(const Node* button, float y) {
    const float width = director().getWinSize().width;
    for (int drags = 0; drags < 12; ++drags) {
        const Rect box = button->getWorldBoundingBox();
        // A button beyond the right edge pulls the list 250 units to the left, one beyond the left
        // edge pulls it to the right, and one fully in view ends the loop. Twelve drags cover
        // about 3000 units.
        const float shift = box.maxX() > width ? -250.0f : box.minX() < 0 ? 250.0f : 0.0f;
        if (shift == 0) {
            return;
        }
        h_.drag({width / 2, y}, {width / 2 + shift, y});
        // Lets the list come to rest before its place is measured again.
        wait(1.0);
    }
}

std::vector<int> Bot::seatFromMenu(int players, int boardNumber, const std::vector<int>& profiles) {
    // Given profiles decide the number of players and are seated in their order; otherwise players
    // counts, and whoever stands first in the list is taken. The ids come back in seat order, or
    // an empty list when the way to the match broke off.
    if (!profiles.empty()) {
        players = static_cast<int>(profiles.size());
    }
    const std::string name = std::to_string(players) + " players on board " + std::to_string(boardNumber);
    MenuScene* main = menu(name);
    if (!main) {
        return {};
    }
    wait(0.9);
    // The multi-player bubble leads where the button does; other bubbles are put aside.
    if (TutorialAlert* bubble = h_.find<TutorialAlert>();
        bubble && bubble->getPoint() == main->buttonPosition(MenuScene::kMultiPlayer)) {
        screen("tutorial-multi");
        tap(bubble->getSpotButton());
    } else {
        dismissBubbles();
        screen("menu");
        tap(main->getButton(MenuScene::kMultiPlayer));
    }
    auto* seats = waitFor<MultiplayerScene>(2.0, name + ": the seats");
    if (!seats) {
        return {};
    }
    wait(0.9);
    screen("seats-empty");
    for (int seat = 0; seat < players; ++seat) {
        // Seated profiles leave the list, so the first card is always the next one and in view; a
        // profile asked for by id is brought into view by dragging the list.
        ScrollItem* first = nullptr;
        // Gone through again for each seat, since the cards move up when a seated profile leaves
        // the list.
        for (Node* child : seats->getList()->getContainer()->getChildren()) {
            auto* card = dynamic_cast<ScrollItem*>(child);
            if (!card) {
                continue;
            }
            if (!profiles.empty()) {
                // The card carries the profile id as text, so the wanted id is compared as text.
                if (card->getItem().at("shop_item_id") ==
                    std::to_string(profiles[static_cast<size_t>(seat)])) {
                    first = card;
                }
            } else if (!first || card->getPositionX() < first->getPositionX()) {
                // Leftmost by position, not by child order, which need not follow the row.
                first = card;
            }
        }
        if (!check(first != nullptr, name + ": a profile for seat " + std::to_string(seat))) {
            return {};
        }
        // Dragged at the height of the card itself, so that the list receives the drag.
        bringIntoView(first->getSelectButton(), first->getWorldBoundingBox().midY());
        // Two presses seat a player: the card picks the profile, then the seat takes it.
        tap(first->getSelectButton());
        wait(0.3);
        tap(seats->getSeatButton(seat));
        wait(0.3);
    }
    screen("seats-" + std::to_string(players));
    Utils* utils = Utils::sharedUtils();
    // The roster has a fixed number of places, so players must not exceed it. A 0 in it is an
    // empty seat, which the next check looks for.
    std::vector<int> ids(utils->roster.begin(), utils->roster.begin() + players);
    check(std::count(ids.begin(), ids.end(), 0) == 0, name + ": every seat holds a profile");
    tap(seats->getPlayButton());
    auto* boards = waitFor<BoardScene>(2.0, name + ": the board choice");
    if (!boards) {
        return {};
    }
    wait(0.9);
    screen("boards");
    // Cards further right are brought into view by a drag of the list.
    ScrollItem* card = boards->getCard(boardNumber);
    // (By keys or pad the focus moving along the list scrolls it.)
    for (int drags = 0; input_ == Input::Touch && drags < 8 && card &&
                        rightEdge(card->getSelectButton()) > director().getWinSize().width;
         ++drags) {
        const Vec2 middle{director().getWinSize().width / 2, director().getWinSize().height / 2};
        h_.drag(middle, {middle.x - 250, middle.y});
        wait(1.0);
    }
    if (!check(card != nullptr, name + ": the board card")) {
        return {};
    }
    tap(card->getSelectButton());
    GameScene* board = waitFor<GameScene>(2.0, name + ": the match");
    wait(0.6);
    check(board && board->getMatch().numPlayers() == players && utils->chosenBoard == boardNumber,
          name + ": the match runs with the players seated on the board chosen");
    checkHealth(name + ", set up");
    return ids;
}

bool Bot::leavePodium() {
    auto* podium = h_.find<GameoverScene>();
    if (!check(podium != nullptr, "the podium to leave")) {
        return false;
    }
    tap(podium->getNextButton());
    const bool ok = waitFor<MenuScene>(3.0, "the main menu after the podium") != nullptr;
    wait(0.9);
    checkHealth("after the podium");
    return ok && menu("after the podium") != nullptr;
}

// Looks at the game again and again and takes one action per look. The podium comes first as the
// end, then a minigame, which has to be finished before the board can go on, and last the board
// itself through matchStep.
MatchReport Bot::playMatch(int maxTurns) {
    MatchReport report;
    // Two limits: a turn counts when GO is pressed, so a match may still finish within turn
    // maxTurns and is given up once another begins; the number of looks stops a match in which no
    // turn starts any more.
    for (int looks = 0; looks < 200 * maxTurns && report.turns <= maxTurns; ++looks) {
        if (auto* podium = h_.find<GameoverScene>()) {
            report.finished = true;
            report.winnerId = podium->getWinnerId();
            wait(2.0);
            screen("podium");
            // The winner was read before these long waits; they serve the two pictures.
            wait(8.0); // the celebration, then the standings
            screen("podium-standings");
            checkHealth("the podium");
            return report;
        }
        if (auto* game = h_.find<MinigameScene>()) {
            RefPtr<MinigameScene> keep(game);
            if (GameScene* below = game->getBoard()) {
                // Done before the coin is tossed, so with choices tied to the position the same
                // position also gives the same win or loss.
                followPosition(below);
                if (lookHook_) {
                    lookHook_(below);
                }
            }
            ++report.minigames;
            if (computersTurn(game->getBoard())) {
                // The computer plays its own game on screen; the bot only watches it end.
                ++report.computerMinigames;
                wait(2.0);
                screen("computer-play-" + std::to_string(game->getIndex()));
                // Allows for the countdown as well, because the bot does not pass the intro of
                // this game itself.
                waitUntil([&] { return director().getRunningScene() != game->getScene(); },
                          LoadingAnim::kCountdownTime + kLongestMinigame,
                          "the computer's minigame " + std::to_string(game->getIndex()) + " to end");
                checkHealth("the computer's minigame " + std::to_string(game->getIndex()));
                continue;
            }
            const bool win = coin();
            if (!(passIntro(game) && playMinigame(game, win))) {
                // The report goes back unfinished; the reason is already among the problems.
                return report;
            }
            waitUntil([&] { return director().getRunningScene() != game->getScene(); }, 3.0,
                      "minigame " + std::to_string(game->getIndex()) + " to leave");
            checkHealth("minigame " + std::to_string(game->getIndex()));
            continue;
        }
        GameScene* board = h_.find<GameScene>();
        if (!board) {
            // Between two scenes there may be neither board nor game, so a little time passes
            // before the next look.
            wait(kSlice);
            continue;
        }
        followPosition(board);
        if (lookHook_) {
            lookHook_(board);
        }
        if (!matchStep(board, report)) {
            check(false, "the match is stuck in round " + std::to_string(board->getMatch().round()));
            return report;
        }
    }
    check(false, "the match did not end within " + std::to_string(maxTurns) + " turns");
    return report;
}

// Reseeds the bot's generator from the position of the match, so the same position leads to the
// same choices no matter how it was reached, for example after the match was resumed.
void Bot::followPosition(const GameScene* board) {
    if (!byPosition_) {
        return;
    }
    // FNV-1a over what decides the rest of the match.
    const MatchState& s = board->getMatch().state();
    uint64_t hash = 1469598103934665603ull;
    // Cast to 32 bits before mixing, so a negative value such as -1 enters as 4294967295 and does
    // not flip the upper half of the hash by sign extension. The order of the values counts: the
    // same numbers in other fields give another hash.
    const auto mix = [&hash](int value) { hash = (hash ^ static_cast<uint32_t>(value)) * 1099511628211ull; };
    for (const int value :
         {s.round, s.currentPlayer, static_cast<int>(s.phase), s.face, s.minigame, s.difficulty}) {
        mix(value);
    }
    for (const MatchPlayer& p : s.players) {
        for (const int value : {p.tile, p.modifier, p.bonus, p.finalScore}) {
            mix(value);
        }
    }
    // An unchanged position leaves the generator alone; reseeding at every look would repeat the
    // same first draw over and over.
    if (hash != position_) {
        position_ = hash;
        // Folds the upper half into the lower, as the generator takes 32 bits.
        random_.seed(static_cast<uint32_t>(hash ^ (hash >> 32)));
    }
}

bool Bot::continueFromMenu() {
    MenuScene* main = menu("continuing the saved match");
    if (!main) {
        return false;
    }
    wait(0.9);
    auto* offer = h_.find<ResumeAlert>();
    if (!offer) {
        // A tutorial bubble took the entry's place: the multi-player button offers the match too.
        dismissBubbles();
        tap(main->getButton(MenuScene::kMultiPlayer));
        offer = waitFor<ResumeAlert>(2.0, "the saved match on offer");
    }
    if (!offer) {
        return false;
    }
    wait(0.3);
    screen("saved-match");
    tap(offer->getMainButton());
    const bool ok = waitFor<GameScene>(3.0, "the resumed match") != nullptr;
    wait(0.6);
    checkHealth("the resumed match");
    return ok;
}

// Does the one thing the board asks for now and returns true, also when it just waited. False
// means that the match cannot go on, which happens when a tile names a minigame that does not
// exist.
bool Bot::matchStep(GameScene* board, MatchReport& report) {
    if (computersTurn(board)) {
        // A computer's turn runs by itself to the next turn: the bot looks, never taps.
        if (board->turnAlert && board->turnAlert != lastComputerDice_) {
            // Remembering the dialog counts the turn once, though the bot looks about every 0.1 s
            // while the same one stays up.
            lastComputerDice_ = board->turnAlert;
            ++report.computerTurns;
            wait(0.6);
            screen("computer-dice");
        }
        wait(0.1);
        return true;
    }
    if (auto* result = openDialog<ResultAlert>()) {
        wait(0.6); // its slide-in
        screen("match-result");
        tap(result->getMainButton());
        wait(0.6);
        return true;
    }
    if (auto* bonus = openDialog<BonusAlert>()) {
        report.tileKinds.insert(bonus->getKind());
        wait(0.6);
        screen("match-bonus-" + std::to_string(bonus->getKind()));
        // The main button is not shown for every kind of bonus; the close button takes its place
        // then. The casts give both branches one type.
        tap(bonus->getMainButton()->isVisible() ? static_cast<Node*>(bonus->getMainButton())
                                                : static_cast<Node*>(bonus->getCloseButton()));
        wait(0.6);
        return true;
    }
    if (auto* choice = openDialog<MinigameAlert>()) {
        report.tileKinds.insert(GameScene::kJolly);
        wait(0.6);
        screen("match-jolly");
        // Gathered first so that the pick falls evenly on the minigames that have a scene. The
        // range of the pick includes both ends, hence size() - 1, which needs at least one entry
        // in the list.
        std::vector<int> playable;
        for (int i = 0; i < MinigameAlert::kMinigames; ++i) {
            if (Minigames::exists(i)) {
                playable.push_back(i);
            }
        }
        wait(0.6);
        const auto pick = std::uniform_int_distribution<size_t>(0, playable.size() - 1)(random_);
        tap(choice->getCard(playable[pick])->getCardButton());
        wait(0.6);
        return true;
    }
    if (auto* level = openDialog<LevelAlert>()) {
        report.tileKinds.insert(level->getMinigameIndex());
        if (!check(Minigames::exists(level->getMinigameIndex()),
                   "a tile opened minigame " + std::to_string(level->getMinigameIndex()) +
                       ", which has no scene: the match cannot go on")) {
            return false;
        }
        wait(0.6);
        screen("match-level");
        // One of the three difficulty cards, 0 to 2.
        tap(level->getCard(std::uniform_int_distribution<int>(0, 2)(random_))->getCardButton());
        wait(0.6);
        return true;
    }
    if (auto* dice = openDialog<TurnAlert>()) {
        // Held because the dialog may close during the taps while its values are still read. It
        // also keeps a new dialog from getting the same address, which the comparison after GO
        // relies on.
        RefPtr<TurnAlert> keep(dice);
        // A throw of 0 means not thrown yet. With the dice already showing they are rolling, and
        // this tap stops them; before that the GO button is handled below.
        if (dice->getThrow() == 0 && dice->getDiceLayer()->isVisible()) {
            screen("match-dice-rolling");
            tap(dice->getTapArea());
            const int offered = dice->getShortcut();
            wait(0.2);
            // A negative number means no shortcut was on offer. Whether it opened is read from the
            // match after a short wait, once the throw has taken effect.
            if (offered >= 0 && board->getMatch().shortcuts().at(static_cast<size_t>(offered)).open) {
                report.shortcutOpened = true;
            }
            return true;
        }
        if (dice->getThrow() == 0 && dice->getMainButton() && dice->getMainButton()->isVisible()) {
            // The turn is counted here because GO is pressed once per turn, while the dice and the
            // dialogs after it take several looks.
            ++report.turns;
            // Stays true once set, whatever later turns say.
            report.finalRound = report.finalRound || board->getMatch().finalRound() >= 0;
            wait(0.6);
            screen(board->getMatch().finalRound() >= 0 ? "match-final-go" : "match-dice");
            tap(dice->getMainButton());
            waitUntil(
                [&] {
                    // GO can lead on in three ways: the dice appear, the dialog gives way to
                    // another or to none, or a minigame starts directly.
                    return dice->getDiceLayer()->isVisible() || openDialog<TurnAlert>() != dice ||
                           h_.find<MinigameScene>() != nullptr;
                },
                3.0, "the dice or the final game after GO");
            return true;
        }
        // The dice have been thrown, or neither they nor the button can be pressed yet, so the
        // dialog is given time.
        wait(kSlice);
        return true;
    }
    if (auto* message = openDialog<GenericAlert>(); message && message->getMainButton()->isVisible()) {
        // A message over the board (a player crossed the finish line): its OK. A tap on the turn
        // button would close it too, but keys and the pad cannot reach past an open dialog.
        wait(0.6);
        screen("match-message");
        tap(message->getMainButton());
        wait(0.6);
        return true;
    }
    // Comes after the dialogs, since an open one has to be answered before the turn can be ended.
    if (board->gameBar && board->gameBar->getTurnButton()->isVisible()) {
        screen("match-turn-end");
        tap(board->gameBar->getTurnButton());
        wait(0.6);
        return true;
    }
    // The token walks, or a dialog is on its way.
    wait(0.1);
    return true;
}

} // namespace kqbot
