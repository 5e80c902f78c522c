/*
 * Holds the newest rows of one table in a fixed-size ring and mirrors them into an SQLite table of
 * the same shape. A shape must pass shapeProblem() before construction; attach() then fills the
 * ring from the file and prepares the statements. append() and clear() change memory only. While
 * pending() is true, the caller runs write() inside its transaction and calls written() once that
 * is committed, so storedId_ marks the boundary between rows on disk and rows still waiting.
 */
#include "engine/prefs/prefs_table.h"

#include <sqlite3.h>

#include <algorithm>

namespace engine {

namespace {

constexpr size_t kMaxNameLength = 32;
constexpr size_t kMaxColumns = 32;

// Names go into SQL as they stand, so only plain identifiers pass: no quoting, no injection.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name[0] < 'a' || name[0] > 'z')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Runs a statement that yields no rows, then resets it so it can be bound and run again. The
// result comes from the step, because that is the outcome callers compare with SQLITE_DONE.
int step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, so that the byte count is of the UTF-8 form. Using
    // the count keeps zero bytes inside the text; NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string();
}

}  // namespace

std::string PrefsTable::shapeProblem(const prefs::TableShape& shape) {
    const std::string table = "table '" + std::string(shape.name) + "': ";
    if (!plainName(shape.name) || shape.name == "prefs" || shape.name.starts_with("sqlite"))
        return table +
               "a table's name is a lower-case letter, then letters, digits and '_' (at "
               "most 32), and neither 'prefs' nor 'sqlite...'";
    if (shape.numbers.size() > kMaxColumns)
        return table + "at most " + std::to_string(kMaxColumns) + " int columns";
    std::vector<std::string_view> names(shape.numbers.begin(), shape.numbers.end());
    if (!shape.text.empty()) names.push_back(shape.text);
    // The key column joins the list last, so a column called 'id' is caught by the same search as
    // a duplicate: with {score, id}, the second name finds this one.
    names.push_back("id");
    for (size_t i = 0; i < names.size(); ++i) {
        if (!plainName(names[i]))
            return table + "column '" + std::string(names[i]) +
                   "' is not a lower-case letter, then letters, digits and '_' (at most 32)";
        if (std::find(names.begin() + long(i) + 1, names.end(), names[i]) != names.end())
            return table + "column '" + std::string(names[i]) + "' is named twice (or is 'id')";
    }
    if (shape.capacity < 1 || shape.capacity > prefs::kMaxTableRows)
        return table + "its capacity is " + std::to_string(shape.capacity) + ", not 1 to " +
               std::to_string(prefs::kMaxTableRows);
    return {};
}

PrefsTable::PrefsTable(const prefs::TableShape& shape)
    : name_(shape.name),
      columns_(shape.numbers.begin(), shape.numbers.end()),
      textColumn_(shape.text),
      capacity_(shape.capacity) {}

PrefsTable::~PrefsTable() {
    detach();
}

bool PrefsTable::hasShape(const prefs::TableShape& shape) const {
    // The four-iterator std::equal compares lengths too, and order counts: {a, b} is not the shape
    // {b, a}.
    return shape.name == name_ && shape.text == textColumn_ && shape.capacity == capacity_ &&
           std::equal(shape.numbers.begin(), shape.numbers.end(), columns_.begin(), columns_.end());
}

// [SECTION] The file's table

std::string PrefsTable::createSql() const {
    // The order id, int columns, text is relied on elsewhere: prepare() inserts without naming
    // columns, and readRows() and write() count positions from it.
    std::string sql = "CREATE TABLE " + name_ + "(id INTEGER PRIMARY KEY NOT NULL";
    for (const std::string& column : columns_)
        sql += ", " + column + " INTEGER NOT NULL";
    if (!textColumn_.empty()) sql += ", " + textColumn_ + " TEXT NOT NULL";
    return sql + ")";
}

