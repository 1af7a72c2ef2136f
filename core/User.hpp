#pragma once
// A player profile and its one-line stored form "id|name|character|games|wins|".
#include <optional>
#include <string>
#include <string_view>

// The longest name the player editor lets a player type, in characters (code points).
inline constexpr int kMaxUserNameLength = 16;

struct User {
    int id = 0;        // unique among stored users; also the number in its settings key
    std::string name;  // as typed; never holds "|"
    int character = 0; // catalog id of the chosen character (100 = not chosen yet)
    int games = 0;     // matches played to the end
    int wins = 0;      // matches won
};

// The stored line of a user: the five fields in order, each followed by "|".
std::string formatUserLine(const User& user);

// Reads a stored line: nothing when it has fewer than five fields; fields after the fifth are
// ignored; a number field reads its leading decimal digits (with an optional sign), else 0.
std::optional<User> parseUserLine(std::string_view line);

// A name as it may be stored: every "|" becomes "/" so it cannot split the line.
std::string storableUserName(std::string_view name);

// The name cut to its first kMaxUserNameLength characters (a UTF-8 sequence is never split).
std::string userNameWithinLimit(std::string_view name);
