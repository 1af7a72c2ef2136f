/*
 * Converts profiles to and from their stored line and makes names fit for it. Formatting does not
 * escape the name, so a name must pass through storableUserName first, or its bars would shift the
 * fields that follow when the line is parsed.
 */
#include "core/User.hpp"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Leading decimal digits of a field (after blanks and an optional sign), clamped to 32 bits; 0 when
// there are none.
int readNumber(std::string_view field) {
    const std::string text(field);
    // strtoll saturates on overflow, so even a number too long for 64 bits reaches the clamps
    // below with the right sign.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

std::string formatUserLine(const User& user) {
    return std::to_string(user.id) + "|" + user.name + "|" + std::to_string(user.character) + "|" +
           std::to_string(user.games) + "|" + std::to_string(user.wins) + "|";
}

std::optional<User> parseUserLine(std::string_view line) {
    std::vector<std::string_view> fields;
    // The bar ending the line leaves nothing behind it, so "7|Ana|100|3|1|" gives five fields, not
    // six; without that last bar the rest of the line is the fifth field.
    while (!line.empty()) {
        const size_t bar = line.find('|');
        fields.push_back(line.substr(0, bar));
        if (bar == std::string_view::npos) {
            break;
        }
        line.remove_prefix(bar + 1);
    }
    if (fields.size() < 5) {
        return std::nullopt;
    }
    User user;
    user.id = readNumber(fields[0]);
    user.name = std::string(fields[1]);
    user.character = readNumber(fields[2]);
    user.games = readNumber(fields[3]);
    user.wins = readNumber(fields[4]);
    return user;
}

std::string storableUserName(std::string_view name) {
    std::string stored(name);
    for (char& c : stored) {
        if (c == '|') {
            c = '/';
        }
    }
    return stored;
}

std::string userNameWithinLimit(std::string_view name) {
    int characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // A character starts at every byte that does not continue a UTF-8 sequence.
        if ((static_cast<unsigned char>(name[i]) & 0xc0) != 0x80 && characters++ == kMaxUserNameLength) {
            // Reached at the start of the 17th character, so the cut falls between sequences; a
            // name of exactly 16 is returned whole.
            return std::string(name.substr(0, i));
        }
    }
    return std::string(name);
}
