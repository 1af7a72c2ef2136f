/*
 * Decides whether plain data is a state that a match can continue from, and translates phases to
 * and from their saved names. checkMatchState goes from the board to the path, the shortcuts, the
 * players and the turn, and returns the first problem as a sentence. The order matters, because
 * later checks use values that earlier ones have bounded. Match::restore takes over a state only
 * when that sentence is empty.
 */
#include "board/model/MatchState.hpp"

#include "board/model/BoardShortcuts.hpp"
#include "board/model/BuildingKind.hpp"

#include <array>
#include <utility>

namespace {

constexpr int kMaxPlayers = 5;
// The per-tile tables of a board hold 50 entries.
constexpr int kMaxLastTile = 49;
// A modifier is a minigame result: -3..3.
constexpr int kMaxModifier = 3;
// No move is longer than the longest path, whichever way it goes.
constexpr int kLongestMove = kMaxLastTile + 1;

// Lookups go by value, so the order of rows is free, but a new phase needs a row and a larger
// count, or turnPhaseName returns an empty string for it. Changing a text makes matches saved
// under the old one unreadable.
constexpr std::array<std::pair<TurnPhase, const char*>, 13> kPhaseNames = {{
    {TurnPhase::BeforeFirstTurn, "beforeFirstTurn"},
    {TurnPhase::AwaitingThrow, "awaitingThrow"},
    {TurnPhase::Thrown, "thrown"},
    {TurnPhase::Moving, "moving"},
    {TurnPhase::ChoosingMinigame, "choosingMinigame"},
    {TurnPhase::ChoosingDifficulty, "choosingDifficulty"},
    {TurnPhase::InMinigame, "inMinigame"},
    {TurnPhase::ShowingResult, "showingResult"},
    {TurnPhase::ShowingBonus, "showingBonus"},
    {TurnPhase::TurnEnded, "turnEnded"},
    {TurnPhase::AwaitingFinalGame, "awaitingFinalGame"},
    {TurnPhase::InFinalGame, "inFinalGame"},
    {TurnPhase::Over, "over"},
}};

bool within(int value, int low, int high) {
    return value >= low && value <= high;
}

std::string checkPlayers(const MatchState& s) {
    const int n = static_cast<int>(s.players.size());
    if (!within(n, 1, kMaxPlayers)) {
        return "a match has 1 to 5 players, not " + std::to_string(n);
    }
    // Indexed by seat number 1..5, so entry 0 stays unused.
    std::array<bool, kMaxPlayers + 1> seated{};
    for (int i = 0; i < n; ++i) {
        const MatchPlayer& p = s.players[static_cast<size_t>(i)];
        const std::string who = "player " + std::to_string(i);
        if (p.itemId < 0) {
            return who + " has no catalog item";
        }
        // The range is tested first, so a seat outside 1..5 never reaches the array index.
        if (!within(p.seat, 1, kMaxPlayers) || seated[static_cast<size_t>(p.seat)]) {
            return who + " sits on seat " + std::to_string(p.seat) + ", which is not a free seat 1..5";
        }
        seated[static_cast<size_t>(p.seat)] = true;
        // lastTile itself is allowed: a finished player stands there.
        if (!within(p.tile, 0, s.lastTile)) {
            return who + " stands on tile " + std::to_string(p.tile) + ", off the path";
        }
        if (!within(p.modifier, -kMaxModifier, kMaxModifier)) {
            return who + " has a modifier of " + std::to_string(p.modifier) + ", beyond any result";
        }
        if (p.bonus != 0 && !building::isHeldBonus(p.bonus)) {
            return who + " holds " + std::to_string(p.bonus) + ", which is no bonus";
        }
        if (p.finalScore < 0) {
            return who + " has a negative final score";
        }
    }
    return {};
}

std::string checkTurn(const MatchState& s) {
    const int n = static_cast<int>(s.players.size());
    if (!within(s.currentPlayer, -1, n - 1)) {
        return "the current player " + std::to_string(s.currentPlayer) + " is not a player";
    }
    // Both sides must agree: player -1 in any later phase is refused, and so is player 0 before
    // the first turn.
    if ((s.currentPlayer < 0) != (s.phase == TurnPhase::BeforeFirstTurn)) {
        return "only a match before its first turn has no current player";
    }
    if (s.round < 1) {
        return "the round is " + std::to_string(s.round) + ", not 1 or more";
    }
    // Zero is refused because startTurn would take it for a final round while isFinalRound would
    // not.
    if (s.finalRound != -1 && !within(s.finalRound, 1, s.round)) {
        return "the final round " + std::to_string(s.finalRound) + " does not fit round " +
               std::to_string(s.round);
    }
    // Only the upper limit is checked, as endTurn keeps counting down below zero.
    if (s.hintsLeft > 2 * n) {
        return "more turn-end hints are left than a match starts with";
    }
    if (!within(s.face, 0, 6)) {
        return "the dice shows " + std::to_string(s.face);
    }
    if (!within(s.moveFrom, 0, s.lastTile) || !within(s.moveSteps, -kLongestMove, kLongestMove)) {
        return "the planned move does not fit the path";
    }
    // Minigame -1 and difficulty 0 mean that nothing is chosen yet; difficulty 4 belongs to the
    // final game.
    if (!within(s.minigame, -1, building::kMinigames - 1) || !within(s.difficulty, 0, 4)) {
        return "the minigame " + std::to_string(s.minigame) + " at difficulty " +
               std::to_string(s.difficulty) + " does not exist";
    }
    if (!MatchRandom::isValidState(s.random)) {
        return "the random stream is all zeros";
    }
    return {};
}

} // namespace

