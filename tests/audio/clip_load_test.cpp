#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"

using namespace engine;

TEST(AudioClipLoad, SharesOneDecodedClipPerFile) {
    World world;  // the real assets folder
    auto a = AudioClip::load("sounds/button_click.wav");
    auto b = AudioClip::load("sounds/button_click.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "button_click");
}

TEST(AudioClipLoad, RefusesPathsOutsideTheAssetsMissingFilesAndFolders) {
    World world;
    std::vector<std::string> errors;
    int id = log::addListener([&](log::Level level, std::string_view m) {
        if (level == log::Level::Error) errors.emplace_back(m);
    });
    for (const char* path :
         {"../CMakeLists.txt", "/etc/passwd", "sounds/../../x.wav", "sounds/none.wav", "sounds",
          "sounds/"}) {  // a folder once threw out of the first read
        SCOPED_TRACE(path);
        errors.clear();
        EXPECT_EQ(AudioClip::load(path), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("AUDIO: ", 0), 0u) << errors[0];
    }
    log::removeListener(id);
}
