// The program on another assets folder (--assets): the checker validates that folder and a
// script plays its scenes; a folder that is not one stops the program before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;  ///< Standard output and error together.
};

// build/shopkeep with these arguments, in a data folder of its own.
Outcome shopkeep(const TempFolder& scratch, const std::string& arguments) {
    const std::string out = scratch.file("out");
    const std::string command = "'" SHOPKEEP_BINARY_DIR "/shopkeep' " + arguments +
                                " --data-dir '" + scratch.file("data") + "' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(AssetsOption, TheCheckerValidatesTheFolderInUse) {
    TempFolder scratch;
    const std::string assets = scratch.file("assets");
    fs::copy(SHOPKEEP_TEST_DATA, assets, fs::copy_options::recursive);
    Outcome good = shopkeep(scratch, "--assets '" + assets + "' --check-assets");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("all assets are good"), std::string::npos) << good.output;

    std::ofstream(assets + "/scenes/Bad.json") << R"({"objects": [{"name": "X", "shade": 1}]})";
    std::ofstream(assets + "/scenes/Overflow.json") << "8e776";  // once, it aborted the checker
    Outcome bad = shopkeep(scratch, "--check-assets --assets '" + assets + "'");
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("scenes/Bad.json: /objects/0/shade: unknown key"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("scenes/Overflow.json: /: a number beyond a double's range"),
              std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("2 bad file(s)"), std::string::npos) << bad.output;
}

TEST(AssetsOption, AScriptPlaysTheFoldersScenes) {
    TempFolder scratch;
    std::ofstream(scratch.file("script")) << "load RunnerFixture\nexpect-scene RunnerFixture\n";
    const std::string script = "--headless --script '" + scratch.file("script") + "'";
    Outcome given = shopkeep(scratch, "--assets '" SHOPKEEP_TEST_DATA "' " + script);
    EXPECT_EQ(given.status, 0) << given.output;
    EXPECT_NE(given.output.find("1 passed, 0 failed"), std::string::npos) << given.output;
    // The built-in folder has no such scene: the option is what found it.
    Outcome builtIn = shopkeep(scratch, script);
    EXPECT_EQ(builtIn.status, 1) << builtIn.output;
    EXPECT_NE(builtIn.output.find("'RunnerFixture' could not be loaded"), std::string::npos)
        << builtIn.output;
}

TEST(AssetsOption, AFolderWithoutScenesStopsTheProgram) {
    TempFolder scratch;
    fs::create_directories(scratch.file("empty"));
    for (const std::string& folder : {scratch.file("empty"), scratch.file("missing")}) {
        SCOPED_TRACE(folder);
        Outcome r = shopkeep(scratch, "--assets '" + folder + "' --check-assets");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("shopkeep: --assets '" + folder + "' is not an assets folder"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("all assets are good"), std::string::npos) << r.output;
    }
}

}  // namespace