std::string checkMatchState(const MatchState& s) {
    if (!within(s.board, 0, 5)) {
        return "board " + std::to_string(s.board) + " does not exist";
    }
    if (!within(s.lastTile, 0, kMaxLastTile)) {
        return "the finish at " + std::to_string(s.lastTile) + " is outside the path tables";
    }
    // Gives each index 0..lastTile a building entry. The limit on lastTile above comes first, so
    // the + 1 cannot overflow.
    if (static_cast<int>(s.buildings.size()) != s.lastTile + 1) {
        return "the path has " + std::to_string(s.buildings.size()) + " buildings for " +
               std::to_string(s.lastTile + 1) + " tiles";
    }
    for (const int kind : s.buildings) {
        if (!building::isKnown(kind)) {
            return "a tile holds building " + std::to_string(kind) + ", which does not exist";
        }
    }
    // Board 0 has no rows in the table, so a training state must have no shortcuts.
    const std::vector<BoardShortcut> table = shortcutsOfBoard(s.board);
    if (s.shortcuts.size() != table.size()) {
        return "board " + std::to_string(s.board) + " has " + std::to_string(table.size()) +
               " shortcuts, not " + std::to_string(s.shortcuts.size());
    }
    for (size_t i = 0; i < table.size(); ++i) {
        // Compared by position, since shortcuts are opened by index. The open flag is left out
        // because it changes during play.
        if (s.shortcuts[i].from != table[i].from || s.shortcuts[i].to != table[i].to) {
            return "shortcut " + std::to_string(i) + " is not one of board " + std::to_string(s.board);
        }
    }
    // Runs before checkTurn, which can then count on having at least one player for its index
    // range.
    if (std::string error = checkPlayers(s); !error.empty()) {
        return error;
    }
    return checkTurn(s);
}

const char* turnPhaseName(TurnPhase phase) {
    for (const auto& [p, name] : kPhaseNames) {
        if (p == phase) {
            return name;
        }
    }
    return "";
}

// An unknown name leaves phase as the caller set it.
bool turnPhaseFromName(const std::string& name, TurnPhase& phase) {
    for (const auto& [p, text] : kPhaseNames) {
        if (name == text) {
            phase = p;
            return true;
        }
    }
    return false;
}
