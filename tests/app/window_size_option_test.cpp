/*
 * Runs made-up command lines through the option parser and checks that a well-formed window size
 * comes back as a width and height pair, while others are refused with an error naming the option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"

namespace {

// `args` is taken by value because argv points into its strings, which must stay writable and
// alive during the call.
std::optional<AppOptions> parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("shopkeep")};
    for (auto& a : args)
        argv.push_back(a.data());
    return parseAppOptions(int(argv.size()), argv.data(), error);
}

TEST(WindowSizeOption, TakesWidthByHeightAndRefusesAnythingElse) {
    std::string error;
    auto o = parse({"--script", "a.script", "--window-size", "2400x1080"}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->windowSize);
    EXPECT_EQ(*o->windowSize, std::make_pair(2400, 1080));
    EXPECT_FALSE(parse({}, error)->windowSize);

    // "8x8" and "99999x1080" have the right form, so it is their size that gets them refused.
    for (const char* bad : {"1920", "1920x", "x1080", "1920x1080x2", "-5x100", "8x8", "1920 x1080",
                            "99999x1080", "1920X1080"}) {
        error.clear();
        EXPECT_FALSE(parse({"--window-size", bad}, error)) << bad;
        EXPECT_NE(error.find("--window-size"), std::string::npos) << bad << ": " << error;
    }
    EXPECT_FALSE(parse({"--window-size"}, error));
    EXPECT_EQ(error, "--window-size needs a value");
}

}  // namespace
