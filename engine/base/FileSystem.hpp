#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Asset look-up through ordered search paths, whole-file reads and atomic whole-file writes.
class FileSystem {
public:
    // Replaces the search paths (tried in order; absolute names bypass them).
    static void setSearchPaths(std::vector<std::string> paths);
    // Appends one search path.
    static void addSearchPath(const std::string& path);
    // The current search paths, in order.
    static const std::vector<std::string>& searchPaths();
    // Absolute path of the first existing match for a name, or "" when there is none.
    static std::string fullPath(std::string_view name);
    // True when fullPath finds the name.
    static bool exists(std::string_view name);
    // Whole contents of a file found through the search paths, or nothing when it cannot be read.
    static std::optional<std::string> readFile(std::string_view name);
    // Writes a file atomically (temporary file, fsync, rename, fsync of the folder); false on failure,
    // in which case the previous file is untouched.
    static bool writeFileAtomic(const std::string& absolutePath, std::string_view data);
    // Sets the writable directory (the data directory); created on first use.
    static void setWritableDir(const std::string& path);
    // The writable directory with a trailing '/', created if missing; "" when it cannot be created.
    static std::string writableDir();
    // The default data directory: $XDG_DATA_HOME/kinquest, else ~/.local/share/kinquest.
    static std::string defaultDataDir();
};

} // namespace engine
