// Tables of rows beside the stored settings: kept in the same file and the same frame
// transaction as the values, trimmed to their capacity, cleared, and refused when their shape or
// the file's table is not theirs. Also the removal of keys.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/stored_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::PrefsStore;
using engine::PrefsTable;

// The order ties these names to the numbers of a row: numbers[0] is the price and numbers[1] the
// side.
constexpr std::array<std::string_view, 2> kColumns{"price", "side"};

// Two calls can differ in capacity only, which lets a test ask for a table that is already open
// with another capacity.
engine::prefs::TableShape deals(int capacity = 5) {
    return {"deals", kColumns, "item", capacity};
}

// For shapes that have to be accepted: a refusal fails the test and prints the reason the store
// gave.
PrefsTable& open(PrefsStore& store, const engine::prefs::TableShape& shape) {
    std::string problem;
    PrefsTable* table = store.openTable(shape, problem);
    EXPECT_NE(table, nullptr) << problem;
    return *table;
}

// The side is the same in each row, since the checks compare ids, prices and items only.
void append(PrefsTable& table, int64_t price, std::string_view item) {
    const std::array<int64_t, 2> numbers{price, 1};
    table.append(numbers, item);
}

// The file's rows of `table`, oldest first: "id:price:item".
std::vector<std::string> fileRows(const std::string& path, const std::string& table) {
    // A connection of its own sees what has been committed, not what the store still holds in
    // memory.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // If the query cannot be prepared, for example because the file has no such table, the result
    // stays empty. An empty list therefore does not tell a missing table from one without rows.
    if (sqlite3_prepare_v2(db, ("SELECT id, price, item FROM " + table + " ORDER BY id").c_str(),
                           -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.push_back(std::to_string(sqlite3_column_int64(s, 0)) + ":" +
                           std::to_string(sqlite3_column_int64(s, 1)) + ":" +
                           reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Writes the rows held in memory in the same id:price:item form as fileRows(), so one expected
// list serves for both.
std::vector<std::string> heldRows(const PrefsTable& table) {
    std::vector<std::string> rows;
    for (int i = 0; i < table.count(); ++i) {
        auto r = table.row(i);
        rows.push_back(std::to_string(r.id) + ":" + std::to_string(r.numbers[0]) + ":" +
                       std::string(r.text));
    }
    return rows;
}

TEST(PrefsTable, RowsAreStoredWithTheFramesValuesAndOnlyTheNewestAreKept) {
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        PrefsTable& table = open(store, deals(3));
        store.setInt("TotalCoins", 1990);
        append(table, 10, "Milk");
        // keptThrough() is compared with row ids here: 0 while no row is stored, 1 once row 1 is
        // in the file.
        EXPECT_EQ(store.keptThrough(table), 0) << "not on disk before the frame ends";
        EXPECT_TRUE(fileRows(store.path(), "deals").empty());
        // The -1 stands for a key that the file does not hold. The value and the row must both be
        // absent now and both be there after endFrame().
        EXPECT_EQ(readStoredFile(store.path()).intAt("TotalCoins"), -1);
        store.endFrame();
        EXPECT_EQ(store.keptThrough(table), 1);
        EXPECT_EQ(fileRows(store.path(), "deals"), (std::vector<std::string>{"1:10:Milk"}));
        EXPECT_EQ(readStoredFile(store.path()).intAt("TotalCoins"), 1990);

        // Rows 2 to 5 make five in a table for three, so 1 and 2 must go from memory and file
        // alike, while the others keep their ids.
        for (int i = 2; i <= 5; ++i)
            append(table, i * 10, "Item " + std::to_string(i));
        store.endFrame();
        const std::vector<std::string> newest{"3:30:Item 3", "4:40:Item 4", "5:50:Item 5"};
        EXPECT_EQ(heldRows(table), newest);
        EXPECT_EQ(fileRows(store.path(), "deals"), newest);
        EXPECT_EQ(store.keptThrough(table), 5);
    }
    PrefsStore store(folder.path());
    PrefsTable& table = open(store, deals(3));
    EXPECT_EQ(heldRows(table),
              (std::vector<std::string>{"3:30:Item 3", "4:40:Item 4", "5:50:Item 5"}));
    append(table, 60, "Cola");
    // Index 2 is the newest of the three rows held. Row 3 has made way, and the new row is
    // numbered 6 after the stored 5, not 4 after the count of rows.
    EXPECT_EQ(table.row(2).id, 6) << "numbers go on from the file's newest row";
    store.endFrame();
    EXPECT_EQ(fileRows(store.path(), "deals"),
              (std::vector<std::string>{"4:40:Item 4", "5:50:Item 5", "6:60:Cola"}));
}

TEST(PrefsTable, ClearingAndTheRowsAfterItInTheSameFrameGoTogether) {
    TempFolder folder;
    PrefsStore store(folder.path());
    PrefsTable& table = open(store, deals());
    append(table, 10, "Milk");
    append(table, 20, "Cola");
    store.endFrame();
    // The clearing is still pending when the next row is added. At the commit it must take rows 1
    // and 2 and leave the row that came after it.
    table.clear();
    append(table, 30, "Robot");
    // Clearing does not start the ids again: the new row is 3, not 1.
    EXPECT_EQ(heldRows(table), (std::vector<std::string>{"3:30:Robot"}));
    EXPECT_EQ(fileRows(store.path(), "deals").size(), 2u) << "nothing changes before the commit";
    store.endFrame();
    EXPECT_EQ(fileRows(store.path(), "deals"), (std::vector<std::string>{"3:30:Robot"}));
}

TEST(PrefsTable, ATableWithoutATextColumnKeepsItsNumbers) {
    TempFolder folder;
    const std::array<std::string_view, 2> columns{"at", "coins"};
    // An empty name in the third place means that the table has no text column; its rows are then
    // given and read back with an empty text.
    const engine::prefs::TableShape points{"points", columns, "", 10};
    const std::array<int64_t, 2> row{61000, 2010};
    {
        PrefsStore store(folder.path());
        // No endFrame() follows, so the row reaches the file only if closing the store commits it.
        open(store, points).append(row, "");
    }
    PrefsStore store(folder.path());
    PrefsTable& table = open(store, points);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.row(0).numbers[0], 61000);
    EXPECT_EQ(table.row(0).numbers[1], 2010);
    EXPECT_EQ(table.row(0).text, "");
}

// A lock held by another program keeps the whole frame out, rows and values alike, and nothing
// counts as kept until the retry gets in.
TEST(PrefsTable, RowsHeldBackByALockAreNotKeptUntilTheyAreStored) {
    TempFolder folder;
    LogCapture log;
    PrefsStore store(folder.path());
    PrefsTable& table = open(store, deals());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    // The store may still be writing the table it just made: wait for it, then hold the lock.
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("TotalCoins", 2010);
    append(table, 10, "Milk");
    store.endFrame();
    // The frame has ended but its commit found the lock, so row 1 must not be reported as kept
    // yet.
    EXPECT_EQ(store.keptThrough(table), 0);
    EXPECT_FALSE(store.allStored());
    EXPECT_TRUE(log.has({"PREFS: ", "'TotalCoins'", "1 row(s) of 'deals'"})) << log.all();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing new has been written since the last frame; ending a frame must be enough to retry
    // what was held back.
    store.endFrame();
    EXPECT_EQ(store.keptThrough(table), 1);
    EXPECT_TRUE(store.allStored());
    EXPECT_EQ(fileRows(store.path(), "deals"), (std::vector<std::string>{"1:10:Milk"}));
    EXPECT_EQ(readStoredFile(store.path()).intAt("TotalCoins"), 2010);
}

TEST(PrefsTable, ShapesThatAreNotPlainNamesOrSensibleCapacitiesAreRefused) {
    TempFolder folder;
    PrefsStore store(folder.path());
    // `twice` holds its name once; the clash is with the text column, which the cases call `item`
    // too. `id` clashes with the column that numbers the rows.
    const std::array<std::string_view, 1> id{"id"}, twice{"item"}, spaced{"a b"};
    struct Case {
        engine::prefs::TableShape shape;
        const char* why;
    };
    // Each case spoils one thing in a shape that would otherwise do, so the refusal can be put
    // down to that.
    const Case cases[] = {
        {{"prefs", kColumns, "item", 5}, "the settings' own table"},
        {{"sqlite_master", kColumns, "item", 5}, "SQLite's own"},
        {{"Deals", kColumns, "item", 5}, "upper case"},
        {{"deals; DROP TABLE prefs", kColumns, "item", 5}, "not a plain name"},
        {{"", kColumns, "item", 5}, "empty"},
        {{"deals", id, "item", 5}, "a column named id"},
        {{"deals", twice, "item", 5}, "a column named twice"},
        {{"deals", spaced, "item", 5}, "a column that is not a plain name"},
        {{"deals", kColumns, "item", 0}, "no capacity"},
        {{"deals", kColumns, "item", engine::prefs::kMaxTableRows + 1}, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string problem;
        EXPECT_EQ(store.openTable(c.shape, problem), nullptr);
        // Only the start of the phrase is looked for, since the table's name differs from case to
        // case.
        EXPECT_NE(problem.find("table '"), std::string::npos) << problem;
    }
    // Several of the refused shapes were called `deals` as well, so this also shows that a refusal
    // leaves the name free for a proper shape.
    open(store, deals());
    std::string problem;
    EXPECT_EQ(store.openTable(deals(6), problem), nullptr) << "open with another capacity";
    // Asking again must give back the very table that is open, not a second one with rows of its
    // own.
    EXPECT_EQ(store.openTable(deals(), problem), store.table("deals")) << "the same shape again";
}

TEST(PrefsTable, AFileTableWithOtherColumnsIsLeftAloneAndRowsStayInMemory) {
    TempFolder folder;
    { PrefsStore store(folder.path()); }
    // The store made and closed above leaves a sound file, so the foreign table added here is the
    // only thing that does not fit.
    const std::string path = folder.file("prefs.sqlite3");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE deals(id INTEGER PRIMARY KEY, cost INTEGER, what TEXT);"
                           "INSERT INTO deals VALUES(1, 5, 'older build');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    PrefsStore store(folder.path());
    // The shape itself is fine, so opening must still succeed: the mismatch is logged, and the
    // caller gets a table that works in memory.
    PrefsTable& table = open(store, deals());
    EXPECT_TRUE(log.has({"PREFS: ", "table 'deals'", "(id, cost, what)", "memory only"}))
        << log.all();
    append(table, 10, "Milk");
    store.endFrame();
    EXPECT_EQ(heldRows(table), (std::vector<std::string>{"1:10:Milk"}));
    EXPECT_EQ(store.keptThrough(table), 1) << "never to be stored, so as kept as it gets";
    EXPECT_TRUE(store.allStored());
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT what FROM deals", -1, &s, nullptr);
    // One row and then the end: the older row is untouched, and Milk was not added beside it.
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "older build");
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(PrefsTable, RemovedKeysGoFromTheFileAtTheFramesEndAndReadAsAbsent) {
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        store.setInt("TotalCoins", 2000);
        store.setString("SceneToLoad", "Garage");
        store.endFrame();
        store.deleteKey("TotalCoins");
        // Removing a key that does not exist must not upset the commit of the other removal.
        store.deleteKey("never stored");
        EXPECT_FALSE(store.hasKey("TotalCoins"));
        EXPECT_EQ(store.getInt("TotalCoins", 7), 7);
        EXPECT_EQ(store.keys(), std::vector<std::string>{"SceneToLoad"});
        // The removal shows in memory at once, but the file keeps the old value until the frame
        // ends.
        EXPECT_EQ(readStoredFile(store.path()).intAt("TotalCoins"), 2000);
        store.endFrame();
        EXPECT_EQ(readStoredFile(store.path()).intAt("TotalCoins"), -1);
        // Both changes are left for the closing store to commit. The removal of TotalCoins is
        // already in the file, so this write must bring the key back, while SceneToLoad is still
        // stored and has to go.
        store.setInt("TotalCoins", 5);  // written again after its removal
        store.deleteKey("SceneToLoad");
    }
    PrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("TotalCoins", 0), 5);
    EXPECT_FALSE(store.hasKey("SceneToLoad"));
}

}  // namespace
