#pragma once
// The sections of the benchmark program, run in this order by its main. Each prints its figures
// beside their baselines and returns false when its pictures differ from the baseline's.

namespace kqbench {

// 3,000 atlas quads and 50 labels against hand-written SDL calls.
bool runFrameBench();
// One row per drawing path (plain, tinted, translucent, rotated, scaled, clipped, opaque).
bool runSlowPathTable();
// Real game screens against a replay of their own captured frame; label cache, heap allocations per
// frame, logic-only frame.
bool runScreenBench();
// Process start to the first drawn splash frame, and main-menu creation, against decoding alone.
bool runStartupBench(const char* self);
// The start-up baseline run in a child process: decodes the splash's files and draws one frame.
int runStartupBaselineChild();
// A four-player bot match in headless mode, in a child process: CPU seconds and peak resident
// memory, beside an idle engine run for as many frames.
bool runMatchBench(const char* self);
// The match section's child: args are "match", "match-undrawn" or "idle", the frame count for
// "idle", and the file
// the figures are written to.
int runMatchChild(int argc, char** argv);

// The game at rest in a real window (its own Xvfb): processor share on three screens with both
// renderers, and the peak memory of a windowed run to the board.
bool runRestBench(const char* self);
// The rest section's child: args are the screen ("menu", "dice", "intro", "idle"), the renderer and
// the file the figures are written to.
int runRestChild(int argc, char** argv);
// Saving one step of a match beside a flush of one key; resuming a match from the menu to its first
// drawn frame beside a new board of the same map.
bool runSavedMatchBench();

} // namespace kqbench
