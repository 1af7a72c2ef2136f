/*
 * Times an engine function against a baseline, reduces the samples to a median and a spread, and
 * prints them as a ratio with an optional target. The samples travel in a Pair, in seconds, and
 * become milliseconds only when printed. Timing and pixel comparison both go through the
 * Director's current renderer, while the process figures come from the operating system.
 */
#include "bench/Measure.hpp"

#include "engine/drawing/Renderer.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace kqbench {

// Works on its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values, v[2] of four.
double median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The distance between the quartiles as a share of the median: for 40 samples, (v[30] - v[10]) /
// v[20].
double spread(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    const double mid = v[v.size() / 2];
    return mid > 0.0 ? (v[v.size() * 3 / 4] - v[v.size() / 4]) / mid : 0.0;
}

double secondsPerCall(const std::function<void()>& fn, int calls) {
    engine::Renderer* renderer = engine::Director::instance().getRenderer();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        fn();
    }
    // SDL queues drawing commands, so they are flushed before the clock is read; otherwise part of
    // the work would fall outside the measured time.
    if (renderer) {
        SDL_RenderFlush(renderer->sdlRenderer());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

// Each round times one batch of either side in turn, so a slow spell of the machine weighs on
// both. With 40 rounds and batches of 5, each side gets 40 samples from 200 calls.
Pair interleave(const std::string& name, const std::function<void()>& ours,
                const std::function<void()>& baseline, int rounds, int batch) {
    Pair pair;
    benchmark::RegisterBenchmark(name.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         pair.ours.push_back(secondsPerCall(ours, batch));
                                         pair.baseline.push_back(secondsPerCall(baseline, batch));
                                     }
                                 })
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
    // A reporter per run: the library's default one does not survive a second run.
    benchmark::ConsoleReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The registered lambda refers to this call's locals, so it must be gone before they are, and
    // a later call must not run it again.
    benchmark::ClearRegisteredBenchmarks();
    return pair;
}

bool printRatio(const std::string& name, const Pair& pair, double targetRatio) {
    const double ours = median(pair.ours), base = median(pair.baseline);
    const double ratio = base > 0.0 ? ours / base : 0.0;
    // A target of zero or less means there is none: the result is true and no verdict is printed.
    // With a target of 1.25, 5 ms against 4 ms is just met.
    const bool met = targetRatio <= 0.0 || ratio <= targetRatio;
    std::printf("%-40s engine %9.3f ms (±%3.0f%%)  baseline %9.3f ms (±%3.0f%%)  ratio %6.3f", name.c_str(),
                ours * 1e3, spread(pair.ours) * 100, base * 1e3, spread(pair.baseline) * 100, ratio);
    if (targetRatio > 0.0) {
        std::printf("  (target <= %.2f: %s)", targetRatio, met ? "met" : "MISSED");
    }
    std::printf("\n");
    return met;
}

// Each picture is read back before the other function draws over it. A pixel counts once however
// many channels differ, and -1 means a picture could not be read.
long differingPixels(const std::function<void()>& a, const std::function<void()>& b) {
    engine::Renderer* renderer = engine::Director::instance().getRenderer();
    a();
    SDL_Surface* first = renderer->readPixels();
    b();
    SDL_Surface* second = renderer->readPixels();
    long diff = 0;
    if (!first || !second) {
        diff = -1;
    } else {
        const int n = first->w * first->h;
        for (int i = 0; i < n; ++i) {
            diff += static_cast<const uint32_t*>(first->pixels)[i] !=
                    static_cast<const uint32_t*>(second->pixels)[i];
        }
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return diff;
}

// CPU time of all threads together, not elapsed time; the difference of two readings gives the
// cost of what ran between them.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six characters of the prefix; strtol passes over the blanks and stops at
            // the unit, so "VmHWM: 51200 kB" gives 51200.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

bool printTarget(const std::string& what, bool met) {
    std::printf("  %-60s %s\n", what.c_str(), met ? "met" : "MISSED");
    return met;
}

} // namespace kqbench
