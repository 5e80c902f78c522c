#include "engine/prefs/checkpointer.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine {

namespace {

constexpr int kMostFramesBeforeBlocking = 1024;  // 4 MB of 4 KB pages
constexpr int kWaitForWriterMilliseconds = 1000;

// A WAL copied to its end is started over by the next write, which must first sync the new
// WAL header. A one-page write of our own (the unchanged schema version) does that here, so
// that sync is not paid by a commit on the main thread. Skipped when the main thread is writing.
void startLogOver(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    sqlite3_stmt* read = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    std::string rewrite = "PRAGMA user_version=" + std::to_string(version);
    if (version == 0 || sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace

Checkpointer::Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

std::string Checkpointer::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, {});
}

bool Checkpointer::stopRequested() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void Checkpointer::run() {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Reading the file makes the connection take up the WAL; until then a checkpoint on it
    // does nothing. A WAL that grew in a burst is cut back to 1 MB when it starts over.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA schema_version; PRAGMA synchronous=NORMAL; "
                          "PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=1048576;",
                          nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kWaitForWriterMilliseconds);
    if (rc != SQLITE_OK) {
        std::lock_guard lock(mutex_);
        failure_ = "cannot open '" + path_ + "' for checkpoints: " + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    while (db) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) break;
            requested_ = false;
        }
        // PASSIVE copies what it can without taking the writer's lock, so the main thread's
        // commits go on meanwhile; it goes again over what they added until it has caught up.
        int logged = 0, copied = 0, before = -1;
        do {
            before = copied;
            rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        } while (rc == SQLITE_OK && copied < logged && copied != before && !stopRequested());
        // Commits that keep coming while a checkpoint ends can keep the WAL from starting over,
        // and it grows; past a few megabytes, a checkpoint that holds writers off until it has
        // copied everything (two syncs) ends that.
        if (rc == SQLITE_OK && logged > kMostFramesBeforeBlocking)
            rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, &logged, &copied);
        if (rc == SQLITE_OK && logged > 0 && copied == logged) startLogOver(db);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            std::lock_guard lock(mutex_);
            failure_ = "checkpoint of '" + path_ + "' failed: " + sqlite3_errmsg(db);
        }
    }
    sqlite3_close_v2(db);
}

}  // namespace engine
