/*
 * Plays a computer's turn on the board from a per-frame update. Each frame update asks mayAct,
 * disables the menus of the open dialogs, and compares stepKey with the last key: a new key
 * restarts the clock, an unchanged one adds the frame time and calls act. act picks the step from
 * the match's phase and calls the dialog or the board directly once the wait is long enough.
 * Random choices come from streamOfPosition, which derives them from the match state and keeps no
 * generator here.
 */
#include "board/ComputerTurn.hpp"

#include "board/BonusAlert.hpp"
#include "board/ComputerChoices.hpp"
#include "board/GameScene.hpp"
#include "board/LevelAlert.hpp"
#include "board/MinigameAlert.hpp"
#include "board/PauseAlert.hpp"
#include "board/ResultAlert.hpp"
#include "board/TurnAlert.hpp"
#include "core/Utils.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Menu.hpp"
#include "minigames/MinigameScene.hpp"
#include "minigames/computer/ComputerPlayer.hpp"
#include "ui/GenericAlert.hpp"

#include <algorithm>
#include <typeinfo>
#include <vector>

using namespace engine;

namespace {

// The name of a dialog slot's content for the step key.
std::string keyOf(const char* what, const Node* dialog) {
    // The address makes a dialog that replaces another of its kind count as a new step, and the
    // word in front tells the slots apart. An empty slot adds nothing to the key.
    return dialog ? std::string(what) + std::to_string(reinterpret_cast<uintptr_t>(dialog)) : std::string();
}

} // namespace

ComputerTurn* ComputerTurn::create(GameScene* board) {
    auto* turn = autoreleased(new ComputerTurn(board));
    turn->scheduleUpdate();
    return turn;
}

// Builds a fresh generator on each call and leaves the match's own random state untouched.
// seed_seq works with 32-bit values, so each 64-bit word is split, low half first:
// 0x0000000100000002 gives 2, then 1.
std::mt19937 ComputerTurn::streamOfPosition() const {
    const MatchState state = board_->getMatch().state();
    std::vector<uint32_t> words;
    for (const uint64_t word : state.random) {
        words.push_back(static_cast<uint32_t>(word));
        words.push_back(static_cast<uint32_t>(word >> 32));
    }
    for (const int value : {state.round, state.currentPlayer, static_cast<int>(state.phase)}) {
        words.push_back(static_cast<uint32_t>(value));
    }
    std::seed_seq seeds(words.begin(), words.end());
    return std::mt19937(seeds);
}

// The first draw of a new stream, so repeated calls return the same number until the random state,
// round, player or phase changes. The minigame and difficulty choices of one turn differ in phase
// and so are seeded differently.
double ComputerTurn::roll() const {
    std::mt19937 stream = streamOfPosition();
    return std::uniform_real_distribution<double>(0.0, 1.0)(stream);
}

int ComputerTurn::strengthOf(int playerIndex) const {
    const Match& match = board_->getMatch();
    return match.isPlayer(playerIndex)
               ? Utils::sharedUtils()->computerStrength(match.player(playerIndex).itemId)
               : 0;
}

bool ComputerTurn::isComputersTurn() const {
    return strengthOf(board_->getMatch().currentPlayer()) > 0;
}

// Does nothing for a person's turn or without a game. The mind's seed is the first output of the
// position's stream, and a catalog item without a title gives an empty name.
void ComputerTurn::takeOver(MinigameScene* game) {
    const Match& match = board_->getMatch();
    const int strength = strengthOf(match.currentPlayer());
    if (!game || strength == 0) {
        return;
    }
    const ItemRecord item = Utils::sharedUtils()->getItem(match.player(match.currentPlayer()).itemId);
    const auto title = item.find("shop_item_title");
    ComputerPlayer::takeOver(game,
                             ComputerMind(static_cast<computers::Strength>(strength), game->getDifficulty(),
                                          static_cast<uint32_t>(streamOfPosition()())),
                             title == item.end() ? std::string() : title->second);
}

// Looks for the pause dialog among the board's direct children only, so it has to be added
// straight to the board to stop the computer.
bool ComputerTurn::mayAct() const {
    if (!isComputersTurn() || Director::instance().getRunningScene() != board_->getScene()) {
        return false;
    }
    const std::vector<Node*>& children = board_->getChildren();
    return std::none_of(children.begin(), children.end(),
                        [](Node* child) { return dynamic_cast<PauseAlert*>(child) != nullptr; });
}

std::string ComputerTurn::stepKey() const {
    const Match& match = board_->getMatch();
    std::string key = std::to_string(static_cast<int>(match.phase())) + "/" +
                      std::to_string(match.currentPlayer()) + "/" + std::to_string(match.round());
    // The "r" makes the rolling dice a step of its own, so kRollTime is counted from when the dice
    // layer shows and not from when the dialog opened.
    if (board_->turnAlert) {
        key += keyOf("dice", board_->turnAlert) + (board_->turnAlert->getDiceLayer()->isVisible() ? "r" : "");
    }
    key += keyOf("level", board_->levelAlert) + keyOf("jolly", board_->minigameAlert) +
           keyOf("bonus", board_->bonusAlert) + keyOf("result", board_->resultAlert);
    return key;
}

