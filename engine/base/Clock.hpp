#pragma once

namespace engine {

// The one clock of the game. Real time in the program; in headless mode (and in tests) a virtual
// clock that only moves when the loop advances it, so timings are exact and repeatable.
class Clock {
public:
    // Seconds since 1970-01-01 00:00 UTC, microsecond resolution (virtual when virtual mode is on).
    static double epochSeconds();
    // Monotonic seconds for frame timing; equals the virtual time in virtual mode.
    static double monotonicSeconds();
    // Switches to the virtual clock, starting at the given epoch time (0 = the current real time).
    static void useVirtual(double startEpochSeconds = 0.0);
    // Switches back to the real clock.
    static void useReal();
    // True while the virtual clock is in use.
    static bool isVirtual();
    // Moves the virtual clock forward; ignored on the real clock.
    static void advance(double seconds);
};

} // namespace engine
