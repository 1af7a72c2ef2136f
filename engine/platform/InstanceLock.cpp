/*
 * Holds a folder's lock through an open file descriptor: acquire keeps the descriptor on success,
 * and the destructor closes it.
 */
#include "engine/platform/InstanceLock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock; the file stays, empty, for the next start
    }
}

InstanceLock::Result InstanceLock::acquire(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno. Only EWOULDBLOCK means that the lock is held
        // elsewhere.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldByAnother : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

} // namespace engine
