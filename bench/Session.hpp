#pragma once
// A game session for the benchmark sections that measure real game screens: a fresh headless
// engine with its own data directory, a fixed seed, a new Utils and the menu atlases.
#include <functional>

namespace kqbench {

// Starts the session, runs fn, tears everything down again and returns fn's answer (false when the
// engine did not start). loadAtlases false leaves the menu atlases for fn to load.
bool inSession(const std::function<bool()>& fn, bool loadAtlases = true);

} // namespace kqbench
