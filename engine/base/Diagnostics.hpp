#pragma once
#include <string>

namespace engine {

enum class MissingKind { Picture, Sound, Font, Text, Map };

// Counts assets that were asked for and not found; each name is logged the first time only.
class Diagnostics {
public:
    // Records one missing asset; logs a warning line the first time this kind and name are seen.
    static void noteMissing(MissingKind kind, const std::string& name);
    // How many distinct names of this kind were missing since the last reset.
    static int missingCount(MissingKind kind);
    // Forgets every count and name (tests, between scenarios).
    static void reset();
};

} // namespace engine
