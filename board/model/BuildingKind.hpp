#pragma once
// What a path tile holds. Minigame tiles carry the minigame's index; the rest are the finish and the
// four bonus tiles. The numbers are the ones the tile maps and the catalog use.
namespace building {

constexpr int kNone = -1;
constexpr int kMinigames = 9; // kinds 0..8 are minigame indices
constexpr int kFinish = 17;
constexpr int kJolly = 18;    // choose the minigame
constexpr int kShield = 19;   // the next lost minigame costs nothing
constexpr int kTv = 20;       // skip the next turn
constexpr int kLollipop = 21; // double the next throw

constexpr bool isMinigame(int kind) {
    return kind >= 0 && kind < kMinigames;
}
// A kind a player can hold: SHIELD, TV or LOLLIPOP.
constexpr bool isHeldBonus(int kind) {
    return kind == kShield || kind == kTv || kind == kLollipop;
}
// Any kind a tile may show: a minigame, the finish, a bonus, or none.
constexpr bool isKnown(int kind) {
    return kind == kNone || isMinigame(kind) || kind == kFinish || (kind >= kJolly && kind <= kLollipop);
}

} // namespace building
