// Loaded into the real program (LD_PRELOAD) to end it as a power cut or a kill would, at a chosen
// moment of its first start: the process kills itself when it asks for the N-th time (KQ_KILL_AT_SYNC)
// that the settings store's write-ahead log be made durable. Everything written before stays in the
// file, as after a kill; nothing after it happens.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool isStoreLog(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    const char* end = "settings.db-wal";
    return n >= static_cast<ssize_t>(std::strlen(end)) &&
           std::strcmp(target + n - std::strlen(end), end) == 0;
}

void countSync(int fd) {
    static int syncs = 0;
    const char* limit = std::getenv("KQ_KILL_AT_SYNC");
    if (limit && isStoreLog(fd) && ++syncs == std::atoi(limit)) {
        raise(SIGKILL);
    }
}

template <typename Call> Call next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    countSync(fd);
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    countSync(fd);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}
