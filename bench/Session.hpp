#pragma once
// A game session for the benchmark sections that measure real game screens: a fresh headless
// engine with its own data directory, a fixed seed, a new Utils and the menu atlases.
#include <functional>

class GameScene;

namespace kqbench {

// Starts the session, runs fn, tears everything down again and returns fn's answer (false when the
// engine did not start). loadAtlases false leaves the menu atlases for fn to load. The off-screen
// frame is width × height pixels.
bool inSession(const std::function<bool()>& fn, bool loadAtlases = true, int width = 960, int height = 640);

// Seats five new players and starts a match on MARS (board 1), in place of the running scene if
// there is one; returns the board once its first frame has run.
GameScene* startBoard();

} // namespace kqbench
