/*
 * Opens a SQLite file by path, runs SQLite's own consistency check on it and copies its prefs
 * table into memory, so that a test can compare the contents after the connection is closed. A
 * failure to open ends up in the same integrity string as a damaged file, with no rows read.
 */
#pragma once
// Reads a settings database behind the store's back, as a second process would see it.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>

struct StoredFile {
    std::string integrity;  // the first line of PRAGMA integrity_check, "ok" when sound
    std::map<std::string, std::variant<int64_t, std::string>> rows;

    // An absent key gives -1, so a stored -1 looks the same; a key holding text throws
    // std::bad_variant_access.
    int64_t intAt(const std::string& key) const {
        auto found = rows.find(key);
        return found == rows.end() ? -1 : std::get<int64_t>(found->second);
    }
};

inline StoredFile readStoredFile(const std::string& path) {
    StoredFile file;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        file.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return file;
    }
    auto text = [](sqlite3_stmt* s, int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           size_t(sqlite3_column_bytes(s, column)));
    };
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    file.integrity = sqlite3_step(s) == SQLITE_ROW ? text(s, 0) : sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
                file.rows[text(s, 0)] = int64_t(sqlite3_column_int64(s, 1));
            else
                file.rows[text(s, 0)] = text(s, 1);
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return file;
}
