#include "engine/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/platform/data_folder_sync.h"
#include "engine/prefs/checkpointer.h"
#include "engine/prefs/journal.h"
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
// Between the retries of shutdown().
constexpr auto kShutdownRetryStep = std::chrono::milliseconds(20);

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// The checkpoint worker holds the write lock for a moment now and then (see Checkpointer);
// a commit that meets it waits in small steps rather than SQLite's millisecond sleeps. Anyone
// holding the lock for longer makes the commit fail, to be retried next frame; while commits
// fail (`failure` is not SQLITE_OK) a retry does not wait at all, so frames do not stall.
int waitBriefly(void* failure, int attempts) {
    constexpr int kStepMicroseconds = 50, kMaxAttempts = 2000;  // 100 ms
    if (attempts >= kMaxAttempts || *static_cast<const int*>(failure) != SQLITE_OK) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(kStepMicroseconds));
    return 1;
}

int step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

// Why the file, or the folder it is in, cannot be written, as the system says; empty when
// both can.
std::string whyUnwritable(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
        return "its folder: " + std::string(std::strerror(errno));
    return {};
}

// "file:" and the path, for opening with URI parameters; '%', '?' and '#' would be read as
// parts of the URI.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool nonEmptyFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

// What an error while opening says about the file. Busy, locked, out of memory or disk, I/O:
// it may be fine, so it is not moved aside. No right to write, a file or its companions that
// cannot be made: it may be fine too, and is read without writing.
PrefsStore::OpenResult PrefsStore::classify(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return OpenResult::Unavailable;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return OpenResult::Unwritable;
        default:
            return OpenResult::Damaged;
    }
}

