// The program with a --data-dir it cannot use: it stops with the reason before it touches any
// store, the player's own one in the default folder included.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program with a throwaway home folder in which a store already stands, so that a
// fallback to the default folder would show up as a change there.
TEST(DataDirOption, AnUnusableFolderStopsTheProgramAndLeavesThePlayersStoreAlone) {
    TempFolder home;
    const std::string store = home.file(".local/share/shopkeep");
    fs::create_directories(store);
    std::ofstream(store + "/prefs.sqlite3") << "the player's own store";
    std::ofstream(home.file("plain-file")) << "x";
    // A run that got as far as the script would have a value to save, which makes a wrongly chosen
    // store visible.
    std::ofstream(home.file("script")) << "set-int TotalCoins 5\nframes 1\n";

    // An empty name, a path that is a regular file, and a path below a regular file, where no
    // folder can be created.
    for (const std::string& folder :
         {std::string(), home.file("plain-file"), home.file("plain-file/data")}) {
        SCOPED_TRACE("'" + folder + "'");
        // XDG_DATA_HOME is unset so that a value from the tester's own environment cannot move the
        // default folder away from this HOME.
        const std::string command = "env -u XDG_DATA_HOME HOME='" + home.path() + "' '" +
                                    SHOPKEEP_BINARY_DIR + "/shopkeep' --headless --script '" +
                                    home.file("script") + "' --data-dir '" + folder + "' > '" +
                                    home.file("out") + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::string out = fileBytes(home.file("out"));
        // Searching backwards from position 0 can match only at the start, so the output must
        // begin with this prefix.
        EXPECT_EQ(out.rfind("shopkeep: ", 0), 0u) << out;
        EXPECT_NE(out.find("data folder"), std::string::npos) << out;
        EXPECT_EQ(out.find("passed"), std::string::npos) << "the script ran:\n" << out;
        EXPECT_TRUE(fileBytes(store + "/prefs.sqlite3") == "the player's own store")
            << "the player's store was changed";
        // The one entry is the store written above; a journal or a second file beside it would
        // raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(store), fs::directory_iterator()), 1)
            << "the default folder gained files";
    }
    EXPECT_TRUE(fs::is_regular_file(home.file("plain-file")));
}

}  // namespace