// The file's columns must be ours, in our order: another build's table is not ours to change.
std::string PrefsTable::checkColumns(sqlite3* db, bool& missing) const {
    sqlite3_stmt* info = nullptr;
    std::vector<std::string> found;
    int rc =
        sqlite3_prepare_v2(db, ("PRAGMA table_info(" + name_ + ")").c_str(), -1, &info, nullptr);
    // For a table that does not exist, table_info yields no rows and no error, so an empty list
    // means missing. Field 1 of each row is the column's name.
    while (rc == SQLITE_OK && sqlite3_step(info) == SQLITE_ROW)
        found.push_back(columnText(info, 1));
    sqlite3_finalize(info);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    missing = found.empty();
    std::vector<std::string> expected{"id"};
    expected.insert(expected.end(), columns_.begin(), columns_.end());
    if (!textColumn_.empty()) expected.push_back(textColumn_);
    if (missing || found == expected) return {};
    std::string list;
    for (const std::string& column : found)
        list += (list.empty() ? "" : ", ") + column;
    return "the file's table has the columns (" + list + ")";
}

std::string PrefsTable::readRows(sqlite3* db) {
    std::string sql = "SELECT id";
    for (const std::string& column : columns_)
        sql += ", " + column;
    const bool hasText = !textColumn_.empty();
    if (hasText) sql += ", " + textColumn_;
    // Descending order with a limit picks the newest rows when the file holds more than the
    // capacity.
    sql += " FROM " + name_ + " ORDER BY id DESC LIMIT " + std::to_string(capacity_);
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
    // Rows are gathered here first, so a bad row or a failed read leaves the ring as it was.
    std::vector<int64_t> ids, numbers;
    std::vector<std::string> texts;
    const int width = int(columns_.size());
    std::string problem;
    if (rc == SQLITE_OK) rc = sqlite3_step(rows);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(rows)) {
        // SQLite can store another type than the column declares, and its column readers would
        // convert it silently, so types are checked first. Column 0 is the id, hence the count up
        // to and including `width`.
        for (int c = 0; c <= width; ++c)
            if (sqlite3_column_type(rows, c) != SQLITE_INTEGER) problem = "a number that is not";
        if (hasText && sqlite3_column_type(rows, width + 1) != SQLITE_TEXT)
            problem = "a text that is not";
        if (!problem.empty()) break;
        ids.push_back(sqlite3_column_int64(rows, 0));
        for (int c = 1; c <= width; ++c)
            numbers.push_back(sqlite3_column_int64(rows, c));
        texts.push_back(hasText ? columnText(rows, width + 1) : std::string());
    }
    sqlite3_finalize(rows);
    if (!problem.empty()) return "a row holds " + problem;
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    // Newest first from the file, oldest first in the ring.
    ids_.assign(size_t(capacity_), 0);
    numbers_.assign(size_t(capacity_) * columns_.size(), 0);
    texts_.assign(size_t(capacity_), {});
    head_ = 0;
    count_ = int(ids.size());
    for (int i = 0; i < count_; ++i) {
        // Ids read as 9, 8, 7 land as 7, 8, 9: slot 0 takes from = 2.
        const size_t from = size_t(count_ - 1 - i);
        ids_[size_t(i)] = ids[from];
        std::copy_n(numbers.begin() + long(from * columns_.size()), columns_.size(),
                    numbers_.begin() + long(size_t(i) * columns_.size()));
        texts_[size_t(i)] = std::move(texts[from]);
    }
    // Numbering goes on from the newest row read, and everything read counts as stored. With no
    // rows the next id is 1.
    lastId_ = storedId_ = count_ > 0 ? ids_[size_t(count_ - 1)] : 0;
    return {};
}

bool PrefsTable::prepare(sqlite3* db) {
    std::string insert = "INSERT OR REPLACE INTO " + name_ + " VALUES(?";
    // The first placeholder is the id; the loop adds one per int column and one more for a text
    // column. Two int columns and a text give 1 + 3 = 4.
    for (size_t i = textColumn_.empty() ? 1 : 0; i <= columns_.size(); ++i)
        insert += ", ?";
    insert += ")";
    const std::string trim = "DELETE FROM " + name_ + " WHERE id <= ?1";
    const std::string clearAll = "DELETE FROM " + name_;
    auto one = [&](const std::string& sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                  nullptr) == SQLITE_OK;
    };
    if (one(insert, insert_) && one(trim, trim_) && one(clearAll, clearAll_)) return true;
    // Drops a partial set, so that insert_ is null and writesToFile() answers false.
    detach();
    return false;
}

