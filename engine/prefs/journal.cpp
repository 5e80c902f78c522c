#include "engine/prefs/journal.h"

#include <sqlite3.h>

#include <string_view>

namespace engine {

// NORMAL in WAL mode (set by the store): a commit is in the WAL (written, not synced) before it
// returns, so it survives the process being killed (the OS keeps the pages) without an fsync
// stalling the frame; power loss can drop the last frames, never half of one. Checkpoints, which
// do sync, run on the worker and never automatically.
bool setUpJournal(sqlite3* db) {
    sqlite3_stmt* mode = nullptr;
    const bool wal =
        sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    return wal;
}

}  // namespace engine
