#pragma once
// The sections of the benchmark program, run in this order by its main. Each prints its figures
// beside their baselines and returns false when its pictures differ from the baseline's.

namespace kqbench {

// 3,000 atlas quads and 50 labels against hand-written SDL calls.
bool runFrameBench();
// One row per drawing path (plain, tinted, translucent, rotated, scaled, clipped, opaque).
bool runSlowPathTable();
// Real game screens against a replay of their own captured frame; label cache; logic-only frame.
bool runScreenBench();
// Process start to the first drawn splash frame, and main-menu creation, against decoding alone.
bool runStartupBench(const char* self);
// The start-up baseline run in a child process: decodes the splash's files and draws one frame.
int runStartupBaselineChild();

} // namespace kqbench
