// The program on a store that cannot take its writes: a player's store that may not be written
// is played read-only (or refused, when --data-dir named it), and writes that a lock keeps out
// until the end fail a headless run with the keys named. The store itself is never replaced.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/read_only_path.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The held fault: a read-only path or a lock, released when it goes; empty with `problem` set
// when it cannot be made here.
using Fault = std::function<std::shared_ptr<void>(const std::string& folder, std::string& problem)>;

std::shared_ptr<void> readOnly(const std::string& path, std::string& problem) {
    auto held = std::make_shared<ReadOnlyPath>(path);
    problem = held->problem();
    return held;
}

// Another process (this test) holds the write lock for the whole run.
std::shared_ptr<void> locked(const std::string& folder, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/prefs.sqlite3").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = sqlite3_errmsg(db);
    return std::shared_ptr<sqlite3>(db, [](sqlite3* db) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

struct FaultCase {
    const char* name;
    Fault fault;
    bool dataDirGiven;  // else the default folder (XDG_DATA_HOME) is the store's
    int status;
    std::vector<std::string> said;
};

const FaultCase kFaults[] = {
    {"the default folder read-only",
     [](const std::string& f, std::string& p) { return readOnly(f, p); },
     false,
     3,
     {"1 passed, 0 failed", "read-only", "could not be stored", "lost: ", "'TotalCoins'"}},
    {"a read-only folder given with --data-dir",
     [](const std::string& f, std::string& p) { return readOnly(f, p); },
     true,
     2,
     {"shopkeep: cannot write in the data folder"}},
    {"a read-only store in a folder given with --data-dir",
     [](const std::string& f, std::string& p) { return readOnly(f + "/prefs.sqlite3", p); },
     true,
     2,
     {"read-only", "shopkeep: the stored settings in", "cannot be written"}},
    {"a lock held past the run",
     locked,
     true,
     3,
     {"1 passed, 0 failed", "locked", "lost: ", "'TotalCoins'"}},
};

TEST(StoreFaults, TheProgramKeepsThePlayersStoreAndFailsWhenWritesAreLost) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const std::string folder = home.file("shopkeep");
        {
            fs::create_directories(folder);
            engine::PrefsStore store(folder);
            store.setInt("StartingCoin", 1);
            store.setInt("TotalCoins", 1234);
        }
        // The coins read are the player's, not a new start's; the changed coins are the write.
        std::ofstream(home.file("script")) << "load GamePlay\nframes 2\nexpect-int TotalCoins "
                                              "1234\nset-int TotalCoins 1300\nframes 1\n";
        const std::string bytes = fileBytes(folder + "/prefs.sqlite3");

        std::string problem;
        std::shared_ptr<void> fault = c.fault(folder, problem);
        if (!problem.empty()) GTEST_SKIP() << problem;
        const std::string command =
            "env XDG_DATA_HOME='" + home.path() + "' '" + SHOPKEEP_BINARY_DIR +
            "/shopkeep' --headless --script '" + home.file("script") + "'" +
            (c.dataDirGiven ? " --data-dir '" + folder + "'" : std::string()) + " > '" +
            home.file("out") + "' 2>&1";
        const int status = std::system(command.c_str());
        fault.reset();

        const std::string out = fileBytes(home.file("out"));
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << out;
        for (const std::string& part : c.said)
            EXPECT_NE(out.find(part), std::string::npos) << "no '" << part << "' in:\n" << out;
        if (c.status == 2) {
            EXPECT_EQ(out.find("passed"), std::string::npos) << "it ran:\n" << out;
        }
        EXPECT_TRUE(fileBytes(folder + "/prefs.sqlite3") == bytes) << "the store was changed";
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

}  // namespace
