// The asset checker: every bad scene, template and settings file named once, good ones passed.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene_fixture.h"

namespace {

TEST(AssetCheck, PassesTheGoodAssets) {
    TestWorld t;
    EXPECT_EQ(engine::checkAssets(SHOPKEEP_TEST_DATA), std::vector<std::string>{});
}

TEST(AssetCheck, NamesEveryBadFileOnce) {
    const std::string folder = std::string(SHOPKEEP_TEST_DATA) + "/broken";
    TestWorld t(folder);
    const std::vector<std::string> problems = engine::checkAssets(folder);
    const char* bad[] = {
        "scenes/malformed.json",       "scenes/overflow.json",
        "scenes/unknown_type.json",    "scenes/uses_bad_template.json",
        "templates/bad_field.json",    "templates/two_roots.json",
        "settings/bad_value.json",     "settings/huge.json",
        "settings/malformed.json",     "settings/overflow.json",
        "settings/unknown_field.json", "settings/unknown_type.json",
        "settings/unnamed_asset.json", "settings/wired.json",
    };
    for (const char* file : bad) {
        int lines = 0;
        for (auto& p : problems)
            lines += p.rfind(std::string(file) + ": ", 0) == 0;
        EXPECT_EQ(lines, 1) << file;
    }
    EXPECT_EQ(problems.size(), std::size(bad));
    // Loading lets an asset field name nothing; a checked settings file may not.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "settings/unnamed_asset.json: /notice: names no note file"),
              problems.end());
    for (auto& p : problems)
        for (const char* good : {"fine.json"})
            EXPECT_EQ(p.find(good), std::string::npos) << p;
    // Nothing a check built is left in the world.
    EXPECT_TRUE(engine::rootObjects().empty());
    EXPECT_EQ(Counter::awakes, 0);
}

}  // namespace
