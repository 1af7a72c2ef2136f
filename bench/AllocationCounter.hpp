#pragma once
// Counts heap allocations made anywhere in the benchmark program: the program replaces the global
// operator new and delete with counting ones that forward to malloc and free.

#include <cstdint>

namespace kqbench {

// Number of operator new calls (all forms) since the program started.
uint64_t allocationCount();

} // namespace kqbench
