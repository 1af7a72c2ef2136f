#include "engine/services/Settings.hpp"

#include "engine/base/FileSystem.hpp"
#include "engine/base/Log.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// The companion files SQLite may keep beside the store; they travel with it when it is moved aside.
constexpr const char* kSiblings[] = {"-wal", "-journal", "-shm"};

// Failures that mean the file is not a usable store of ours (as opposed to a locked store or an
// unwritable directory): garbage, a damaged page, or a database with another schema.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void syncDirectory(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames a damaged store (and its companions) to "<path>.damaged-<local time>[-n]"; returns the new
// name, or "" when the store could not be moved. The companions go first, so that a crash half-way
// can never pair the old write-ahead log with the fresh store.
std::string moveAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    const auto taken = [](const std::string& name) {
        if (pathExists(name)) {
            return true;
        }
        for (const char* suffix : kSiblings) {
            if (pathExists(name + suffix)) {
                return true;
            }
        }
        return false;
    };
    for (int n = 2; taken(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : kSiblings) {
        if (pathExists(path + suffix) &&
            std::rename((path + suffix).c_str(), (target + suffix).c_str()) != 0) {
            return {};
        }
    }
    if (std::rename(path.c_str(), target.c_str()) != 0 && errno != ENOENT) {
        return {};
    }
    syncDirectory(path);
    return target;
}

std::string errorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Runs one statement without results; the SQLite result code.
int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Binds text without copying; the caller keeps the text alive until the statement is reset.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The last good copy of the store: a whole store refreshed at each successful open.
std::string goodCopyPath(const std::string& path) {
    return path + ".good";
}

// Copies the open store into its good copy through a temporary file and a rename, so the copy on
// disk is always a whole store; on failure the previous copy stays.
bool saveGoodCopy(sqlite3* db, const std::string& path) {
    const std::string temp = goodCopyPath(path) + ".tmp";
    ::unlink(temp.c_str());
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        const int finish = backup ? sqlite3_backup_finish(backup) : rc;
        rc = rc == SQLITE_DONE && finish == SQLITE_OK ? SQLITE_OK : (rc == SQLITE_DONE ? finish : rc);
    }
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK && std::rename(temp.c_str(), goodCopyPath(path).c_str()) == 0) {
        syncDirectory(path);
        return true;
    }
    ::unlink(temp.c_str());
    logWarning("could not refresh the last good copy of the settings store: %s", sqlite3_errstr(rc));
    return false;
}

