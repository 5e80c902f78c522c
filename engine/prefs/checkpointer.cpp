#include "engine/prefs/checkpointer.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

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

void Checkpointer::run() {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::lock_guard lock(mutex_);
        failure_ = "cannot open '" + path_ + "' for checkpoints: " + sqlite3_errstr(rc);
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
        // PASSIVE copies what it can without taking the writer's lock: the main thread's
        // commits go on meanwhile, and what is left over waits for the next request.
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            std::lock_guard lock(mutex_);
            failure_ = "checkpoint of '" + path_ + "' failed: " + sqlite3_errmsg(db);
        }
    }
    sqlite3_close_v2(db);
}

}  // namespace engine
