#include "tests/engine/FaultyVfs.hpp"

#include <cstring>
#include <sqlite3.h>

namespace kqtest {
namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    int failAt = 0; // 0 = disarmed
    int count = 0;
    bool fired = false;
    FaultyVfs::Failure failure = FaultyVfs::Failure::IoError;
};

State& state() {
    static State s;
    return s;
}

struct File {
    sqlite3_file base;
    sqlite3_file* real; // lives right after this struct
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// True when this operation is the one that must fail.
bool failNow() {
    auto& s = state();
    if (s.failAt == 0 || s.fired) {
        return false;
    }
    if (++s.count == s.failAt) {
        s.fired = true;
        return true;
    }
    return false;
}

int failure(int ioCode) {
    return state().failure == FaultyVfs::Failure::DiskFull ? SQLITE_FULL : ioCode;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return failNow() ? failure(SQLITE_IOERR_WRITE) : real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return failNow() ? failure(SQLITE_IOERR_TRUNCATE) : real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return failNow() ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int i, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

const sqlite3_io_methods kMethods = {
    2,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    nullptr,
    nullptr,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = state().real->xOpen(state().real, name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state().real->xDelete(state().real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return state().real->xFullPathname(state().real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return state().real->xRandomness(state().real, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return state().real->xSleep(state().real, us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
    return state().real->xCurrentTime(state().real, t);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return state().real->xGetLastError(state().real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return state().real->xCurrentTimeInt64(state().real, t);
}

} // namespace

void FaultyVfs::install() {
    auto& s = state();
    if (!s.real) {
        s.real = sqlite3_vfs_find(nullptr);
        s.vfs = *s.real;
        s.vfs.iVersion = 2;
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.zName = "kq-faulty";
        s.vfs.pNext = nullptr;
        s.vfs.xOpen = xOpen;
        s.vfs.xDelete = xDelete;
        s.vfs.xAccess = xAccess;
        s.vfs.xFullPathname = xFullPathname;
        s.vfs.xRandomness = xRandomness;
        s.vfs.xSleep = xSleep;
        s.vfs.xCurrentTime = xCurrentTime;
        s.vfs.xGetLastError = xGetLastError;
        s.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        s.vfs.xDlOpen = nullptr;
        s.vfs.xDlError = nullptr;
        s.vfs.xDlSym = nullptr;
        s.vfs.xDlClose = nullptr;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    disarm();
}

void FaultyVfs::arm(int n, Failure failure) {
    auto& s = state();
    s.failAt = n;
    s.count = 0;
    s.fired = false;
    s.failure = failure;
}

void FaultyVfs::disarm() {
    state().failAt = 0;
}

bool FaultyVfs::fired() {
    return state().fired;
}

} // namespace kqtest
