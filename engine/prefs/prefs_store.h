#pragma once
// The stored settings behind engine_interface/prefs.h: named 32-bit ints and strings in
// DATA/prefs.sqlite3 (WAL), all held in memory; the writes of a frame are committed together.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/module.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Checkpointer;

class PrefsStore : public Module {
public:
    /// Opens or makes `folder`/prefs.sqlite3; a damaged file is logged and moved aside, and
    /// play goes on with an empty store (held in memory only if no file can be made).
    explicit PrefsStore(const std::string& folder);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t getInt(std::string_view key,
                   int32_t defaultValue) const;  ///< default if absent or a string
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int32_t value);  ///< stored at commit()
    void setString(std::string_view key, std::string_view value);

    /// Commits the writes since the last commit as one transaction; nothing when there are none.
    /// Called at the end of every frame, and by the app loop on pause and backgrounding.
    void commit();
    void endFrame() override { commit(); }
    void shutdown() override;  ///< Commits, stops the checkpoint worker and closes the file.

    const std::string& path() const { return path_; }  ///< the database file

private:
    struct Entry {
        std::variant<int32_t, std::string> value;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    enum class OpenResult { Ok, Damaged, Unavailable };
    OpenResult open(std::string& problem);
    OpenResult load(std::string& problem, bool& fresh);
    bool useWriteAheadLog();
    bool prepareWrites();
    void close();
    void markDirty(Values::value_type& node);

    std::string path_;
    Values values_;
    std::vector<Values::value_type*> pending_;  // nodes of values_, stable across rehashing
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
    int commitsSinceCheckpoint_ = 0;
    bool commitFailing_ = false;  // logged once per run of failures
};

}  // namespace engine
