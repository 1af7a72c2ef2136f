#pragma once
// One game per data folder: the first start holds a lock on the file "kinquest.lock" in the folder
// for as long as it runs, and a later start on the same folder finds it held. The lock is the
// system's (flock), so it goes with the process however that ends: a start after a crash or a kill
// is never refused by a lock left behind.
#include <string>

namespace engine {

class InstanceLock {
public:
    enum class Result { Held, HeldByAnother, Unavailable };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of this folder: Held, HeldByAnother when another running game holds it, or
    // Unavailable when the lock file cannot be made or locked (the folder is not writable; the
    // store then says what that means).
    Result acquire(const std::string& folder);

    static constexpr const char* kFileName = "kinquest.lock";

private:
    int fd_ = -1;
};

} // namespace engine