// True when the good copy of this store holds at least one setting.
bool goodCopyHoldsSettings(const std::string& path) {
    sqlite3* copy = nullptr;
    bool holds = false;
    if (sqlite3_open_v2(goodCopyPath(path).c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        holds = sqlite3_prepare_v2(copy, "SELECT 1 FROM settings LIMIT 1", -1, &statement, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(copy);
    return holds;
}

// One number a query gives, or -1 when it fails.
sqlite3_int64 queryNumber(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_int64 value = -1;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return value;
}

// Puts the good copy in place of the store; false when there is none or it cannot be written.
bool restoreGoodCopy(const std::string& path) {
    const auto bytes = FileSystem::readFile(goodCopyPath(path));
    return bytes && !bytes->empty() && FileSystem::writeFileAtomic(path, *bytes);
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

} // namespace

Settings::Settings() = default;

Settings::~Settings() {
    close();
}

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

bool Settings::open(const std::string& directory) {
    close();
    goodCopyRefreshed_ = false;
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
    }
    path_ = dir + kFileName;
    if (!dir.empty() && path_.size() + std::strlen("-journal") > maxPathBytes()) {
        logWarning("the settings store %s cannot be opened: its path has %zu bytes, more than the %zu the "
                   "store can open (with its journal); profiles and settings will not be kept after this run",
                   path_.c_str(), path_.size(), maxPathBytes() - std::strlen("-journal"));
        openInMemory();
        return false;
    }
    std::string reason = dir.empty() ? "no data directory" : ec.message();
    const OpenResult result = dir.empty() || ec ? OpenResult::Unusable : openFile(path_, reason);
    if (result == OpenResult::Ok) {
        return true;
    }
    if (result == OpenResult::Damaged) {
        // The damaged file is kept aside; the last good copy takes its place, else a fresh store.
        const std::string aside = moveAside(path_);
        std::string laterReason;
        if (!aside.empty() && restoreGoodCopy(path_)) {
            if (openFile(path_, laterReason) == OpenResult::Ok) {
                logWarning(
                    "the settings store %s was damaged (%s); it was moved to %s and its last good copy "
                    "restored",
                    path_.c_str(), reason.c_str(), aside.c_str());
                return true;
            }
            // The copy is no better: keep it aside too and start afresh.
            moveAside(path_);
        }
        if (!aside.empty() && openFile(path_, laterReason) == OpenResult::Ok) {
            logWarning("the settings store %s was damaged (%s); it was moved to %s and a fresh store started",
                       path_.c_str(), reason.c_str(), aside.c_str());
            return true;
        }
        reason += aside.empty() ? "; it could not be moved aside" : "; a fresh store failed: " + laterReason;
    }
    logWarning("cannot open the settings store %s (%s); settings are kept in memory for this run",
               path_.c_str(), reason.c_str());
    openInMemory();
    return false;
}

Settings::OpenResult Settings::openFile(const std::string& path, std::string& reason) {
    const bool existed = pathExists(path);
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int code, OpenResult kind, std::string why = {}) {
        reason = why.empty() ? errorText(db_, code) : std::move(why);
        finalizeStatements();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return kind;
    };
    if (rc != SQLITE_OK) {
        return failed(rc, OpenResult::Unusable);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Everything that can find damage runs before anything writes, so a store that is moved aside
    // is moved exactly as it was found. The check is the first statement to read the file, so
    // garbage shows up here.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    std::string verdict;
    int rows = 0;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && rows++ == 0) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            verdict = text ? text : "";
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        return failed(rc, isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable);
    }
    if (rows != 1 || verdict != "ok") {
        return failed(SQLITE_CORRUPT, OpenResult::Damaged, "quick_check: " + verdict);
    }
    // A store of ours holds the settings table; a database with other tables is another program's.
    // One with no setting at all (a 0-byte file is one) has lost what it held if the last good copy
    // holds settings.
    const sqlite3_int64 tables =
        queryNumber(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", rc);
    const sqlite3_int64 ours =
        rc == SQLITE_OK
            ? queryNumber(db_,
                          "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", rc)
            : -1;
    if (rc != SQLITE_OK) {
        return failed(rc, isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable);
    }
    if (tables > 0 && ours == 0) {
        return failed(SQLITE_NOTADB, OpenResult::Damaged, "a database of another program");
    }
    const sqlite3_int64 settings =
        ours > 0 ? queryNumber(db_, "SELECT EXISTS (SELECT 1 FROM settings)", rc) : 0;
    if (rc != SQLITE_OK) {
        return failed(rc, isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable);
    }
    if (existed && settings == 0 && goodCopyHoldsSettings(path)) {
        return failed(SQLITE_NOTADB, OpenResult::Damaged, "it holds no settings");
    }
    // Creates the table in a new store; a table of another shape fails the statements.
    if ((rc = exec(db_, kSchema)) != SQLITE_OK || !prepareStatements(rc)) {
        return failed(rc, isDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable);
    }
    statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (mode && std::strcmp(mode, "wal") != 0) {
            logDebug("settings store %s runs in journal mode %s", path.c_str(), mode);
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK || (rc = exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
        return failed(rc, OpenResult::Unusable);
    }
    persistent_ = true;
    return OpenResult::Ok;
}

bool Settings::openInMemory() {
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && exec(db_, kSchema) == SQLITE_OK && prepareStatements(rc)) {
        persistent_ = false;
        return true;
    }
    finalizeStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
}

bool Settings::prepareStatements(int& rc) {
    rc = sqlite3_prepare_v3(db_, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &select_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &delete_, nullptr);
    }
    return rc == SQLITE_OK;
}

void Settings::finalizeStatements() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

void Settings::close() {
    if (!db_) {
        return;
    }
    flush();
    finalizeStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    persistent_ = false;
}

void Settings::ensureOpen() {
    if (!db_) {
        open(FileSystem::writableDir());
    }
}

sqlite3_stmt* Settings::lookup(std::string_view key) {
    ensureOpen();
    if (!db_) {
        return nullptr;
    }
    bindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        return select_;
    }
    if (rc != SQLITE_DONE) {
        logWarning("settings: cannot read a key: %s", sqlite3_errmsg(db_));
    }
    finishLookup();
    return nullptr;
}

void Settings::finishLookup() {
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
}

int Settings::getInt(std::string_view key, int defaultValue) {
    sqlite3_stmt* row = lookup(key);
    if (!row) {
        return defaultValue;
    }
    int value = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) {
            value = static_cast<int>(stored);
        }
    } else if (sqlite3_column_type(row, 0) == SQLITE_FLOAT) {
        const double stored = std::trunc(sqlite3_column_double(row, 0));
        if (stored >= INT_MIN && stored <= INT_MAX) {
            value = static_cast<int>(stored);
        }
    }
    finishLookup();
    return value;
}

bool Settings::getBool(std::string_view key, bool defaultValue) {
    sqlite3_stmt* row = lookup(key);
    if (!row) {
        return defaultValue;
    }
    bool value = defaultValue;
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(row, 0) != 0;
    } else if (sqlite3_column_type(row, 0) == SQLITE_FLOAT) {
        value = sqlite3_column_double(row, 0) != 0.0;
    }
    finishLookup();
    return value;
}

