// In the browser the data folder is in memory and copied whole to IndexedDB between frames
// (engine/platform/browser/data_folder_sync.cpp). A rollback journal exists only inside a commit,
// so every copy finds one sound file: the last frame's writes, all or none of them. A WAL would
// leave two files that change apart (the log, then the database at a checkpoint), and a copy
// taken between the two would not match.
#include "engine/prefs/journal.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {

bool setUpJournal(sqlite3* db) {
    sqlite3_stmt* mode = nullptr;
    const bool deleted =
        sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "delete";
    sqlite3_finalize(mode);
    return deleted;
}

}  // namespace engine
