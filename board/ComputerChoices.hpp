#pragma once
// The choices a computer makes in its turn, by rules that fit its strength. The difficulty of a
// minigame: an easy computer mostly takes EASY; a medium one MEDIUM, reaching for HARD when it is
// behind; a hard one MEDIUM while it leads or keeps up and HARD when it is behind (a win there moves
// it furthest). JOLLY: any of the nine minigames, all being equal to a computer. Pure rules: the
// caller gives the standings and a number from the computer's own random stream.
#include "core/Computers.hpp"

namespace computer_choices {

// Behind means at least this share of the path behind the best of the others.
inline constexpr double kBehindShare = 0.1;

// True when a player at progress own is behind the best of the others (at best) on a path of
// lastTile tiles.
bool isBehind(int own, int best, int lastTile);

// The difficulty 1..3 a computer picks, from a number roll in [0, 1).
int difficulty(computers::Strength strength, bool behind, double roll);

// The minigame index 0..8 a computer picks on a JOLLY tile, from a number roll in [0, 1).
int minigame(double roll);

} // namespace computer_choices
