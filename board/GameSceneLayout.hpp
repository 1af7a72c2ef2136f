#pragma once
// Drawing order and timings the board scene's parts share.
namespace board_layout {

constexpr int kTokenZ = 3;         // tokens on the map start here and stack upwards
constexpr int kMenuZ = 2;          // the close button's menu
constexpr int kDialogZ = 7;        // the dialogs of a turn
constexpr float kSlideTime = 0.5f; // scenes pushed over the board slide in this long

} // namespace board_layout
