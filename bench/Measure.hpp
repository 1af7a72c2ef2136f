#pragma once
// Measuring helpers shared by the benchmark sections: interleaved rounds of ours against a baseline,
// medians and spreads, pixel comparison of two ways of drawing a frame, and the printed ratio.
#include <functional>
#include <string>
#include <vector>

namespace kqbench {

// Median of a set of samples (seconds); 0 when empty.
double median(std::vector<double> samples);
// Interquartile range relative to the median; 0 when empty.
double spread(std::vector<double> samples);

// Seconds per call of fn, averaged over a batch of calls, with the renderer's queued work flushed.
double secondsPerCall(const std::function<void()>& fn, int calls);

// Samples of ours and of its baseline, taken in alternating rounds.
struct Pair {
    std::vector<double> ours, baseline;
};

// Runs `rounds` Google Benchmark iterations named `name`; each takes one batch of ours then one
// batch of the baseline, `batch` calls each.
Pair interleave(const std::string& name, const std::function<void()>& ours,
                const std::function<void()>& baseline, int rounds = 30, int batch = 5);

// Prints "name: engine X (spread) baseline Y (spread) ratio R" with an optional target ratio
// (<= 0: none); returns true when the target is met or there is none.
bool printRatio(const std::string& name, const Pair& pair, double targetRatio);

// Pixels of the frame buffer that differ after drawing with a and with b.
long differingPixels(const std::function<void()>& a, const std::function<void()>& b);

// Processor seconds this process has used, all its threads together.
double processCpuSeconds();
// Peak resident memory of this process so far (VmHWM), in KiB; 0 when it cannot be read.
long peakResidentKiB();

// Prints a pass/fail line for a target and returns whether it holds.
bool printTarget(const std::string& what, bool met);

} // namespace kqbench
