#pragma once
// The one match kept between runs: its document (written and read by the board) under a settings
// key of its own, rewritten whole after every step of the match. A match counted at the podium loses
// its document in the same transaction as the counts, so no crash can count a match twice or leave
// a finished one to resume. A document the board cannot continue is moved aside, never deleted.
#include <string>
#include <string_view>
#include <vector>

namespace SavedMatch {

// The saved document, or "" when no match is saved.
std::string document();
// True while a match is saved.
bool exists();
// Replaces the saved document in one transaction; false when the store could not keep it (the
// previous document then stays).
bool store(std::string_view document);
// Forgets the saved match (the players chose a new one); false when the store could not.
bool drop();
// Moves the saved document under the aside key, with one log line saying why; profiles and every
// other key are untouched. False when the store could not.
bool setAside(std::string_view reason);
// The last document moved aside, or "".
std::string documentSetAside();

// Counts a finished match: one more game for each listed profile (profiles that no longer exist
// are skipped), one more win for the winner, and the saved match removed, all in one transaction.
// The in-memory users change only when it is stored; false when it was not.
bool countFinished(const std::vector<int>& userIds, int winnerId);

} // namespace SavedMatch
