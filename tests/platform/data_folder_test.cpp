#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine_interface/platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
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

TEST(DataFolder, AChosenFolderIsMadeOrFallsBackToTheDefault) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.file("xdg"));

    const std::string chosen = temp.file("a/b/data");
    engine::platform::setDataFolder(chosen);
    EXPECT_EQ(engine::platform::dataFolder(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    std::ofstream(temp.file("plain-file")) << "x";
    for (const std::string& unusable : {temp.file("plain-file/data"), std::string()}) {
        LogCapture log;
        engine::platform::setDataFolder(unusable);
        EXPECT_EQ(engine::platform::dataFolder(), temp.file("xdg/shopkeep"));
        EXPECT_TRUE(std::filesystem::is_directory(temp.file("xdg/shopkeep")));
        ASSERT_EQ(log.errors().size(), 1u) << "'" << unusable << "'";
        EXPECT_EQ(log.errors()[0].rfind("PLATFORM: ", 0), 0u);
    }
}

}  // namespace