// Reading replaces the ring's contents, so this belongs before the first append(). With a
// read-only file the rows are loaded but no statements are prepared, so later changes stay in
// memory and pending() remains false.
std::string PrefsTable::attach(sqlite3* db, bool writable) {
    bool missing = false;
    if (std::string problem = checkColumns(db, missing); !problem.empty()) return problem;
    if (missing) {
        // A store that cannot be written keeps its rows in memory, as it does its values.
        if (!writable) return {};
        if (sqlite3_exec(db, createSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db);
    }
    if (std::string problem = readRows(db); !problem.empty()) return problem;
    if (writable && !prepare(db)) return sqlite3_errmsg(db);
    return {};
}

// Must run before the connection closes, since the statements belong to it. Finalizing a null
// statement does nothing, so repeated calls are fine.
void PrefsTable::detach() {
    for (sqlite3_stmt** statement : {&insert_, &trim_, &clearAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// [SECTION] Rows

int64_t PrefsTable::append(std::span<const int64_t> numbers, std::string_view text) {
    // The ring gets its full size on first use, unless readRows() has already sized it. `numbers`
    // must hold exactly width() values, because the copy below takes its length from it.
    if (ids_.empty()) {
        ids_.assign(size_t(capacity_), 0);
        numbers_.assign(size_t(capacity_) * columns_.size(), 0);
        texts_.assign(size_t(capacity_), {});
    }
    int at = 0;
    if (count_ < capacity_) {
        at = slot(count_++);
    } else {
        // With capacity 3 and head_ 0, a fourth row overwrites slot 0 and head_ becomes 1, so the
        // order from oldest to newest is slots 1, 2, 0.
        at = head_;  // the oldest row gives way
        head_ = (head_ + 1) % capacity_;
    }
    ids_[size_t(at)] = ++lastId_;
    std::copy(numbers.begin(), numbers.end(),
              numbers_.begin() + long(size_t(at) * columns_.size()));
    texts_[size_t(at)].assign(text);  // keeps its buffer: no allocation when it fits
    return lastId_;
}

void PrefsTable::clear() {
    // lastId_ is kept, so rows appended after a clearing still have ids above storedId_ and are
    // seen as new by write(). Without a file to write there is no clearing to wait for.
    head_ = count_ = 0;
    clearPending_ = writesToFile();
}

prefs::TableRow PrefsTable::row(int index) const {
    if (index < 0 || index >= count_) return {};
    const size_t at = size_t(slot(index));
    return {ids_[at], std::span(numbers_).subspan(at * columns_.size(), columns_.size()),
            texts_[at]};
}

int PrefsTable::write() {
    int rc = SQLITE_DONE;
    // The clearing goes before the inserts, or it would delete the rows added since.
    if (clearPending_) rc = step(clearAll_);
    // The rows after the newest stored one, oldest first; rows that gave way before they were
    // stored would only have been trimmed.
    int first = count_;
    while (first > 0 && ids_[size_t(slot(first - 1))] > storedId_)
        --first;
    const int width = int(columns_.size());
    for (int i = first; i < count_ && rc == SQLITE_DONE; ++i) {
        const prefs::TableRow r = row(i);
        sqlite3_bind_int64(insert_, 1, r.id);
        for (int c = 0; c < width; ++c)
            sqlite3_bind_int64(insert_, c + 2, r.numbers[size_t(c)]);
        // SQLITE_STATIC makes no copy: the text has to stay unchanged until the step below has
        // run.
        if (!textColumn_.empty())
            sqlite3_bind_text(insert_, width + 2, r.text.data(), int(r.text.size()), SQLITE_STATIC);
        rc = step(insert_);
    }
    // Ids grow by one per append, so with capacity 3 and lastId_ 5 the rows up to id 2 go and 3,
    // 4, 5 stay.
    if (rc == SQLITE_DONE && first < count_ && lastId_ > capacity_) {
        sqlite3_bind_int64(trim_, 1, lastId_ - capacity_);
        rc = step(trim_);
    }
    return rc;
}

void PrefsTable::written() {
    // Call this only after a successful commit, with no append() or clear() since write(). After a
    // rollback both fields keep their old values, so the next write() repeats the whole work.
    storedId_ = lastId_;
    clearPending_ = false;
}

std::string PrefsTable::pendingDescription() const {
    int rows = 0;
    // Counts back from the newest row, as write() does, so rows that gave way before being stored
    // are not included.
    for (int i = count_; i > 0 && ids_[size_t(slot(i - 1))] > storedId_; --i)
        ++rows;
    return std::to_string(rows) + " row(s)" + (clearPending_ ? " and the clearing" : "") + " of '" +
           name_ + "'";
}

}  // namespace engine
