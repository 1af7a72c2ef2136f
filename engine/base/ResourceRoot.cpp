/*
 * Picks the resource folder by testing for a marker file, first in the folder an environment
 * variable names, then in two folders placed relative to the executable. locate runs the whole
 * search, and logs an error whenever it returns an empty string.
 */
#include "engine/base/ResourceRoot.hpp"

#include "engine/base/Log.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool holdsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error code overload, a missing or unreadable folder counts as no match and does not
    // throw.
    return std::filesystem::is_regular_file(folder / ResourceRoot::kMarkerFile, ec);
}

} // namespace

std::vector<std::string> ResourceRoot::candidatesBeside(const std::string& executablePath) {
    const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
    // For /opt/game/bin/run this gives /opt/game/share/kinquest and /opt/game/resources. The ".."
    // is removed in the text alone, without looking at the disk.
    return {(bin / ".." / "share" / "kinquest").lexically_normal().string(),
            (bin / ".." / "resources").lexically_normal().string()};
}

std::string ResourceRoot::executablePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string ResourceRoot::locate() {
    if (const char* chosen = std::getenv(kEnvironmentVariable); chosen && *chosen) {
        if (holdsResources(chosen)) {
            return chosen;
        }
        logError("%s=%s holds no resources (no %s in it)", kEnvironmentVariable, chosen, kMarkerFile);
        // A variable that is set is final: the folders beside the executable are not tried, so a
        // mistyped path shows up as an error.
        return {};
    }
    const std::vector<std::string> candidates = candidatesBeside(executablePath());
    for (const std::string& folder : candidates) {
        if (holdsResources(folder)) {
            return folder;
        }
    }
    std::string tried;
    for (const std::string& folder : candidates) {
        tried += (tried.empty() ? "" : ", ") + folder;
    }
    logError("cannot find the game's resources (looked in %s); set %s to their folder", tried.c_str(),
             kEnvironmentVariable);
    return {};
}

} // namespace engine