double Settings::getDouble(std::string_view key, double defaultValue) {
    sqlite3_stmt* row = lookup(key);
    if (!row) {
        return defaultValue;
    }
    const int type = sqlite3_column_type(row, 0);
    const double value =
        type == SQLITE_INTEGER || type == SQLITE_FLOAT ? sqlite3_column_double(row, 0) : defaultValue;
    finishLookup();
    return value;
}

std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    sqlite3_stmt* row = lookup(key);
    if (!row) {
        return std::string(defaultValue);
    }
    std::string value(defaultValue);
    if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }
    finishLookup();
    return value;
}

bool Settings::contains(std::string_view key) {
    sqlite3_stmt* row = lookup(key);
    if (row) {
        finishLookup();
    }
    return row != nullptr;
}

std::vector<std::string> Settings::keysWithPrefix(std::string_view prefix) {
    std::vector<std::string> keys;
    ensureOpen();
    if (!db_ || prefix.empty()) {
        return keys;
    }
    // Every key that starts with the prefix sorts at or after it and before the prefix with its
    // last byte raised.
    std::string end(prefix);
    while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xff) {
        end.pop_back();
    }
    sqlite3_stmt* statement = nullptr;
    const char* sql = end.empty() ? "SELECT key FROM settings WHERE key >= ?1 ORDER BY key"
                                  : "SELECT key FROM settings WHERE key >= ?1 AND key < ?2 ORDER BY key";
    if (!end.empty()) {
        end.back() = static_cast<char>(end.back() + 1);
    }
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        bindText(statement, 1, prefix);
        if (!end.empty()) {
            bindText(statement, 2, end);
        }
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        }
    }
    if (rc != SQLITE_DONE) {
        logWarning("settings: cannot list keys: %s", sqlite3_errmsg(db_));
    }
    sqlite3_finalize(statement);
    return keys;
}

bool Settings::beginWrite() {
    ensureOpen();
    if (!db_) {
        return false;
    }
    if (!inTransaction_) {
        // IMMEDIATE takes the write lock now, so a store locked by another process fails here and
        // not at the commit.
        if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
            logWarning("settings: cannot start a transaction: %s", sqlite3_errmsg(db_));
            return false;
        }
        inTransaction_ = true;
    }
    return true;
}

bool Settings::runWrite(sqlite3_stmt* statement, const char* what) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        logWarning("settings: cannot %s a key: %s", what, sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void Settings::setInt(std::string_view key, int value) {
    if (beginWrite()) {
        bindText(upsert_, 1, key);
        sqlite3_bind_int64(upsert_, 2, value);
        runWrite(upsert_, "write");
    }
}

void Settings::setBool(std::string_view key, bool value) {
    setInt(key, value ? 1 : 0);
}

void Settings::setDouble(std::string_view key, double value) {
    if (beginWrite()) {
        bindText(upsert_, 1, key);
        sqlite3_bind_double(upsert_, 2, value);
        runWrite(upsert_, "write");
    }
}

void Settings::setString(std::string_view key, std::string_view value) {
    if (beginWrite()) {
        bindText(upsert_, 1, key);
        bindText(upsert_, 2, value);
        runWrite(upsert_, "write");
    }
}

void Settings::remove(std::string_view key) {
    if (beginWrite()) {
        bindText(delete_, 1, key);
        runWrite(delete_, "delete");
    }
}

bool Settings::write(std::span<const Change> changes) {
    if (!beginWrite()) {
        return false;
    }
    for (const Change& change : changes) {
        sqlite3_stmt* statement = upsert_;
        if (std::holds_alternative<std::monostate>(change.value)) {
            statement = delete_;
            bindText(delete_, 1, change.key);
        } else if (const int* number = std::get_if<int>(&change.value)) {
            bindText(upsert_, 1, change.key);
            sqlite3_bind_int64(upsert_, 2, *number);
        } else {
            bindText(upsert_, 1, change.key);
            bindText(upsert_, 2, std::get<std::string>(change.value));
        }
        // A failed statement undoes only itself; committing the rest would store half the group.
        if (!runWrite(statement, statement == delete_ ? "delete" : "write")) {
            rollback();
            return false;
        }
    }
    return flush();
}

void Settings::rollback() {
    inTransaction_ = false;
    if (!sqlite3_get_autocommit(db_)) {
        exec(db_, "ROLLBACK");
    }
    logWarning("settings: a group of writes was not stored; the writes since the last flush are lost");
}

bool Settings::flush() {
    if (!db_ || !inTransaction_) {
        return true;
    }
    inTransaction_ = false;
    if (exec(db_, "COMMIT") == SQLITE_OK) {
        return true;
    }
    logWarning("settings: cannot commit (%s); the writes since the last flush are lost", sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) {
        exec(db_, "ROLLBACK");
    }
    return false;
}

bool Settings::refreshLastGoodCopy() {
    if (!isPersistent()) {
        return false;
    }
    if (!goodCopyRefreshed_) {
        flush();
        goodCopyRefreshed_ = saveGoodCopy(db_, path_);
    }
    return goodCopyRefreshed_;
}

size_t Settings::maxPathBytes() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
}

} // namespace engine
