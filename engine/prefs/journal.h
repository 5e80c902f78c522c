#pragma once
// How the store's file keeps a frame's transaction whole, each platform its own way
// (journal.cpp: a write-ahead log, checkpointed by the Checkpointer's worker thread;
// browser/journal.cpp: a rollback journal in the browser's in-memory folder).
struct sqlite3;

namespace engine {

/// Sets the journal of the store's connection; false when SQLite refuses (its message is on `db`).
bool setUpJournal(sqlite3* db);

}  // namespace engine
