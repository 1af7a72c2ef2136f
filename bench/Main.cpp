// The benchmark program: every section in turn. With --startup-baseline it is the minimal SDL
// program that the start-up section times as its baseline.
#include "bench/Sections.hpp"

#include <benchmark/benchmark.h>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--startup-baseline") == 0) {
        return kqbench::runStartupBaselineChild();
    }
    benchmark::Initialize(&argc, argv);
    bool same = kqbench::runFrameBench();
    same = kqbench::runSlowPathTable() && same;
    same = kqbench::runScreenBench() && same;
    same = kqbench::runStartupBench(argv[0]) && same;
    return same ? 0 : 1;
}
