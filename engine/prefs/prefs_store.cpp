#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/prefs/checkpointer.h"
#include "engine/prefs/move_aside.h"
#include "engine_interface/log.h"

namespace engine {

namespace {

// Marks the file as ours in its header ("SHKP"), so another app's database is not read as one.
constexpr int kApplicationId = 0x53484B50;
constexpr int kSchemaVersion = 1;
// Each commit adds a page or two to the WAL; checkpointing this often keeps it a few hundred
// kilobytes at most, so every checkpoint copies little.
constexpr int kCommitsPerCheckpoint = 64;

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Busy, locked, out of memory or disk, I/O: the file may be fine, so it is not moved aside.
bool isTransient(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

// The checkpoint worker holds the write lock for a moment now and then (see Checkpointer);
// a commit that meets it waits in small steps rather than SQLite's millisecond sleeps. Anyone
// holding the lock for longer makes the commit fail, to be retried next frame.
int waitBriefly(void*, int attempts) {
    constexpr int kStepMicroseconds = 50, kMaxAttempts = 2000;  // 100 ms
    if (attempts >= kMaxAttempts) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(kStepMicroseconds));
    return 1;
}

bool stepDone(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

}  // namespace

PrefsStore::PrefsStore(const std::string& folder) : path_(folder + "/prefs.sqlite3") {
    std::string problem;
    OpenResult result = open(problem);
    std::error_code error;
    if (result == OpenResult::Damaged && std::filesystem::exists(path_, error)) {
        close();
        std::string aside = moveAside(path_);
        if (aside.empty()) {
            log::error(
                "PREFS",
                "'{}' is damaged ({}) and cannot be moved aside; settings are kept in memory only",
                path_, problem);
        } else {
            log::error("PREFS", "'{}' is damaged ({}); kept as '{}', starting with an empty store",
                       path_, problem, aside);
            result = open(problem);
        }
    }
    if (result == OpenResult::Ok) {
        checkpointer_ = std::make_unique<Checkpointer>(path_);
    } else {
        close();
        values_.clear();
        log::error("PREFS", "cannot open '{}' ({}); settings are kept in memory only", path_,
                   problem);
    }
}

PrefsStore::~PrefsStore() {
    // A destructor must not throw; the last commit's own errors are logged inside shutdown().
    try {
        shutdown();
    } catch (...) {
        std::fputs("PREFS: closing the store failed\n", stderr);
    }
}

PrefsStore::OpenResult PrefsStore::open(std::string& problem) {
    values_.clear();
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errstr(rc);
        return isTransient(rc) ? OpenResult::Unavailable : OpenResult::Damaged;
    }
    // Until the file is known to be sound, closing it must not fold its WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    if (OpenResult loaded = load(problem, fresh); loaded != OpenResult::Ok) return loaded;

    // NORMAL in WAL mode: a commit is in the WAL (written, not synced) before it returns, so
    // it survives the process being killed (the OS keeps the pages) without an fsync stalling
    // the frame; power loss can drop the last frames, never half of one. Checkpoints, which do
    // sync, run on the worker and never automatically here.
    if (!useWriteAheadLog()) {
        problem = std::string("cannot use a write-ahead log: ") + sqlite3_errmsg(db_);
        return OpenResult::Unavailable;
    }
    const char* setup = "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;";
    const std::string schema =
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        (fresh && sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ||
        !prepareWrites()) {
        problem = sqlite3_errmsg(db_);
        return OpenResult::Unavailable;
    }
    sqlite3_busy_handler(db_, waitBriefly, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::load(std::string& problem, bool& fresh) {
    auto failed = [&](int rc) {
        problem = sqlite3_errmsg(db_);
        return isTransient(rc) ? OpenResult::Unavailable : OpenResult::Damaged;
    };
    auto pragmaInt = [&](const char* sql, int& value) {
        Statement statement;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement.handle, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement.handle);
        if (rc != SQLITE_ROW) return rc;
        value = sqlite3_column_int(statement.handle, 0);
        return SQLITE_OK;
    };

    Statement check;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check.handle, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW) return failed(rc);
    std::string_view verdict(reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0)));
    if (verdict != "ok") {
        problem = "integrity check: " + std::string(verdict);
        return OpenResult::Damaged;
    }

    int applicationId = 0, version = 0, tables = 0;
    if ((rc = pragmaInt("PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = pragmaInt("PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = pragmaInt("SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return failed(rc);
    fresh = applicationId == 0 && version == 0 && tables == 0;
    if (fresh) return OpenResult::Ok;
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        problem = "not a settings store of this app (application id " +
                  std::to_string(applicationId) + ", version " + std::to_string(version) + ")";
        return OpenResult::Damaged;
    }

    Statement rows;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &rows.handle, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.handle, 0) != SQLITE_TEXT) {
            problem = "a key that is not text";
            return OpenResult::Damaged;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 0)),
                        size_t(sqlite3_column_bytes(rows.handle, 0)));
        Entry& entry = values_[key];
        int type = sqlite3_column_type(rows.handle, 1);
        sqlite3_int64 number = sqlite3_column_int64(rows.handle, 1);
        if (type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
            entry.value = int32_t(number);
        } else if (type == SQLITE_TEXT) {
            entry.value =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows.handle, 1)),
                            size_t(sqlite3_column_bytes(rows.handle, 1)));
        } else {
            problem = "key '" + key + "' holds neither a 32-bit int nor a string";
            return OpenResult::Damaged;
        }
    }
    if (rc != SQLITE_DONE) return failed(rc);
    return OpenResult::Ok;
}

