// A damaged store is reported and kept aside with its bytes; play goes on with an empty store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::PrefsStore;

// Replaces the whole file with exactly these bytes. The stream is a temporary that closes at the
// end of the statement, so they are written out before the caller goes on.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Creates the database if there is none. A failed ASSERT leaves only this helper; the calling test
// goes on with the failure recorded.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Repeats the text past `size` and cuts it to length, so equal sizes give equal bytes and a
// shorter result is the start of a longer one.
std::string garbage(size_t size) {
    std::string bytes;
    while (bytes.size() < size)
        bytes += "not a database, just bytes \x01\x02\xff ";
    bytes.resize(size);
    return bytes;
}

// A real store of several pages, cut short after its second page.
void makeTruncatedStore(const std::string& folder) {
    {
        PrefsStore store(folder);
        // 300 values of 100 bytes are 30,000 bytes, far more than the 8192 kept below. The scope
        // closes the store before its file is cut.
        for (int i = 0; i < 300; ++i)
            store.setString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    std::filesystem::resize_file(folder + "/prefs.sqlite3", 8192);
}

// One way to damage a store: `make` gets an empty folder and leaves the damaged files in it, and
// `name` is shown with a failed check.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& folder)> make;
};

const DamageCase kDamage[] = {
    {"garbage bytes",
     [](const std::string& f) { writeBytes(f + "/prefs.sqlite3", garbage(5000)); }},
    {"garbage with its WAL and shared memory",
     [](const std::string& f) {
         // The companions get bytes of their own, so the test can tell whether they were moved
         // along with the database.
         writeBytes(f + "/prefs.sqlite3", garbage(4096));
         writeBytes(f + "/prefs.sqlite3-wal", garbage(3000));
         writeBytes(f + "/prefs.sqlite3-shm", garbage(32768));
     }},
    {"truncated database", makeTruncatedStore},
    {"another app's database",
     [](const std::string& f) {
         // A sound SQLite database, but with another table than the store's: here the contents are
         // wrong, not the file format.
         runSql(f + "/prefs.sqlite3", "CREATE TABLE scores(name TEXT, points INTEGER);");
     }},
    {"a value that is neither int nor string",
     [](const std::string& f) {
         // `value` has no declared type, so SQLite keeps 2.5 as a floating-point number instead of
         // converting it. The table is otherwise filled by hand as a store's, with this single row
         // in it.
         runSql(f + "/prefs.sqlite3",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                "PRAGMA application_id=1397246800; PRAGMA user_version=1;"
                "INSERT INTO prefs VALUES('TotalCoins', 2.5);");
     }},
};

std::vector<std::filesystem::path> filesContaining(const std::string& folder,
                                                   std::string_view part) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.push_back(entry.path());
    // A directory is listed in no fixed order; the callers index into the result and need a stable
    // one.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PrefsDamage, ADamagedStoreIsMovedAsideAndAFreshOneWorks) {
    for (const DamageCase& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        damage.make(folder.path());
        std::vector<std::pair<std::string, std::string>> originals;  // suffix, bytes
        // The bytes have to be read before the store opens, since opening moves the files. Only
        // those that a case has left are noted and looked for later.
        for (const char* suffix : {"", "-wal", "-shm"})
            if (std::filesystem::exists(folder.file("prefs.sqlite3") + suffix))
                originals.emplace_back(suffix, fileBytes(folder.file("prefs.sqlite3") + suffix));

        // Starts after the damage is made, so that nothing logged by the store in
        // makeTruncatedStore() is counted.
        LogCapture log;
        {
            PrefsStore store(folder.path());
            // One case has TotalCoins in its damaged file and another was filled with key0;
            // neither may turn up in the fresh store.
            EXPECT_FALSE(store.hasKey("TotalCoins"));
            EXPECT_FALSE(store.hasKey("key0"));
            store.setInt("TotalCoins", 2000);
        }
        PrefsStore reopened(folder.path());

        // Exactly one error also means that reopening the fresh store reported nothing. The ASSERT
        // stops the test here, because the next lines read errors()[0].
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0].rfind("PREFS: ", 0), 0u) << log.errors()[0];
        EXPECT_NE(log.errors()[0].find("damaged"), std::string::npos) << log.errors()[0];
        EXPECT_EQ(reopened.getInt("TotalCoins", 0), 2000);

        // The -shm file is only an index that SQLite rebuilds; the other files keep their bytes.
        auto aside = filesContaining(folder.path(), ".damaged-");
        ASSERT_FALSE(aside.empty());
        const std::string base = aside[0].string();  // sorts before its companions
        EXPECT_NE(log.errors()[0].find(base), std::string::npos) << log.errors()[0];
        for (const auto& [suffix, bytes] : originals) {
            SCOPED_TRACE("prefs.sqlite3" + suffix);
            ASSERT_TRUE(std::filesystem::exists(base + suffix));
            if (suffix != "-shm") {
                EXPECT_TRUE(fileBytes(base + suffix) == bytes);
            }
        }
    }
}

TEST(PrefsDamage, ASecondDamageInTheSameSecondKeepsBothCopies) {
    TempFolder folder;
    // The second pass overwrites the fresh store that the first one left at this path, so there is
    // damage to set aside twice. The lengths 1000 and 2000 tell the copies apart.
    for (const std::string& bytes : {garbage(1000), garbage(2000)}) {
        writeBytes(folder.file("prefs.sqlite3"), bytes);
        PrefsStore store(folder.path());
    }
    auto aside = filesContaining(folder.path(), ".damaged-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<size_t> sizes = {std::filesystem::file_size(aside[0]),
                                 std::filesystem::file_size(aside[1])};
    // The names need not sort in the order of the damage, so the sizes are put in order before
    // they are compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{1000, 2000}));
}

}  // namespace
