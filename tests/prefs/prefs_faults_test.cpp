// The ways a sound store can fail to take a write: a folder or file that may not be written, a
// lock that another process holds past the run, a full disk. None of them loses a write without
// a word, and none has the store taken for damaged.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/full_disk.h"
#include "tests/prefs/stored_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"
#include "tests/support/read_only_path.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;

void writePlayersValues(PrefsStore& store) {
    store.setInt("StartingCoin", 1);
    store.setInt("TotalCoins", 1234);
    store.setInt("quantity03", 5);
}

// The store of a player some way into the game, closed as a run that ends closes it.
void makePlayersStore(const std::string& folder) {
    PrefsStore store(folder);
    writePlayersValues(store);
}

// The files of a run killed after its last frame: the writes are in the WAL only.
void makeKilledRunsStore(const std::string& folder) {
    TempFolder running;
    PrefsStore store(running.path());
    writePlayersValues(store);
    store.endFrame();
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(running.file("prefs.sqlite3") + suffix, folder + "/prefs.sqlite3" + suffix);
}

bool anythingMovedAside(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    return false;
}

struct ReadOnlyCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // makes the store; what to make read-only
};

const ReadOnlyCase kReadOnly[] = {
    {"a read-only folder, the store closed as a run ends",
     [](const TempFolder& f) {
         makePlayersStore(f.path());
         return f.path();
     }},
    {"a read-only folder holding the WAL of a killed run",
     [](const TempFolder& f) {
         makeKilledRunsStore(f.path());
         return f.path();
     }},
    {"a read-only file in a folder that may be written",
     [](const TempFolder& f) {
         makePlayersStore(f.path());
         return f.file("prefs.sqlite3");
     }},
};

TEST(PrefsFaults, ASoundStoreThatCannotBeWrittenIsReadNotReplaced) {
    for (const ReadOnlyCase& c : kReadOnly) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string target = c.make(folder);
        const std::string bytes = fileBytes(folder.file("prefs.sqlite3"));
        {
            ReadOnlyPath readOnly(target);
            if (!readOnly.problem().empty()) GTEST_SKIP() << readOnly.problem();
            LogCapture log;
            PrefsStore store(folder.path());
            EXPECT_FALSE(store.writable());
            EXPECT_EQ(store.getInt("TotalCoins", 0), 1234);
            EXPECT_EQ(store.getInt("StartingCoin", 0),
                      1);  // so the first start is not granted again
            EXPECT_TRUE(log.errors().empty()) << log.all();
            EXPECT_TRUE(log.has({"PREFS: ", store.path(), "read-only"})) << log.all();

            store.setInt("TotalCoins", 1300);
            store.endFrame();
            EXPECT_EQ(store.getInt("TotalCoins", 0), 1300);  // play goes on in memory
            store.shutdown();
            EXPECT_FALSE(store.allStored());
            ASSERT_EQ(log.errors().size(), 1u) << log.all();
            EXPECT_TRUE(log.has({"PREFS: ", "could not be stored", "lost: 'TotalCoins'"}))
                << log.all();
        }
        EXPECT_TRUE(fileBytes(folder.file("prefs.sqlite3")) == bytes) << "the store was changed";
        EXPECT_FALSE(anythingMovedAside(folder.path()));
        EXPECT_EQ(readStoredFile(folder.file("prefs.sqlite3")).intAt("TotalCoins"), 1234);
    }
}

// Another process holding the write lock: another connection, which SQLite locks out the same.
TEST(PrefsFaults, AtShutdownALockIsWaitedForABoundedTimeThenTheKeysLostAreNamed) {
    for (bool releasedWhileQuitting : {true, false}) {
        SCOPED_TRACE(releasedWhileQuitting ? "released while quitting" : "held past the run");
        TempFolder folder;
        LogCapture log;
        PrefsStore store(folder.path());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.setInt("TotalCoins", 1500);
        store.setInt("quantity03", 4);
        store.endFrame();

        auto release = [&] { sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); };
        std::thread releaser;
        if (releasedWhileQuitting)
            releaser = std::thread([&] {
                std::this_thread::sleep_for(PrefsStore::kShutdownRetry / 8);
                release();
            });
        store.shutdown();
        if (releaser.joinable())
            releaser.join();
        else
            release();
        sqlite3_close(other);

        EXPECT_EQ(store.allStored(), releasedWhileQuitting);
        StoredFile file = readStoredFile(store.path());
        EXPECT_EQ(file.intAt("TotalCoins"), releasedWhileQuitting ? 1500 : -1);
        EXPECT_EQ(file.intAt("quantity03"), releasedWhileQuitting ? 4 : -1);
        EXPECT_EQ(log.has({"PREFS: ", "locked", "lost: ", "'TotalCoins'", "'quantity03'"}),
                  !releasedWhileQuitting)
            << log.all();
    }
}

TEST(PrefsFaults, OnAFullDiskTheCoinsGoFirstAndWhatIsLeftOutIsNamedAndStoredLater) {
    // Values that fill several pages, so that a frame changing all of them needs several pages
    // of WAL, and the coins alone one.
    constexpr int kItems = 24;
    auto item = [](int i) { return "item" + std::to_string(i); };
    const std::string before(1000, 'a'), after(1000, 'b');
    constexpr int64_t kOnePageOfWal = 32 + 24 + 4096 + 100;  // header, frame header, page, spare

    FullDisk disk;
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        store.setInt("TotalCoins", 100);
        for (int i = 0; i < kItems; ++i)
            store.setString(item(i), before);
    }  // closed: the database file has every page it needs
    LogCapture log;
    PrefsStore store(folder.path(), {"TotalCoins"});
    disk.setRoom(kOnePageOfWal);
    store.setInt("TotalCoins", 90);
    for (int i = 0; i < kItems; ++i)
        store.setString(item(i), after);
    store.endFrame();

    StoredFile file = readStoredFile(store.path());
    EXPECT_EQ(file.intAt("TotalCoins"), 90);
    EXPECT_EQ(std::get<std::string>(file.rows[item(0)]), before);
    EXPECT_FALSE(store.allStored());
    ASSERT_EQ(log.errors().size(), 1u) << log.all();
    EXPECT_TRUE(log.has({"PREFS: ", "full", "'item0'", "'item23'"})) << log.all();
    EXPECT_FALSE(log.has({"'TotalCoins'"})) << log.all();

    disk.setRoom(-1);  // room again: what was left out goes in with the next frame's writes
    store.setInt("TotalCoins", 80);
    store.endFrame();
    EXPECT_TRUE(store.allStored());
    file = readStoredFile(store.path());
    EXPECT_EQ(file.intAt("TotalCoins"), 80);
    for (int i = 0; i < kItems; ++i)
        EXPECT_EQ(std::get<std::string>(file.rows[item(i)]), after) << item(i);
}

}  // namespace
