#pragma once
// A file layer for SQLite that fails the Nth write, sync or truncate (counted together), to show
// what the settings store does when the disk misbehaves or fills up.

namespace kqtest {

class FaultyVfs {
public:
    enum class Failure { IoError, DiskFull };
    // Registers the layer as SQLite's default (once) and disarms it.
    static void install();
    // From now on, the nth write, sync or truncate fails in this way (n counts from 1).
    static void arm(int n, Failure failure);
    static void disarm();
    // True once the armed failure has happened.
    static bool fired();
};

} // namespace kqtest
