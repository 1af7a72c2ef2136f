/*
 * Answers time queries from the system clocks or from a pair of stored counters, chosen by one
 * flag on every call. useVirtual sets both counters, advance moves them by the same amount, and
 * the two readers return them while the flag is set.
 */
#include "engine/base/Clock.hpp"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

struct State {
    bool isVirtual = false;
    double virtualEpoch = 0.0;
    double virtualMonotonic = 0.0;
};

State& state() {
    static State s;
    return s;
}

double realEpoch() {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(us) / 1e6;
}

} // namespace

double Clock::epochSeconds() {
    // Rounded to whole microseconds so the virtual clock has the same resolution as the real one.
    return state().isVirtual ? std::round(state().virtualEpoch * 1e6) / 1e6 : realEpoch();
}

double Clock::monotonicSeconds() {
    if (state().isVirtual) {
        return state().virtualMonotonic;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::useVirtual(double startEpochSeconds) {
    state().isVirtual = true;
    // Zero or a negative start falls back to the real time cut to a whole second: at 1000.75 the
    // virtual clock starts at 1000.0.
    state().virtualEpoch = startEpochSeconds > 0.0 ? startEpochSeconds : std::floor(realEpoch());
    // Restarts from zero on each call, so monotonic readings from before and after a switch cannot
    // be compared.
    state().virtualMonotonic = 0.0;
}

void Clock::useReal() {
    state().isVirtual = false;
}

bool Clock::isVirtual() {
    return state().isVirtual;
}

void Clock::advance(double seconds) {
    if (state().isVirtual) {
        state().virtualEpoch += seconds;
        state().virtualMonotonic += seconds;
    }
}

} // namespace engine
