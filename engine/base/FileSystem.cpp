/*
 * Finds files by trying a name against an ordered list of folders, reads them whole, and replaces
 * files through a temporary sibling. The folder list and the writable folder share one static
 * state and are stored with a trailing slash, so a name can be appended directly. Both exists and
 * readFile resolve names through fullPath, while writeFileAtomic uses its path as given.
 */
#include "engine/base/FileSystem.hpp"

#include "engine/base/Log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

struct State {
    std::vector<std::string> paths;
    std::string writable;
};

State& state() {
    static State s;
    return s;
}

std::string withSlash(std::string path) {
    // An empty path stays empty, since a slash added to it would name the root folder.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder of the
    // wanted name does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than offered: if 4 of 10 are taken, the next pass offers the
        // remaining 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

void FileSystem::setSearchPaths(std::vector<std::string> paths) {
    for (auto& p : paths) {
        p = withSlash(std::move(p));
    }
    state().paths = std::move(paths);
}

void FileSystem::addSearchPath(const std::string& path) {
    state().paths.push_back(withSlash(path));
}

const std::vector<std::string>& FileSystem::searchPaths() {
    return state().paths;
}

std::string FileSystem::fullPath(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        std::string path(name);
        return isRegularFile(path) ? path : std::string();
    }
    for (const auto& dir : state().paths) {
        std::string path = dir + std::string(name);
        if (isRegularFile(path)) {
            return path;
        }
    }
    return {};
}

bool FileSystem::exists(std::string_view name) {
    return !fullPath(name).empty();
}

std::optional<std::string> FileSystem::readFile(std::string_view name) {
    const std::string path = fullPath(name);
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so trying again loses nothing.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

bool FileSystem::writeFileAtomic(const std::string& absolutePath, std::string_view data) {
    // Kept in the target's own folder because rename cannot move a file across file systems.
    const std::string temp = absolutePath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarning("cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // close may overwrite errno, so the reason for a failed write is saved first for the message
    // below.
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), absolutePath.c_str()) != 0) {
        // If the write succeeded, it was the rename that failed and errno is still its own;
        // otherwise the saved value applies.
        logWarning("cannot write %s: %s", absolutePath.c_str(), std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    const std::string dir = std::filesystem::path(absolutePath).parent_path().string();
    // A bare file name has an empty parent path, which stands for the current folder.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void FileSystem::setWritableDir(const std::string& path) {
    state().writable = withSlash(path);
}

std::string FileSystem::writableDir() {
    // The default is worked out on first use and then kept, so later changes to the environment
    // have no effect until setWritableDir stores an empty path.
    if (state().writable.empty()) {
        state().writable = withSlash(defaultDataDir());
    }
    std::error_code ec;
    // An existing folder is not an error here. Running this on every call also restores a folder
    // that was deleted in the meantime.
    std::filesystem::create_directories(state().writable, ec);
    if (ec) {
        logError("cannot create the data directory %s: %s", state().writable.c_str(), ec.message().c_str());
        return {};
    }
    return state().writable;
}

std::string FileSystem::defaultDataDir() {
    // A relative value is ignored and the choice moves on to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::string(xdg) + "/kinquest";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/kinquest";
    }
    return "./kinquest-data";
}

} // namespace engine
