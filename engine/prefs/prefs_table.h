#pragma once
// One table of rows beside the stored settings (engine_interface/prefs.h): the newest
// `capacity` rows in memory, in a ring, and the same rows in a table of the settings' file, which
// the store writes inside its frame transaction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsTable {
public:
    /// Why `shape` may not be a table (names, capacity), empty when it may.
    static std::string shapeProblem(const prefs::TableShape& shape);
    /// A table of that shape (one that shapeProblem() passes), empty and in memory only.
    explicit PrefsTable(const prefs::TableShape& shape);
    ~PrefsTable();
    PrefsTable(const PrefsTable&) = delete;
    PrefsTable& operator=(const PrefsTable&) = delete;

    const std::string& name() const { return name_; }
    size_t width() const { return columns_.size(); }  ///< Int columns.
    bool hasShape(const prefs::TableShape& shape) const;

    /// Reads the newest rows of the file's table, making it when missing and `writable`, and
    /// from then on writes there. Empty when done; else why not, and the table stays in memory.
    std::string attach(sqlite3* db, bool writable);
    /// Stops writing to the file (it is being closed); the rows stay in memory.
    void detach();
    bool writesToFile() const { return insert_ != nullptr; }

    /// Appends a row (one number per int column): its id.
    int64_t append(std::span<const int64_t> numbers, std::string_view text);
    void clear();
    int count() const { return count_; }
    prefs::TableRow row(int index) const;  ///< 0 is the oldest.
    int64_t newestId() const { return lastId_; }
    int64_t storedId() const { return storedId_; }

    /// Rows or a clearing wait to be written to the file.
    bool pending() const { return writesToFile() && (clearPending_ || storedId_ < lastId_); }
    /// Inside the store's open transaction: the clearing, the new rows, and the trimming of
    /// rows past the capacity. SQLite's code (SQLITE_DONE when all went in).
    int write();
    /// The transaction that held write() was committed.
    void written();
    /// "N row(s) of 'NAME'", for the store's messages about what waits.
    std::string pendingDescription() const;

private:
    int slot(int index) const { return (head_ + index) % capacity_; }
    std::string createSql() const;
    std::string checkColumns(sqlite3* db, bool& missing) const;
    std::string readRows(sqlite3* db);
    bool prepare(sqlite3* db);

    std::string name_;
    std::vector<std::string> columns_;  // the int columns
    std::string textColumn_;
    int capacity_;
    // The ring: `count_` rows from `head_`, oldest first.
    std::vector<int64_t> ids_, numbers_;
    std::vector<std::string> texts_;
    int head_ = 0, count_ = 0;
    int64_t lastId_ = 0;    // the newest row's id
    int64_t storedId_ = 0;  // the newest row's id in the file
    bool clearPending_ = false;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* trim_ = nullptr;
    sqlite3_stmt* clearAll_ = nullptr;
};

}  // namespace engine
