/*
 * Holds the kept sound files against the generator's output, byte for byte, and against the form
 * the game plays. The first test runs make_sounds into a temporary folder and looks up each made
 * file among the kept ones. The second walks the kept folder, loads each file as an AudioClip and
 * reads the format of the WAVs through SDL as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/world.h"
#include "engine_interface/audio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so callers check that it exists first.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kSounds = fs::path(SHOPKEEP_ASSETS_DIR) / "sounds";

}  // namespace

TEST(Sounds, TheKeptFilesAreWhatTheGeneratorMakes) {
    const fs::path out = fs::temp_directory_path() / ("made-sounds-" + std::to_string(::getpid()));
    fs::create_directories(out);
    const std::string command =
        std::string(SHOPKEEP_BINARY_DIR) + "/make_sounds " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int made = 0;
    // Goes from made to kept: a kept file the generator does not make is not compared here.
    for (const auto& entry : fs::directory_iterator(out)) {
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path kept = kSounds / entry.path().filename();
        ASSERT_TRUE(fs::exists(kept)) << "run the 'sounds' target and keep the new file";
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(kept))
            << "assets/sounds is stale: run the 'sounds' target";
        ++made;
    }
    fs::remove_all(out);
    // An empty output folder would pass the loop without one comparison; this count catches it.
    EXPECT_GE(made, 6);
}

// The effects are short mono WAVs at 22050 Hz; the background tracks are OGG loops of 8 s.
TEST(Sounds, TheEffectsAreShortMonoWavsAndTheTracksOggLoops) {
    World world;
    int tracks = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto clip = AudioClip::load("sounds/" + name);
        ASSERT_NE(clip, nullptr);
        if (entry.path().extension() == ".ogg") {
            EXPECT_EQ(clip->length(), 8.0f);
            ++tracks;
            continue;
        }
        ASSERT_EQ(entry.path().extension(), ".wav");
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &buffer, &bytes), nullptr);
        // Only the buffer is SDL's to free; spec is a plain struct and stays readable.
        SDL_FreeWAV(buffer);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.freq, 22050);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LE(clip->length(), 2.0f);
    }
    EXPECT_EQ(tracks, 3);
}
