/*
 * Counts distinct missing assets by kind. A set of kind and name pairs decides whether a report is
 * new, and only a new one raises the counter and logs a warning, so the set and the counters must
 * be cleared together.
 */
#include "engine/base/Diagnostics.hpp"

#include "engine/base/Log.hpp"

#include <array>
#include <set>
#include <utility>

namespace engine {
namespace {

constexpr int kKinds = 5;

std::set<std::pair<int, std::string>>& seen() {
    static std::set<std::pair<int, std::string>> names;
    return names;
}

std::array<int, kKinds>& counts() {
    static std::array<int, kKinds> values{};
    return values;
}

} // namespace

void Diagnostics::noteMissing(MissingKind kind, const std::string& name) {
    // Must keep the order of MissingKind, whose value indexes both this table and the counters.
    static const char* const labels[kKinds] = {"picture", "sound", "font", "text", "map"};
    const int k = static_cast<int>(kind);
    if (seen().emplace(k, name).second) {
        ++counts()[k];
        logWarning("missing %s: %s", labels[k], name.c_str());
    }
}

int Diagnostics::missingCount(MissingKind kind) {
    return counts()[static_cast<int>(kind)];
}

void Diagnostics::reset() {
    seen().clear();
    counts().fill(0);
}

} // namespace engine
