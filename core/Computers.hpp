#pragma once
// The three computer players that fill empty seats, one per strength. A computer is a stored user
// like any other (it keeps games and wins and takes a seat by its id) whose character is one of the
// computer characters 141 (easy), 142 (medium) and 143 (hard). The mark therefore lives in the
// five-field line every store already reads, old lines load unchanged, and the player editor, which
// offers only the characters 101 to 132, can never turn a person into a computer.
#include <array>

namespace computers {

// How well a computer plays: 1 easy, 2 medium, 3 hard (the numbers of the difficulty items).
enum class Strength { Easy = 1, Medium = 2, Hard = 3 };

struct Profile {
    Strength strength;
    int character;       // catalog item of its character (portrait, token, localized name)
    const char* nameKey; // its name in the language files
    const char* name;    // the English name, also written into its stored line
};

inline constexpr int kFirstCharacter = 141;
inline constexpr std::array<Profile, 3> kProfiles = {{
    {Strength::Easy, 141, "0131", "PIP"},
    {Strength::Medium, 142, "0132", "ZORB"},
    {Strength::Hard, 143, "0133", "VOLTA"},
}};

// The computer profile of a character id, or nullptr for a person's character.
constexpr const Profile* profileOfCharacter(int character) {
    for (const Profile& p : kProfiles) {
        if (p.character == character) {
            return &p;
        }
    }
    return nullptr;
}

// The strength number 1..3 as text keys and numbers use it.
constexpr int level(Strength s) {
    return static_cast<int>(s);
}

} // namespace computers