void ComputerTurn::update(float dt) {
    // Returning before the clock is touched keeps step_ and waited_, so a wait cut off by the
    // pause dialog goes on where it stopped.
    if (!mayAct()) {
        return;
    }
    // Every frame: a dialog enables its buttons again when it has slid in.
    for (Node* dialog :
         std::initializer_list<Node*>{board_->turnAlert, board_->levelAlert, board_->minigameAlert,
                                      board_->bonusAlert, board_->resultAlert}) {
        if (dialog) {
            handsOff(dialog);
        }
    }
    const std::string key = stepKey();
    // The frame that brings a new step only resets the clock; its dt belongs to the step before
    // and is not counted.
    if (key != step_) {
        step_ = key;
        waited_ = 0;
        return;
    }
    waited_ += dt;
    act();
}

// Does not reset waited_, so a step that is due is taken again on each frame until the key changes
// or the computer may no longer act.
void ComputerTurn::act() {
    Match& match = board_->getMatch();
    Utils* utils = Utils::sharedUtils();
    const int current = match.currentPlayer();
    switch (match.phase()) {
    case TurnPhase::AwaitingThrow:
    case TurnPhase::AwaitingFinalGame:
        if (TurnAlert* dice = board_->turnAlert) {
            // With kGoDelay 1.0 and kRollTime 1.2, the dice stops about 2.2 seconds after the
            // dialog appears.
            if (!dice->getDiceLayer()->isVisible() && waited_ >= kGoDelay) {
                dice->startRolling();
                dice->getStopHint()->setVisible(false);
            } else if (dice->getDiceLayer()->isVisible() && waited_ >= kRollTime) {
                dice->stopRolling();
            }
        }
        break;
    case TurnPhase::ChoosingMinigame:
        if (MinigameAlert* choice = board_->minigameAlert; choice && waited_ >= kChoiceDelay) {
            choice->minigamePressed(computer_choices::minigame(roll()));
        }
        break;
    case TurnPhase::ChoosingDifficulty:
        if (LevelAlert* level = board_->levelAlert; level && waited_ >= kChoiceDelay) {
            // The best of the others only; a leading computer gets a negative gap and is not
            // behind. On a path with lastTile 40 the limit is 4 tiles: at progress 10 it is behind
            // when best is 14, but not when it is 13.
            int best = 0;
            for (int i = 0; i < match.numPlayers(); ++i) {
                best = i == current ? best : std::max(best, match.progress(i));
            }
            const bool behind = computer_choices::isBehind(match.progress(current), best, match.lastTile());
            level->levelPressed(computer_choices::difficulty(
                static_cast<computers::Strength>(strengthOf(current)), behind, roll()));
        }
        break;
    case TurnPhase::ShowingBonus:
        if (BonusAlert* bonus = board_->bonusAlert; bonus && waited_ >= kShowDelay) {
            // Needs no reset of lastPressTime: BonusAlert ends the turn before the debounce is
            // asked, and only once however often this is called.
            bonus->continuePressed();
        }
        break;
    case TurnPhase::ShowingResult:
        if (ResultAlert* result = board_->resultAlert; result && waited_ >= kShowDelay) {
            utils->lastPressTime = 0; // no press of the people's stands in the way
            result->continuePressed(1);
        }
        break;
    case TurnPhase::TurnEnded:
        if (waited_ >= kTurnEndDelay) {
            // A message left open on the board (the finish line's) goes with the turn.
            for (Node* child : std::vector<Node*>(board_->getChildren())) {
                // The exact type check leaves dialogs derived from GenericAlert alone, which the
                // cast by itself would also match. The loop runs over a copy of the children, so
                // closing a message cannot upset it.
                if (auto* alert = dynamic_cast<GenericAlert*>(child);
                    alert && typeid(*alert) == typeid(GenericAlert)) {
                    alert->closeAlert(0);
                }
            }
            // Cleared after the loop, so neither a person's tap nor the closing above counts as a
            // recent press when nextTurn runs.
            utils->lastPressTime = 0;
            board_->nextTurn();
        }
        break;
    default: // moving, in a minigame, over: the board's own actions carry on
        break;
    }
}

// Walks the whole tree under the dialog, since menus can sit at any depth. The computer is not
// held up by this, because act calls the dialogs' methods and does not go through their menus.
void ComputerTurn::handsOff(Node* dialog) {
    if (auto* menu = dynamic_cast<Menu*>(dialog)) {
        menu->setEnabled(false);
    }
    for (Node* child : dialog->getChildren()) {
        handsOff(child);
    }
    if (auto* dice = dynamic_cast<TurnAlert*>(dialog)) {
        dice->getButtonMenu()->setVisible(false); // no "GO!" for anyone to wait for
    }
}
