/*
 * Opens the store afresh for each question, runs one query with one bound text and hands back the
 * first column of its rows. A store that cannot be opened gives no rows, which callers see just as
 * they see a missing key.
 */
#include "tests/hardening/StoreReader.hpp"

#include <sqlite3.h>

namespace kqtest {
namespace {

// Runs a query over the store's values; each row's first column as text.
std::vector<std::string> query(const std::string& storeFile, const char* sql, const std::string& parameter) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file; the open fails instead.
    if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                rows.emplace_back(text ? text : "");
            }
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so the close stands outside
    // the if.
    sqlite3_close_v2(db);
    return rows;
}

} // namespace

std::optional<long long> storedInteger(const std::string& storeFile, const std::string& key) {
    // A number stored as text does not match and counts as absent.
    const auto rows =
        query(storeFile, "SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'integer'", key);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::stoll(rows.front());
}

std::vector<std::string> storedUserLines(const std::string& storeFile) {
    // Keys sort as text, so saved_user_10 would come before saved_user_2.
    return query(storeFile, "SELECT value FROM settings WHERE key GLOB ?1 ORDER BY key", "saved_user_[0-9]*");
}

} // namespace kqtest
