#pragma once
// Stored settings: named 32-bit ints and strings that survive restarts, and tables of rows kept
// beside them. Reads come from memory; the writes of a frame (values, removals and rows alike)
// are committed together at its end, as one transaction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

int32_t getInt(std::string_view key, int32_t defaultValue = 0);
void setInt(std::string_view key, int32_t value);
std::string getString(std::string_view key, std::string_view defaultValue = {});
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
/// Removes the key, stored at the end of this frame; reads then give their defaults.
void deleteKey(std::string_view key);
/// Every key held, in no particular order.
std::vector<std::string> keys();

// ---- Tables ---------------------------------------------------------------------------------
// A table lives in the settings' file, in a table of its own, and is written in the same frame
// transaction as the settings: a row and the values changed with it in its frame are stored
// together or not at all. A row is a fixed list of 64-bit ints and a text. Rows are appended,
// numbered from 1 up, never changed; only the newest `capacity` are kept, in memory and on disk.

inline constexpr int kMaxTableRows = 1'000'000;  ///< The largest capacity a table may have.

/// A table's name and columns. Names: lower-case letters, digits and '_', a letter first, at
/// most 32 characters; a table is not named "prefs" (the settings' own).
struct TableShape {
    std::string_view name;
    std::span<const std::string_view> numbers;  ///< The int columns, in row order.
    std::string_view text;                      ///< The text column; empty: none.
    int capacity = 0;                           ///< Rows kept, 1..kMaxTableRows.
};

/// A row as it is held; `numbers` and `text` stay valid until the table next changes.
struct TableRow {
    int64_t id = 0;  ///< 0: there is no such row.
    std::span<const int64_t> numbers;
    std::string_view text;
};

/// Opens the table in the current world's store, reading its newest rows, and makes it in the
/// file when missing; opening an open table again does nothing. False (logged) when the shape
/// breaks the rules above or differs from the open one's, or when the file's table has other
/// columns: that table is left as it is, and this run's rows are kept in memory only.
bool openTable(const TableShape& shape);
/// Appends a row to an open table, stored at the end of this frame: its id, or 0 (logged) when
/// the table is not open or `numbers` does not hold one value per int column.
int64_t appendRow(std::string_view table, std::span<const int64_t> numbers, std::string_view text);
int rowCount(std::string_view table);             ///< Rows held; 0 when the table is not open.
TableRow row(std::string_view table, int index);  ///< 0 is the oldest row held.
/// The newest row on disk: rows up to it are kept whatever happens to the process. In a store
/// that cannot be written (read-only, or in memory only), the newest row, as none ever will be.
int64_t keptThrough(std::string_view table);
/// Removes every row, stored at the end of this frame.
void clearTable(std::string_view table);

}  // namespace engine::prefs
