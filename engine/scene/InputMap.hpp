#pragma once
#include "engine/base/Types.hpp"

#include <string>

namespace engine {

// Turns keys and pad buttons into focus moves, presses, the back and menu keys and camera pans.
//
// Keyboard: the arrows move the focus, Tab and Shift+Tab step through it, Enter and Space press;
// with Shift or Ctrl held the arrows pan the camera instead. Escape stays the back key (delivered
// on release by the Director). While a text box is typing, the keys that type stay with it.
// Pad (SDL's game controllers, plugged in or out at any time): the d-pad and the left stick move the
// focus, A presses, B is the back key, Start the menu key, the right stick pans the camera.
class InputMap {
public:
    // Looks at one SDL event (passed as a pointer to SDL_Event); true when it was used here.
    static bool handle(const void* sdlEvent);
    // Once a frame: repeats a held stick's move.
    static void update(float dt);
    // Where the player pans the camera now, each axis -1..1 (y up): right stick or Shift+arrows.
    static Vec2 cameraPan();
    // The key code of the key at a place of the keyboard's letter rows (row 0 the top letter row,
    // column 0 its first key), as the player's layout names it; 0 outside the rows.
    static int letterKey(int row, int column);
    // How a key is written on the player's keyboard ("Q", "A", ...).
    static std::string keyName(int keyCode);
    // Closes the pads and forgets held keys (shutdown, tests).
    static void reset();
};

} // namespace engine
