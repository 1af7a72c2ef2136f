/*
 * Decides whether a stored match can go on, by parsing its document and then holding the result
 * against the current profiles and the board's map. Both kinds of failure, parsing and fit, end in
 * one text: when it is empty the parsed state is handed over, otherwise the save is set aside with
 * that text. The finish is worked out from the map's tiles, so a map whose length changed no
 * longer matches.
 */
#include "board/SavedMatchCheck.hpp"

#include "board/MatchDocument.hpp"
#include "core/SavedMatch.hpp"
#include "core/Utils.hpp"
#include "engine/services/TmxMap.hpp"

namespace {

// The path tables hold indices 0..49: the highest number the board reads is 48.
constexpr int kHighestNumber = 48;
constexpr int kNumberGidBase = 128;

// What keeps a sound document from being continued now, or "".
std::string whatNoLongerFits(const MatchState& state) {
    if (state.players.size() < 2) {
        return "it holds no match of two or more players";
    }
    Utils* utils = Utils::sharedUtils();
    for (const MatchPlayer& player : state.players) {
        if (!utils->getUser(player.itemId)) {
            return "the profile " + std::to_string(player.itemId) + " of seat " +
                   std::to_string(player.seat) + " no longer exists";
        }
    }
    // 0 is caught before the comparison, so an unreadable map is not reported as one that ends at
    // 0.
    const int finish = finishOfMap(boardMapFile(state.board));
    if (finish == 0) {
        return "the map of board " + std::to_string(state.board) + " is missing or damaged";
    }
    if (finish != state.lastTile) {
        return "the map of board " + std::to_string(state.board) + " now ends at " + std::to_string(finish) +
               ", the match was played to " + std::to_string(state.lastTile);
    }
    return {};
}

} // namespace

std::string boardMapFile(int board) {
    return "board" + std::to_string(board) + ".tmx";
}

int finishOfMap(const std::string& mapFile) {
    const std::optional<engine::TmxMap> map = engine::loadTmx(mapFile);
    if (!map) {
        return 0;
    }
    const engine::TmxLayer* numbers = map->layer("Numbers");
    int highest = 0;
    for (const uint32_t raw : numbers ? numbers->gids : std::vector<uint32_t>{}) {
        // The flag bits go first, or a flipped tile would give a wrong number. Gid 131 gives 3; an
        // empty cell, gid 0, gives -128 and cannot beat the starting 0.
        const int number = static_cast<int>(raw & ~engine::kTmxGidFlagsMask) - kNumberGidBase;
        // Gid 176 gives 48 and counts, 177 gives 49 and is passed over, so the finish is at most
        // 49.
        if (number > highest && number <= kHighestNumber) {
            highest = number;
        }
    }
    // The finish comes after the highest number, as the board builds its path.
    return highest > 0 ? highest + 1 : 0;
}

SavedMatchCheck checkSavedMatch() {
    SavedMatchCheck check;
    if (!SavedMatch::exists()) {
        return check;
    }
    MatchDocumentRead read = readMatchDocument(SavedMatch::document());
    check.why = read.state ? whatNoLongerFits(*read.state) : read.error;
    if (!check.why.empty()) {
        SavedMatch::setAside(check.why);
        check.verdict = SavedMatchCheck::Verdict::Refused;
        return check;
    }
    check.verdict = SavedMatchCheck::Verdict::Ready;
    check.state = std::move(*read.state);
    return check;
}

std::vector<int> savedMatchProfiles() {
    std::vector<int> ids;
    // Parses without the fit checks and sets nothing aside, so ids of deleted profiles can be in
    // the list.
    if (const MatchDocumentRead read = readMatchDocument(SavedMatch::document()); read.state) {
        for (const MatchPlayer& player : read.state->players) {
            ids.push_back(player.itemId);
        }
    }
    return ids;
}
