#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of the game: one SQLite file, "settings.db", in the data directory.
//
// Writes between two flushes form one transaction; flush() commits it. When flush() returns true the
// values are on disk, and a crash at any moment leaves every key at its old or its new value.
// The store runs in WAL journal mode with synchronous=FULL: a commit is durable as soon as the
// write-ahead log is synced (in DELETE mode the commit point is the unlink of the journal, which only
// synchronous=EXTRA syncs), and a commit costs one sync instead of several.
//
// Opening runs a quick_check. A store that cannot be read or fails the check is moved aside (renamed
// "settings.db.damaged-<local time>", never deleted, together with its -wal/-shm files), its last
// good copy ("settings.db.good") is put in its place, else a fresh one is started, and one warning
// line is logged. A store that is empty (no settings, a 0-byte file) or foreign (a database of
// another program) is treated the same way while the last good copy holds settings; a missing store
// is a new one. The last good copy is refreshed only when the game says the store is sound
// (refreshLastGoodCopy), never by opening. A store that cannot be opened at all (unwritable
// directory, locked by another process) is replaced by an in-memory one for this run, also with one
// warning; so is a store whose full path is longer than SQLite can open (kMaxPathBytes), with a
// warning that says nothing will be kept. Nothing is ever thrown to the caller.
//
// Stored types and reads of another type: bool is stored as the integer 0 or 1. Numbers convert
// among themselves: an integer or real read as bool is true when non-zero; an integer read as double
// is exact; a real read as int is truncated toward zero when it fits, else the default is returned.
// Text never converts to or from a number: a mismatch returns the default. A NaN real is stored as
// no value (SQLite's rule) and reads as the default.
//
// Main thread only.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process-wide store; opened on first use in FileSystem::writableDir() unless open() was
    // called before.
    static Settings& instance();

    // Closes any open store and opens "settings.db" in this directory (created if missing); true
    // when the store is on disk, false when it fell back to memory.
    bool open(const std::string& directory);
    // Commits pending writes and closes the store; the next access opens it again.
    void close();
    // True while a store (on disk or in memory) is open.
    bool isOpen() const { return db_ != nullptr; }
    // True when the open store is the file, false for the in-memory fallback or when closed.
    bool isPersistent() const { return isOpen() && persistent_; }
    // Full path of the store file ("" until opened).
    const std::string& getPath() const { return path_; }

    // The integer under key, or defaultValue when it is missing or not convertible (see above).
    int getInt(std::string_view key, int defaultValue = 0);
    // The boolean under key, or defaultValue when it is missing or not convertible.
    bool getBool(std::string_view key, bool defaultValue = false);
    // The real under key, or defaultValue when it is missing or not convertible.
    double getDouble(std::string_view key, double defaultValue = 0.0);
    // The text under key, or defaultValue when it is missing or not text.
    std::string getString(std::string_view key, std::string_view defaultValue = {});
    // True when the key holds a value.
    bool contains(std::string_view key);
    // Every key that starts with prefix (a non-empty text), in ascending byte order.
    std::vector<std::string> keysWithPrefix(std::string_view prefix);

    // Stores an integer (part of the pending transaction until flush).
    void setInt(std::string_view key, int value);
    // Stores a boolean as 0 or 1.
    void setBool(std::string_view key, bool value);
    // Stores a real.
    void setDouble(std::string_view key, double value);
    // Stores a text.
    void setString(std::string_view key, std::string_view value);
    // Deletes the key (pending until flush like a write).
    void remove(std::string_view key);

    // Commits the pending writes; true when they are durable (or there were none), false when the
    // commit failed and they were rolled back.
    bool flush();

    // Copies the store, as committed, into its last good copy (through a temporary file and a
    // rename, so the copy is always a whole store), once per opening of the store: called when the
    // game has found the store sound. False (with a warning) when the copy could not be written, or
    // when the store is not on disk.
    bool refreshLastGoodCopy();

    // The longest full path of a store file that SQLite opens.
    static size_t maxPathBytes();

    // One change of a group that must be stored whole or not at all (see write).
    struct Change {
        std::string key;
        std::variant<std::monostate, int, std::string> value; // monostate removes the key

        static Change integer(std::string_view key, int value) { return {std::string(key), value}; }
        static Change text(std::string_view key, std::string_view value) {
            return {std::string(key), std::string(value)};
        }
        static Change removal(std::string_view key) { return {std::string(key), std::monostate{}}; }
    };
    // Stores the changes and commits them, with any pending writes, in one transaction: true when
    // all are durable; false when one of them or the commit failed, and then none of them (nor the
    // pending writes) is stored. A crash at any moment leaves either all or none of them.
    bool write(std::span<const Change> changes);

    // The store's file name inside the data directory.
    static constexpr const char* kFileName = "settings.db";

private:
    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult openFile(const std::string& path, std::string& reason);
    bool openInMemory();
    bool prepareStatements(int& rc);
    void finalizeStatements();
    void ensureOpen();
    bool beginWrite();
    sqlite3_stmt* lookup(std::string_view key);
    void finishLookup();
    bool runWrite(sqlite3_stmt* statement, const char* what);
    void rollback();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool persistent_ = false;
    bool inTransaction_ = false;
    bool goodCopyRefreshed_ = false;
    std::string path_;
};

} // namespace engine