bool PrefsStore::useWriteAheadLog() {
    Statement mode;
    return sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr) ==
               SQLITE_OK &&
           sqlite3_step(mode.handle) == SQLITE_ROW &&
           std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode.handle, 0))) ==
               "wal";
}

bool PrefsStore::prepareWrites() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) &&
           prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", upsert_) &&
           prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

void PrefsStore::close() {
    for (sqlite3_stmt** statement : {&begin_, &upsert_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::shutdown() {
    commit();
    checkpointer_.reset();  // first, so that closing the last connection folds the WAL in
    close();
    pending_.clear();
}

int32_t PrefsStore::getInt(std::string_view key, int32_t defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int32_t* number = std::get_if<int32_t>(&found->second.value);
    return number ? *number : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(key);
    if (found != values_.end())
        if (const std::string* text = std::get_if<std::string>(&found->second.value)) return *text;
    return std::string(defaultValue);
}

bool PrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        const int32_t* number = std::get_if<int32_t>(&found->second.value);
        if (number && *number == value) return;
    } else {
        found = values_.try_emplace(std::string(key)).first;
    }
    found->second.value = value;
    markDirty(*found);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        const std::string* text = std::get_if<std::string>(&found->second.value);
        if (text && *text == value) return;
    } else {
        found = values_.try_emplace(std::string(key)).first;
    }
    if (std::string* text = std::get_if<std::string>(&found->second.value))
        text->assign(value);  // keeps its buffer: no allocation when it fits
    else
        found->second.value = std::string(value);
    markDirty(*found);
}

void PrefsStore::markDirty(Values::value_type& node) {
    if (!db_ || node.second.dirty) return;
    node.second.dirty = true;
    pending_.push_back(&node);
}

void PrefsStore::commit() {
    if (pending_.empty()) return;
    bool ok = stepDone(begin_);
    for (auto* node : pending_) {
        if (!ok) break;
        const std::string& key = node->first;
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (const int32_t* number = std::get_if<int32_t>(&node->second.value)) {
            sqlite3_bind_int(upsert_, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(node->second.value);
            sqlite3_bind_text(upsert_, 2, text.data(), int(text.size()), SQLITE_STATIC);
        }
        ok = stepDone(upsert_);
    }
    ok = ok && stepDone(commit_);
    if (!ok) {
        // Kept pending: the next frame tries again with these writes and its own.
        if (!commitFailing_)
            log::error("PREFS", "cannot commit {} writes to '{}': {}; retrying every frame",
                       pending_.size(), path_, sqlite3_errmsg(db_));
        commitFailing_ = true;
        if (!sqlite3_get_autocommit(db_)) stepDone(rollback_);
        return;
    }
    commitFailing_ = false;
    for (auto* node : pending_)
        node->second.dirty = false;
    pending_.clear();
    if (++commitsSinceCheckpoint_ >= kCommitsPerCheckpoint) {
        commitsSinceCheckpoint_ = 0;
        if (std::string failure = checkpointer_->takeFailure(); !failure.empty())
            log::error("PREFS", "{}", failure);
        checkpointer_->request();
    }
}

}  // namespace engine
