/*
 * Checks a PrefsStore from two sides: what it answers from memory, and what has reached its SQLite
 * file, looked at with readStoredFile(). A scope in braces stands for one run; leaving it destroys
 * the store, and a second store on the same folder plays the next run. Writes are expected in the
 * file after endFrame() or after the store has closed, not before. The other tests lock the file
 * from a second connection, wait for the background checkpoints, or reach the store through the
 * free functions and the current world.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine_interface/prefs.h"
#include "tests/prefs/stored_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::PrefsStore;

TEST(PrefsStore, ValuesSurviveAReopenWithDefaultsForMissingKeys) {
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        store.setInt("TotalCoins", 2000);
        store.setString("SceneToLoad", "Garage");
        store.setInt("Changed", 1);
        store.endFrame();
        // The file holds 1 for this key by now. Both overwrites are still pending when the store
        // closes, and the later one must win although it is of the other kind.
        store.setInt("Changed", 2);
        store.setString("Changed", "now a string");  // a key holds one value, of either kind
        store.setInt("Unsaved", 1);                  // committed by shutdown
    }
    PrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("TotalCoins", 0), 2000);
    EXPECT_EQ(store.getString("SceneToLoad", "Menu"), "Garage");
    EXPECT_EQ(store.getString("Changed", ""), "now a string");
    EXPECT_EQ(store.getInt("Changed", -7), -7);  // not an int any more
    EXPECT_EQ(store.getInt("Unsaved", 0), 1);
    EXPECT_EQ(store.getInt("TotalLevels", 9), 9);
    EXPECT_EQ(store.getString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(store.hasKey("Missing"));
    EXPECT_TRUE(store.hasKey("TotalCoins"));
}

TEST(PrefsStore, AFramesWritesReachTheFileOnlyAtItsEnd) {
    TempFolder folder;
    PrefsStore store(folder.path());
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_EQ(store.getInt("a", 0), 1);  // reads see the write at once
    EXPECT_TRUE(readStoredFile(store.path()).rows.empty());
    store.endFrame();
    StoredFile file = readStoredFile(store.path());
    EXPECT_EQ(file.integrity, "ok");
    EXPECT_EQ(file.intAt("a"), 1);
    EXPECT_EQ(file.intAt("b"), 2);

    // Two writes of one key in a frame come out as the last one, 11; until the frame ends the file
    // still holds the 1 of the frame before.
    store.setInt("a", 10);
    store.setInt("a", 11);
    EXPECT_EQ(readStoredFile(store.path()).intAt("a"), 1);
    store.endFrame();
    EXPECT_EQ(readStoredFile(store.path()).intAt("a"), 11);
}

TEST(PrefsStore, KeysAndValuesWithOddCharactersRoundTrip) {
    // Keys that would go wrong if they were pasted into SQL text, taken for parameters or handled
    // as C strings. The length 10 of the NUL key counts three letters, the NUL and six more
    // letters; without it the string would end at the NUL.
    const std::vector<std::string> keys = {
        "",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "?1 :name @p $v",
        "Größe ключ 鍵",
        "tab\tnew\nline",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
    };
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        for (size_t i = 0; i < keys.size(); ++i) {
            // Values start at 1, so a lost key, which reads as the default 0, cannot pass for the
            // first one.
            store.setInt(keys[i], int32_t(i) + 1);
            store.setString(keys[i] + "#text", "value of " + keys[i] + "'\"");
        }
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.endFrame();
    }
    PrefsStore store(folder.path());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(store.getInt(keys[i], 0), int32_t(i) + 1);
        EXPECT_EQ(store.getString(keys[i] + "#text", ""), "value of " + keys[i] + "'\"");
    }
    EXPECT_EQ(store.getInt("min", 0), INT32_MIN);
    EXPECT_EQ(store.getInt("max", 0), INT32_MAX);
    EXPECT_FALSE(store.hasKey("nul"));  // the key did not end at its NUL
}

TEST(PrefsStore, ACommitBlockedByAnotherWriterIsRetriedWithTheNextFrame) {
    TempFolder folder;
    PrefsStore store(folder.path());
    LogCapture log;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once instead of at the first write, so both frames below
    // find the file locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("first", 1);
    store.endFrame();
    store.setInt("second", 2);
    store.endFrame();
    EXPECT_EQ(log.errors().size(), 1u);  // told once, not every frame
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Letting go of the lock stores nothing by itself: `first` and `second` wait for the next
    // endFrame() and go in together with `third`.
    EXPECT_TRUE(readStoredFile(store.path()).rows.empty());

    store.setInt("third", 3);
    store.endFrame();
    StoredFile file = readStoredFile(store.path());
    EXPECT_EQ(file.intAt("first"), 1);
    EXPECT_EQ(file.intAt("second"), 2);
    EXPECT_EQ(file.intAt("third"), 3);
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors()[0].find("PREFS: "), std::string::npos);
}

// The worker folds the WAL into the database file while the store is open; the file alone
// (as a copy without its WAL) comes to hold what was committed.
TEST(PrefsStore, CheckpointsBringCommitsIntoTheDatabaseFile) {
    TempFolder folder;
    PrefsStore store(folder.path());
    for (int frame = 1; frame <= 200; ++frame) {
        store.setInt("frame", frame);
        store.endFrame();
    }
    // Under its new name the copy has no WAL beside it, so commits that are still only in the WAL
    // do not show.
    const std::string copy = folder.file("copy.sqlite3");
    int64_t inFile = 0;
    // The checkpoints run in the background, so the test polls: it stops once the copy shows frame
    // 192 or later, and gives up after 20 seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (inFile < 192 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::filesystem::copy_file(store.path(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        StoredFile file = readStoredFile(copy);  // may be caught mid-checkpoint: try again
        // A torn copy leaves inFile as it was and costs only another round.
        if (file.integrity == "ok" && file.rows.count("frame")) inFile = file.intAt("frame");
    }
    EXPECT_GE(inFile, 192);  // the last checkpoint request came with commit 192
}

TEST(PrefsStore, TheFreeFunctionsUseTheStoreOfTheCurrentWorld) {
    TempFolder first, second;
    {
        engine::World bare;  // no store: defaults, writes dropped
        EXPECT_EQ(engine::prefs::getInt("k", 4), 4);
        engine::prefs::setInt("k", 1);
        EXPECT_FALSE(engine::prefs::hasKey("k"));
    }
    {
        engine::World outer;
        outer.addModule(std::make_unique<PrefsStore>(first.path()));
        {
            engine::World inner;  // between frames the newest world is the current one
            inner.addModule(std::make_unique<PrefsStore>(second.path()));
            engine::prefs::setInt("k", 2);
            engine::prefs::setString("s", "inner");
        }
        // The inner world is gone and the outer one is current again; its store has a folder of
        // its own and knows nothing of the inner writes.
        EXPECT_FALSE(engine::prefs::hasKey("k"));
        engine::prefs::setInt("k", 3);
        EXPECT_EQ(engine::prefs::getInt("k"), 3);
        EXPECT_EQ(engine::prefs::getString("s", "none"), "none");
    }
    // Opening the second folder again gives 2, so the later write of 3 went to the outer world's
    // store alone.
    engine::World reopened;
    reopened.addModule(std::make_unique<PrefsStore>(second.path()));
    EXPECT_EQ(engine::prefs::getInt("k"), 2);
    EXPECT_EQ(engine::prefs::getString("s"), "inner");
}

}  // namespace
