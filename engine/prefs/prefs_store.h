#pragma once
// The stored settings behind engine_interface/prefs.h: named 32-bit ints and strings in
// DATA/prefs.sqlite3 (WAL), all held in memory, and the tables of rows kept beside them
// (prefs_table.h); the writes of a frame, values and rows alike, are committed together.
// No write is dropped without a word: what cannot be stored is logged by key, and kept to be
// tried again until shutdown, when allStored() tells whether anything was lost.
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/module.h"
#include "engine/prefs/prefs_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Checkpointer;

class PrefsStore : public Module {
public:
    /// How long shutdown() goes on retrying writes that a lock or a full disk holds back.
    static constexpr std::chrono::milliseconds kShutdownRetry{2000};

    /// Opens or makes `folder`/prefs.sqlite3. A damaged file is logged and moved aside, and play
    /// goes on with an empty store; a sound file that cannot be written is opened read-only, with
    /// a warning; a file that cannot be read at all leaves the store in memory only, with an
    /// error. `storeFirst` names the keys that matter most (the coins): when the disk has no room
    /// for a frame's writes, they are stored before the others.
    explicit PrefsStore(const std::string& folder, std::vector<std::string> storeFirst = {});
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t getInt(std::string_view key,
                   int32_t defaultValue) const;  ///< default if absent or a string
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int32_t value);  ///< stored at commit()
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);  ///< removed at commit()
    std::vector<std::string> keys() const;

    /// The open table of that shape, opened now (see prefs::openTable) when it is not; nullptr
    /// with the reason when the shape is bad or differs from the open table's.
    PrefsTable* openTable(const prefs::TableShape& shape, std::string& problem);
    PrefsTable* table(std::string_view name) const;  ///< nullptr when not open
    /// The newest row of `table` that is on disk; the newest row when it will never be.
    int64_t keptThrough(const PrefsTable& table) const;

    /// A stored int or string.
    using Value = std::variant<int32_t, std::string>;
    /// Every stored value by key, sorted by key (a playtest recording's start and end).
    std::vector<std::pair<std::string, Value>> values() const;
    /// Writes a value as setInt or setString would.
    void set(std::string_view key, const Value& value);

    /// Commits the writes since the last commit as one transaction; nothing when there are none.
    /// Called at the end of every frame, and by the app loop on pause and backgrounding. When the
    /// disk has no room for all of them, stores what fits, the `storeFirst` keys first; what is
    /// held back (by that or a lock) is logged by key and tried again at the next commit.
    void commit();
    void endFrame() override { commit(); }
    /// Commits, retrying for up to kShutdownRetry what is held back, logs as an error the keys
    /// that still could not be stored, stops the checkpoint worker and closes the file. Once.
    void shutdown() override;

    const std::string& path() const { return path_; }  ///< the database file
    /// False when the file is open read-only or could not be opened: no write will be stored.
    bool writable() const { return access_ == Access::ReadWrite; }
    /// True while no write waits to be stored; false after shutdown() when some were lost.
    bool allStored() const { return pending_.empty() && !tablesPending(); }

private:
    struct Removed {};  // a key deleted, until its removal is stored
    struct Entry {
        std::variant<int32_t, std::string, Removed> value;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Values::value_type;

    enum class OpenResult { Ok, Damaged, Unwritable, Unavailable };
    enum class Access { ReadWrite, ReadOnly, MemoryOnly };
    static OpenResult classify(int rc);
    OpenResult open(std::string& problem);
    OpenResult openReadOnly(std::string& problem);
    OpenResult readFrom(const std::string& name, std::string& problem, int& rc);
    OpenResult load(std::string& problem, bool& fresh);
    bool prepareWrites();
    void close();
    void markDirty(Node& node);
    int write(std::span<Node* const> nodes, bool withTables);
    bool tablesPending() const;
    int writeWhatFits();
    void heldBack(int rc);
    std::string pendingKeys() const;

    std::string path_;
    std::vector<std::string> storeFirst_;
    Values values_;
    std::vector<Node*> pending_;  // nodes of values_, stable across rehashing
    std::vector<std::unique_ptr<PrefsTable>> tables_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
    int commitsSinceCheckpoint_ = 0;
    Access access_ = Access::ReadWrite;
    std::string cannotWrite_;  // why, when not ReadWrite
    int failure_ = 0;          // the code of the failing commits, 0 (SQLITE_OK) while they succeed
    bool shutDown_ = false;
};

}  // namespace engine
