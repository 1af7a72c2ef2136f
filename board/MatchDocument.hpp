#pragma once
// The saved form of a match: MatchState as a JSON document with a version number. Reading refuses a
// damaged, cut or newer document, or one that describes no possible match, with a sentence saying
// why; it never hands back half a match.
#include "board/model/MatchState.hpp"

#include <optional>
#include <string>
#include <string_view>

// The version this game writes, and the newest it reads.
constexpr int kMatchDocumentVersion = 1;

// The document of a match state.
std::string writeMatchDocument(const MatchState& state);

struct MatchDocumentRead {
    std::optional<MatchState> state; // the match, when the document was sound
    std::string error;               // why not, otherwise
};
MatchDocumentRead readMatchDocument(std::string_view text);
