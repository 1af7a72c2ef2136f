// The benchmark program: every section in turn, or only those named on the command line (frame,
// slowpath, screens, startup, match, rest, saved). With --startup-baseline or --match-child it is one
// of the child processes that the start-up and match sections spawn and time.
#include "bench/Sections.hpp"

#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <set>
#include <string>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--startup-baseline") == 0) {
        return kqbench::runStartupBaselineChild();
    }
    if (argc > 2 && std::strcmp(argv[1], "--match-child") == 0) {
        return kqbench::runMatchChild(argc - 2, argv + 2);
    }
    if (argc > 2 && std::strcmp(argv[1], "--rest-child") == 0) {
        return kqbench::runRestChild(argc - 2, argv + 2);
    }
    const char* self = argv[0];
    benchmark::Initialize(&argc, argv);
    const std::set<std::string> chosen(argv + 1, argv + argc);
    const std::pair<const char*, std::function<bool()>> sections[] = {
        {"frame", kqbench::runFrameBench},
        {"slowpath", kqbench::runSlowPathTable},
        {"screens", kqbench::runScreenBench},
        {"startup", [self] { return kqbench::runStartupBench(self); }},
        {"match", [self] { return kqbench::runMatchBench(self); }},
        {"rest", [self] { return kqbench::runRestBench(self); }},
        {"saved", kqbench::runSavedMatchBench},
    };
    bool same = true;
    for (const auto& [name, run] : sections) {
        if (chosen.empty() || chosen.count(name)) {
            same = run() && same;
        }
    }
    return same ? 0 : 1;
}
