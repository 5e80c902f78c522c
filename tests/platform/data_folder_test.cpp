/*
 * Checks where the data folder lies by default and what happens when another is chosen. The
 * default is worked out from two environment variables, which ScopedEnv changes for one case and
 * then puts back, so cases do not affect one another. For a chosen folder, setDataFolder() returns
 * an empty string on success and a message otherwise. One good folder is set first and unusable
 * ones are tried after it, so each refusal can be seen to leave the earlier choice standing.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine_interface/platform.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // An empty optional removes the variable, which is a different case from setting it to "". The
    // old value is copied because the pointer from getenv() may not outlast the change.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, TheDefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/shopkeep"},
        {std::nullopt, "/home/p", "/home/p/.local/share/shopkeep"},
        {"", "/home/p", "/home/p/.local/share/shopkeep"},
        {"relative/data", "/home/p", "/home/p/.local/share/shopkeep"},  // must be absolute
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(engine::platform::defaultDataFolder(), c.expected);
    }
}

TEST(DataFolder, AChosenFolderIsMadeAndAnUnusableOneIsRefusedTouchingNothing) {
    namespace fs = std::filesystem;
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.file("xdg"));

    const std::string chosen = temp.file("a/b/data");
    EXPECT_EQ(engine::platform::setDataFolder(chosen), "");
    EXPECT_EQ(engine::platform::dataFolder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_TRUE(fs::is_empty(chosen));  // the test of writing leaves nothing behind

    std::ofstream(temp.file("plain-file")) << "x";
    fs::create_directory(temp.file("read-only"));
    // The folder can be listed and entered but not written in. Root is not held back by these
    // bits, so the case is added below only for other users.
    fs::permissions(temp.file("read-only"), fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::string folder, problem;
    };
    std::vector<Case> cases = {
        {"", "the data folder given is empty"},
        {temp.file("plain-file"), "cannot create the data folder '" + temp.file("plain-file")},
        {temp.file("plain-file/data"),
         "cannot create the data folder '" + temp.file("plain-file/data")},
    };
    // Unwritable even for root, who may write in any folder of an ordinary file system.
    if (fs::is_directory("/sys"))
        cases.push_back({"/sys", "cannot write in the data folder '/sys'"});
    if (geteuid() != 0)
        cases.push_back(
            {temp.file("read-only"), "cannot write in the data folder '" + temp.file("read-only")});
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.folder + "'");
        const std::string problem = engine::platform::setDataFolder(c.folder);
        // Only the start of the message is compared, which leaves the rest of its wording free.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_EQ(engine::platform::dataFolder(), chosen);
    }
    // A refusal must not fall back to the default folder and create it on the way.
    EXPECT_FALSE(fs::exists(temp.file("xdg")));
    EXPECT_TRUE(fs::is_regular_file(temp.file("plain-file")));
    EXPECT_TRUE(fs::is_empty(temp.file("read-only")));
    fs::permissions(temp.file("read-only"), fs::perms::owner_all);
}

}  // namespace
