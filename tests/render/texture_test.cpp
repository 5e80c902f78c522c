/*
 * Checks how pictures become textures: PNG and JPEG files read through the world's assets folder,
 * and pixels handed over directly. The fixture gives each test its own folder and world, and a log
 * listener gathers error messages, because a refused load or pixel change shows itself through the
 * log as well as through its result. Tests write their pictures first, load them by a path
 * relative to that folder, and then compare pixels, version or gathered errors.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine_interface/log.h"
#include "engine_interface/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A world whose assets folder is a fresh temporary one, with pictures written into it.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture never write
        // into the same folder.
        folder_ = fs::temp_directory_path() /
                  ("render-textures-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "pictures");
        world_ = std::make_unique<World>(WorldOptions{folder_.string(), true});
        listener_ = log::addListener([this](log::Level level, std::string_view m) {
            if (level == log::Level::Error) errors_.emplace_back(m);
        });
    }
    // The listener goes first because it captures this fixture and writes to errors_. The world is
    // destroyed before the folder its assets came from is removed.
    void TearDown() override {
        log::removeListener(listener_);
        world_.reset();
        fs::remove_all(folder_);
    }
    // Rows are packed without padding, w * 4 bytes each, so rgba must hold w * h * 4 bytes. A
    // failed write ends only this helper, and the test that called it runs on.
    void writePng(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
        ASSERT_TRUE(stbi_write_png((folder_ / name).c_str(), w, h, 4, rgba.data(), w * 4));
    }

    fs::path folder_;
    std::unique_ptr<World> world_;
    // Messages of level Error only; other levels are dropped by the listener.
    std::vector<std::string> errors_;
    int listener_ = 0;
};

}  // namespace

TEST_F(TextureTest, LoadsPngPixelsTopRowFirstAndSharesThemByPath) {
    const std::vector<uint8_t> rgba{255, 0, 0,   255, 0, 255, 0, 128,  // top row
                                    0,   0, 255, 255, 9, 9,   9, 255};
    writePng("pictures/four.png", 2, 2, rgba);
    auto texture = Texture::load("pictures/four.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), rgba);
    // One alpha of 128 among three of 255 is enough to count as transparent.
    EXPECT_TRUE(texture->hasTransparency());
    // This compares pointers, not pixels: a second load of the same path must give the same
    // texture.
    EXPECT_EQ(Texture::load("pictures/four.png"), texture);
}

TEST_F(TextureTest, LoadsJpeg) {
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 200;
    ASSERT_TRUE(stbi_write_jpg((folder_ / "pictures/red.jpg").c_str(), 16, 16, 3, rgb.data(), 95));
    auto texture = Texture::load("pictures/red.jpg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 16);
    // JPEG is lossy, so the red of 200 may come back a few steps away.
    EXPECT_NEAR(texture->pixels()[0], 200, 4);
    // The file has three channels, yet each pixel is held as four bytes with alpha filled in as
    // 255.
    EXPECT_EQ(texture->pixels()[3], 255);
    EXPECT_FALSE(texture->hasTransparency());
}

TEST_F(TextureTest, RefusesWhatItCannotOrMustNotReadWithAMessage) {
    writePng("pictures/wide.png", Texture::kMaxSide + 1, 1,
             std::vector<uint8_t>(size_t(Texture::kMaxSide + 1) * 4, 255));
    fs::create_directories(folder_.parent_path() / "outside");
    const std::string cases[] = {"pictures/missing.png", "pictures/wide.png", "../outside/x.png",
                                 "pictures/../../x.png", "/etc/hostname",     ""};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // Emptied for each path, so that the count of one below belongs to this path alone.
        errors_.clear();
        EXPECT_EQ(Texture::load(path), nullptr);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("TEXTURE: "), std::string::npos);
    }
}

TEST_F(TextureTest, SetPixelsReplacesOrRefusesAMismatchedSize) {
    auto texture = Texture::fromPixels(1, 1, {1, 2, 3, 255});
    ASSERT_EQ(texture->width(), 1);
    const uint64_t before = texture->version();
    // Two pixels need 2 * 1 * 4 = 8 bytes, which is what is given. Their alphas are 4 and 8, hence
    // the transparency expected below.
    texture->setPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(texture->width(), 2);
    EXPECT_GT(texture->version(), before);
    EXPECT_TRUE(texture->hasTransparency());

    const uint64_t valid = texture->version();
    // Three pixels would need 12 bytes and only 4 come. The next call has the right number of
    // bytes but is one pixel too wide, so each refusal has its own cause.
    texture->setPixels(3, 1, {1, 2, 3, 4});
    texture->setPixels(Texture::kMaxSide + 1, 1,
                       std::vector<uint8_t>(size_t(Texture::kMaxSide + 1) * 4));
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->version(), valid);
    EXPECT_EQ(errors_.size(), 2u);
}
