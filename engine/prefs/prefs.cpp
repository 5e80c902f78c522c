// engine::prefs: the free functions game code uses, on the current world's store.
#include "engine_interface/prefs.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine_interface/log.h"

namespace engine::prefs {

namespace {

// Null both without a world and in a world that has no PrefsStore module, so each caller needs its
// own fallback. The error goes through the world when there is one, otherwise straight to the log.
PrefsStore* store() {
    constexpr std::string_view none =
        "PREFS: no store is open; reads give their defaults and writes are dropped";
    World* world = World::currentOrNull();
    PrefsStore* store = world ? world->module<PrefsStore>() : nullptr;
    if (!store && world) world->errorOnce(none);
    if (!world) log::write(log::Level::Error, none);
    return store;
}

}  // namespace

// A key that holds a string gives the default too; the store converts nothing.
int32_t getInt(std::string_view key, int32_t defaultValue) {
    PrefsStore* s = store();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

void setInt(std::string_view key, int32_t value) {
    if (PrefsStore* s = store()) s->setInt(key, value);
}

std::string getString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* s = store();
    return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}

void setString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = store()) s->setString(key, value);
}

bool hasKey(std::string_view key) {
    PrefsStore* s = store();
    return s && s->hasKey(key);
}

void deleteKey(std::string_view key) {
    if (PrefsStore* s = store()) s->deleteKey(key);
}

// The order is that of the store's map; nothing is sorted here.
std::vector<std::string> keys() {
    PrefsStore* s = store();
    return s ? s->keys() : std::vector<std::string>{};
}

// [SECTION] Tables

namespace {

// Logs only when a store exists but the table does not, as store() has already reported a missing
// store. `use` opens the message.
PrefsTable* openTableNamed(std::string_view name, const char* use) {
    PrefsStore* s = store();
    PrefsTable* table = s ? s->table(name) : nullptr;
    if (s && !table) log::error("PREFS", "{}: table '{}' is not open", use, name);
    return table;
}

}  // namespace

// Opening a table again with the same shape succeeds; another shape or capacity fails. True does
// not promise storage: a table that cannot be attached to the file keeps its rows in memory.
bool openTable(const TableShape& shape) {
    PrefsStore* s = store();
    if (!s) return false;
    std::string problem;
    if (s->openTable(shape, problem)) return true;
    log::error("PREFS", "{}", problem);
    return false;
}

int64_t appendRow(std::string_view table, std::span<const int64_t> numbers, std::string_view text) {
    PrefsTable* t = openTableNamed(table, "appending a row");
    if (!t) return 0;
    // Checked before append() sees the row: for a width of 3, a span of 2 numbers is logged and
    // gives 0.
    if (numbers.size() != t->width()) {
        log::error("PREFS", "a row of table '{}' holds {} numbers, not {}; it is not appended",
                   table, numbers.size(), t->width());
        return 0;
    }
    return t->append(numbers, text);
}

// Unlike appending or clearing, reading a table that is not open logs nothing about it and counts
// as empty.
int rowCount(std::string_view table) {
    PrefsStore* s = store();
    const PrefsTable* t = s ? s->table(table) : nullptr;
    return t ? t->count() : 0;
}

TableRow row(std::string_view table, int index) {
    PrefsStore* s = store();
    const PrefsTable* t = s ? s->table(table) : nullptr;
    return t ? t->row(index) : TableRow{};
}

// The last stored row id, which moves on with a commit. If the store or table cannot write, it is
// the newest id instead, so code waiting for a row to be kept does not wait for ever.
int64_t keptThrough(std::string_view table) {
    PrefsStore* s = store();
    const PrefsTable* t = s ? s->table(table) : nullptr;
    return t ? s->keptThrough(*t) : 0;
}

void clearTable(std::string_view table) {
    if (PrefsTable* t = openTableNamed(table, "clearing")) t->clear();
}

}  // namespace engine::prefs
