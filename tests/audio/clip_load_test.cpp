#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine_interface/audio.h"
#include "engine_interface/log.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(AudioClipLoad, SharesOneDecodedClipPerFile) {
    World world;  // the real assets folder
    auto a = AudioClip::load("sounds/button_click.wav");
    auto b = AudioClip::load("sounds/button_click.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "button_click");
}

// WAV and OGG alike are decoded by SDL_mixer into the output's format, their length kept to
// the frame: the story's waits and the menus' sounds are timed by it.
TEST(AudioClipLoad, WavAndOggDecodeToTheOutputsFormatWithTheirLengthKept) {
    World world;
    const struct {
        const char* path;
        int fileFrames, fileRate;  // as the file holds them
    } cases[] = {
        {"sounds/button_click.wav", 1102, 22050},
        {"sounds/door_open.wav", 24255, 22050},
        {"sounds/background_night.ogg", 352800, 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::load(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frames(), c.fileFrames * (44100 / c.fileRate));
        EXPECT_FLOAT_EQ(clip->length(), float(c.fileFrames) / float(c.fileRate));
        ASSERT_EQ(clip->samples().size(), size_t(clip->frames()) * 2);
        const auto loudest = std::max_element(
            clip->samples().begin(), clip->samples().end(),
            [](int16_t a, int16_t b) { return std::abs(int(a)) < std::abs(int(b)); });
        EXPECT_GT(std::abs(int(*loudest)), 16000) << "the sound itself, not silence";
    }
    // Clips made in memory go through the same loader: resampled, their length kept; at the
    // output's rate, their samples kept in both channels (to the last bit: SDL converts through
    // floats).
    auto resampled = AudioClip::fromSamples("made", 11025, 2, std::vector<int16_t>(2 * 5513, 1000));
    ASSERT_NE(resampled, nullptr);
    EXPECT_NEAR(resampled->length(), 0.5f, 1e-4f);
    std::vector<int16_t> ramp;
    for (int i = 0; i < 441; ++i)
        ramp.push_back(int16_t(i * 70));
    auto kept = AudioClip::fromSamples("ramp", 44100, 1, ramp);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->frames(), 441);
    int worst = 0;
    for (size_t i = 0; i < ramp.size(); ++i)
        for (size_t c = 0; c < 2; ++c)
            worst = std::max(worst, std::abs(kept->samples()[2 * i + c] - ramp[i]));
    EXPECT_LE(worst, 1);
}

TEST(AudioClipLoad, RefusesPathsOutsideTheAssetsMissingFilesAndFolders) {
    World world;
    for (const char* path :
         {"../CMakeLists.txt", "/etc/passwd", "sounds/../../x.wav", "sounds/none.wav", "sounds",
          "sounds/"}) {  // a folder once threw out of the first read
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(AudioClip::load(path), nullptr);
        ASSERT_EQ(log.errors().size(), 1u) << log.all();
        EXPECT_EQ(log.errors()[0].rfind("AUDIO: ", 0), 0u) << log.all();
    }
}

// A damaged file is one error naming it, and no clip.
TEST(AudioClipLoad, DamagedFilesAreAnErrorNamingTheFile) {
    TempFolder assets;
    fs::create_directories(assets.file("sounds"));
    const std::string kept = std::string(SHOPKEEP_ASSETS_DIR) + "/sounds/";
    const std::string wav = fileBytes(kept + "door_close.wav");
    const std::string ogg = fileBytes(kept + "background_night.ogg");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"text.wav", "not a sound at all, only words"},
        {"header_only.wav", wav.substr(0, 20)},
        {"no_data.wav", wav.substr(0, 36)},
        {"headers_only.ogg", ogg.substr(0, 200)},
        {"garbled.ogg", "OggS" + std::string(4000, '\x5a')},
    };
    World world(WorldOptions{.assetsFolder = assets.path()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(assets.file("sounds/") + c.name, std::ios::binary) << c.bytes;
        LogCapture log;
        EXPECT_EQ(AudioClip::load(std::string("sounds/") + c.name), nullptr);
        ASSERT_EQ(log.errors().size(), 1u) << log.all();
        EXPECT_NE(log.errors()[0].find(c.name), std::string::npos) << log.all();
    }
}