PrefsStore::PrefsStore(const std::string& folder, std::vector<std::string> storeFirst)
    : path_(folder + "/prefs.sqlite3"), storeFirst_(std::move(storeFirst)) {
    std::string problem;
    OpenResult result = open(problem);
    if (result == OpenResult::Unwritable || result == OpenResult::Unavailable)
        result = openReadOnly(problem);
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
        if (access_ == Access::ReadWrite) checkpointer_ = std::make_unique<Checkpointer>(path_);
        return;
    }
    close();
    values_.clear();
    access_ = Access::MemoryOnly;
    cannotWrite_ = "it could not be opened: " + problem;
    log::error("PREFS",
               "cannot open '{}' ({}); settings are kept in memory only and no change is stored",
               path_, problem);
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
        return classify(rc);
    }
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "cannot be written";
        return OpenResult::Unwritable;
    }
    sqlite3_busy_handler(db_, waitBriefly, &failure_);
    // Until the file is known to be sound, closing it must not fold its WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    if (OpenResult loaded = load(problem, fresh); loaded != OpenResult::Ok) return loaded;

    // Natively a write-ahead log (journal.cpp), in the browser a rollback journal
    // (browser/journal.cpp); either way a frame's writes are stored whole or not at all.
    if (!setUpJournal(db_)) {
        problem = std::string("cannot set up its journal: ") + sqlite3_errmsg(db_);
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
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// A sound store that cannot be written is still the player's: its values are read, and play
// goes on with them, rather than on an empty store that would grant the first start again.
PrefsStore::OpenResult PrefsStore::openReadOnly(std::string& problem) {
    const std::string why = whyUnwritable(path_);
    const std::string unwritable = why.empty() ? problem : why;
    int rc = SQLITE_OK;
    OpenResult result = readFrom(path_, problem, rc);
    // A WAL store needs its shared-memory index, which a read-only folder or a full disk cannot
    // hold; a file whose WAL is empty or gone can then be read as it stands (immutable). Not a
    // WAL that holds writes (the file alone may not even hold the first start's values), nor a
    // file locked by another connection, which may be writing it.
    const bool locked = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    if ((result == OpenResult::Unwritable || result == OpenResult::Unavailable) && !locked &&
        !nonEmptyFile(path_ + "-wal"))
        result = readFrom(fileUri(path_) + "?immutable=1", problem, rc);
    if (result != OpenResult::Ok) {
        if (result != OpenResult::Damaged && !why.empty()) problem += "; " + why;
        return result;
    }
    access_ = Access::ReadOnly;
    cannotWrite_ = "it is read-only: " + unwritable;
    log::warning("PREFS", "'{}' cannot be written ({}); opened read-only, so no change is stored",
                 path_, unwritable);
    return OpenResult::Ok;
}

// Opens `name` (the file, or a URI naming it) read-only and loads it; `rc` is SQLite's code when
// that failed. A file without settings in it is not worth reading.
PrefsStore::OpenResult PrefsStore::readFrom(const std::string& name, std::string& problem,
                                            int& rc) {
    close();
    values_.clear();
    rc = sqlite3_open_v2(name.c_str(), &db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errstr(rc);
        return classify(rc);
    }
    bool fresh = false;
    OpenResult result = load(problem, fresh);
    rc = sqlite3_extended_errcode(db_);
    if (result == OpenResult::Ok && fresh) {
        problem = "it holds no settings";
        return OpenResult::Unwritable;
    }
    return result;
}

PrefsStore::OpenResult PrefsStore::load(std::string& problem, bool& fresh) {
    auto failed = [&](int rc) {
        problem = sqlite3_errmsg(db_);
        return classify(rc);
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

bool PrefsStore::prepareWrites() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) &&
           prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", remove_) && prepare("COMMIT", commit_) &&
           prepare("ROLLBACK", rollback_);
}

void PrefsStore::close() {
    for (auto& table : tables_)
        table->detach();
    for (sqlite3_stmt** statement : {&begin_, &upsert_, &remove_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    commit();
    // Quitting waits a little for a lock to go or for room on the disk, not for ever.
    const auto deadline = std::chrono::steady_clock::now() + kShutdownRetry;
    while (!allStored() && writable() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kShutdownRetryStep);
        commit();
    }
    if (!allStored())
        log::error("PREFS", "changes could not be stored in '{}' ({}) and are lost: {}", path_,
                   writable() ? sqlite3_errstr(failure_) : cannotWrite_.c_str(), pendingKeys());
    checkpointer_.reset();  // first, so that closing the last connection folds the WAL in
    close();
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
    auto found = values_.find(key);
    return found != values_.end() && !std::holds_alternative<Removed>(found->second.value);
}

std::vector<std::string> PrefsStore::keys() const {
    std::vector<std::string> all;
    for (const auto& [key, entry] : values_)
        if (!std::holds_alternative<Removed>(entry.value)) all.push_back(key);
    return all;
}

void PrefsStore::deleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end() || std::holds_alternative<Removed>(found->second.value)) return;
    found->second.value = Removed{};
    markDirty(*found);
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::values() const {
    std::vector<std::pair<std::string, Value>> all;
    all.reserve(values_.size());
    for (const auto& [key, entry] : values_) {
        if (const int32_t* number = std::get_if<int32_t>(&entry.value))
            all.emplace_back(key, *number);
        else if (const std::string* text = std::get_if<std::string>(&entry.value))
            all.emplace_back(key, *text);  // a key deleted this frame is no value
    }
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return all;
}

void PrefsStore::set(std::string_view key, const Value& value) {
    if (const int32_t* number = std::get_if<int32_t>(&value))
        setInt(key, *number);
    else
        setString(key, std::get<std::string>(value));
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
    if (node.second.dirty) return;
    node.second.dirty = true;
    pending_.push_back(&node);
}

bool PrefsStore::tablesPending() const {
    return std::any_of(tables_.begin(), tables_.end(), [](const auto& t) { return t->pending(); });
}

void PrefsStore::commit() {
    if ((pending_.empty() && !tablesPending()) || !writable()) return;
    int rc = write(pending_, true);
    if ((rc & 0xFF) == SQLITE_FULL) {
        // A WAL copied to its end starts over in the room it already has on the disk.
        checkpointer_->request();
        rc = writeWhatFits();
    }
    std::erase_if(pending_, [](const Node* node) { return !node->second.dirty; });
    if (!allStored()) {
        heldBack(rc);
        return;
    }
    failure_ = SQLITE_OK;
    platform::keepDataFolder();
    if (++commitsSinceCheckpoint_ >= kCommitsPerCheckpoint) {
        commitsSinceCheckpoint_ = 0;
        if (std::string failure = checkpointer_->takeFailure(); !failure.empty())
            log::error("PREFS", "{}", failure);
        checkpointer_->request();
    }
}

// The values of `nodes`, and the tables' rows `withTables`, in one transaction.
int PrefsStore::write(std::span<Node* const> nodes, bool withTables) {
    int rc = step(begin_);
    for (Node* node : nodes) {
        if (rc != SQLITE_DONE) break;
        const std::string& key = node->first;
        const auto& value = node->second.value;
        if (std::holds_alternative<Removed>(value)) {
            sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_STATIC);
            rc = step(remove_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.data(), int(text.size()), SQLITE_STATIC);
        }
        rc = step(upsert_);
    }
    if (withTables)
        for (auto& table : tables_)
            if (rc == SQLITE_DONE && table->pending()) rc = table->write();
    if (rc == SQLITE_DONE) rc = step(commit_);
    if (rc != SQLITE_DONE) {
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        return rc;
    }
    for (Node* node : nodes)
        node->second.dirty = false;
    if (withTables)
        for (auto& table : tables_)
            table->written();
    return SQLITE_OK;
}

// The disk has no room for the whole of the pending writes. Rather than wait for room for all
// of them (which may never come, as they pile up), the keys that matter most go first, each
// alone; then the rest together, or, if that is still too much, each alone. A frame's writes
// are then not stored together: on a full disk, what fits is worth more than that.
int PrefsStore::writeWhatFits() {
    int failure = SQLITE_FULL;
    auto attempt = [&](std::span<Node* const> nodes, bool withTables) {
        int rc = write(nodes, withTables);
        if (rc != SQLITE_OK) failure = rc;
        return rc == SQLITE_OK;
    };
    auto rest = pending_.begin();
    for (const std::string& key : storeFirst_) {
        auto found =
            std::find_if(rest, pending_.end(), [&](const Node* n) { return n->first == key; });
        if (found == pending_.end()) continue;
        std::iter_swap(rest, found);
        attempt({&*rest, 1}, false);
        ++rest;
    }
    if ((rest == pending_.end() && !tablesPending()) ||
        attempt(std::span<Node* const>(pending_).subspan(size_t(rest - pending_.begin())), true))
        return failure;
    for (; rest != pending_.end(); ++rest)
        attempt({&*rest, 1}, false);
    if (tablesPending()) attempt({}, true);
    return failure;
}

// Told once when commits start failing, naming the keys held back; what is still held back at
// shutdown is told again there.
void PrefsStore::heldBack(int rc) {
    if (failure_ == SQLITE_OK)
        log::error("PREFS", "cannot store {} in '{}': {}; retrying with every frame", pendingKeys(),
                   path_, sqlite3_errstr(rc));
    failure_ = rc;
}

std::string PrefsStore::pendingKeys() const {
    std::string keys;
    for (const Node* node : pending_)
        keys += (keys.empty() ? "'" : ", '") + node->first + "'";
    for (const auto& table : tables_)
        if (table->pending()) keys += (keys.empty() ? "" : ", ") + table->pendingDescription();
    return keys;
}

// [SECTION] Tables

PrefsTable* PrefsStore::table(std::string_view name) const {
    for (const auto& table : tables_)
        if (table->name() == name) return table.get();
    return nullptr;
}

// The open table is found first: opening one on every use is a look-up, with nothing made.
PrefsTable* PrefsStore::openTable(const prefs::TableShape& shape, std::string& problem) {
    if (PrefsTable* open = table(shape.name)) {
        if (open->hasShape(shape)) return open;
        problem = "table '" + open->name() + "' is open with other columns or capacity";
        return nullptr;
    }
    if (problem = PrefsTable::shapeProblem(shape); !problem.empty()) return nullptr;
    auto& added = tables_.emplace_back(std::make_unique<PrefsTable>(shape));
    if (db_)
        if (std::string why = added->attach(db_, writable()); !why.empty())
            log::error("PREFS",
                       "table '{}' in '{}' cannot be used ({}); its rows are kept in "
                       "memory only, and the file's table is left as it is",
                       added->name(), path_, why);
    return added.get();
}

int64_t PrefsStore::keptThrough(const PrefsTable& table) const {
    return writable() && table.writesToFile() ? table.storedId() : table.newestId();
}

}  // namespace engine
