#include <climits>

#include "engine_interface/log.h"
#include "engine_interface/prefs.h"
#include "game_common/prefs_constants.h"
#include "level_play/starting_guid_line_handler.h"
#include "tests/level_play/gameplay_fixture.h"
#include "tests/support/log_capture.h"

namespace level_play_test {
namespace {

TEST_F(Gameplay, FirstStartPlaysTheOpeningThenTheGuideThenCustomers) {
    load();
    // From the first frame: the opening, nothing to play with, the starting coins shown.
    EXPECT_TRUE(shown("Opening"));
    EXPECT_FALSE(shown("Touch Controls"));
    EXPECT_FALSE(shown("Canvas/GamePanel"));
    EXPECT_FALSE(shown("Players/Car"));
    EXPECT_FALSE(joystickOn("Canvas/GamePanel/LookPad"));
    EXPECT_EQ(text("Canvas/GamePanel/Coins"), "$2000");
    EXPECT_EQ(engine::prefs::getInt("TotalCoins"), 2000);
    EXPECT_FALSE(shown("Canvas/GuideBox"));

    at("Main Camera").setActive(false);  // as a story camera of the opening does
    play(28.9);
    EXPECT_TRUE(shown("Opening"));
    EXPECT_EQ(spawner().ActiveBuyer + spawner().ActiveSeller, 0);  // no customer comes
    EXPECT_EQ(engine::prefs::getInt("startanimation"), 0);

    ASSERT_TRUE(frameUntil([] { return !shown("Opening"); }));
    EXPECT_NEAR(engine::time::time(), 29, 2 * kFrame);
    EXPECT_TRUE(shown("Touch Controls"));
    EXPECT_TRUE(shown("Canvas/GamePanel"));
    EXPECT_TRUE(shown("Players/Car"));
    EXPECT_FALSE(shown("Players/Van"));
    EXPECT_TRUE(shown("Main Camera")) << "the gameplay view is back";
    EXPECT_TRUE(joystickOn("Canvas/GamePanel/LookPad"));
    EXPECT_EQ(engine::prefs::getInt("startanimation"), 1);
    EXPECT_TRUE(shown("Canvas/GuideBox"));

    // 0.05 s (three frames) per character; the next button once the whole text is out.
    const std::string first = "Walk to the counter.";
    for (size_t n = 1; n <= first.size(); ++n) {
        EXPECT_EQ(text("Canvas/GuideBox/Text"), first.substr(0, n));
        EXPECT_FALSE(shown("Canvas/GuideBox/Next"));
        frames(3);
    }
    EXPECT_TRUE(shown("Canvas/GuideBox/Next"));
    EXPECT_EQ(spawner().ActiveBuyer, 0);

    // An empty text offers the next button at once; the last one starts the customers.
    ASSERT_TRUE(at("Canvas/GuideBox/Next").getComponent<engine::Button>()->press());
    EXPECT_EQ(text("Canvas/GuideBox/Text"), "");
    EXPECT_TRUE(shown("Canvas/GuideBox/Next"));
    ASSERT_TRUE(at("Canvas/GuideBox/Next").getComponent<engine::Button>()->press());
    play(26 * 0.05 + 0.1);
    EXPECT_EQ(text("Canvas/GuideBox/Text"), "Aim at a customer and tap.");
    ASSERT_TRUE(at("Canvas/GuideBox/Next").getComponent<engine::Button>()->press());
    EXPECT_FALSE(shown("Canvas/GuideBox"));
    EXPECT_EQ(engine::prefs::getInt("GuideLine"), 1);
    EXPECT_EQ(spawner().ActiveBuyer, 1);  // the first buyer at once
    play(5.1);
    EXPECT_EQ(spawner().ActiveSeller, 1);
}

TEST_F(Gameplay, LaterStartsSkipWhatWasDone) {
    load();
    play(29.1);
    open();  // the app again: the animation was seen, the guide not finished
    engine::prefs::setInt("TotalCoins", 35);
    load();
    EXPECT_FALSE(shown("Opening"));
    EXPECT_TRUE(shown("Players/Car"));
    // The guide asks the player to walk and look: everything to play with is on.
    EXPECT_TRUE(shown("Touch Controls"));
    EXPECT_TRUE(shown("Canvas/GamePanel"));
    EXPECT_TRUE(joystickOn("Canvas/GamePanel/LookPad"));
    EXPECT_TRUE(shown("Canvas/GuideBox"));
    EXPECT_EQ(text("Canvas/GuideBox/Text"), "W");      // at its first line again
    EXPECT_EQ(text("Canvas/GamePanel/Coins"), "$35");  // the grant is made once per install
    EXPECT_EQ(spawner().ActiveBuyer, 0);

    engine::prefs::setInt("GuideLine", 1);
    open();
    load();
    EXPECT_FALSE(shown("Opening"));
    EXPECT_FALSE(shown("Canvas/GuideBox"));
    EXPECT_TRUE(shown("Touch Controls"));
    EXPECT_TRUE(shown("Canvas/GamePanel"));
    EXPECT_TRUE(shown("Players/Car"));
    EXPECT_TRUE(joystickOn("Canvas/GamePanel/LookPad"));
    EXPECT_EQ(spawner().ActiveBuyer, 1);  // trading at once
    EXPECT_EQ(spawner().ActiveSeller, 0);
    EXPECT_EQ(text("Canvas/GamePanel/Coins"), "$35");
    play(5.1);
    EXPECT_EQ(spawner().ActiveSeller, 1);
}

TEST_F(Gameplay, TheGrantReplacesAnyBalanceOnce) {
    engine::prefs::setInt("TotalCoins", 12345);
    load();
    EXPECT_EQ(text("Canvas/GamePanel/Coins"), "$2000");
    EXPECT_EQ(engine::prefs::getInt("StartingCoin"), 1);
}

TEST_F(Gameplay, TheChosenCharacterIsShownAndAStrayIndexPlaysTheFirstWithALogLine) {
    engine::prefs::setInt("startanimation", 1);
    engine::prefs::setInt("GuideLine", 1);
    engine::prefs::setInt("SelectedVehicle", 1);
    load();
    manager().initVehicles();
    EXPECT_FALSE(shown("Players/Car"));
    EXPECT_TRUE(shown("Players/Van"));
    EXPECT_EQ(manager().CurrentPlayer(), &at("Players/Van"));

    for (int stray : {7, -1}) {
        SCOPED_TRACE(stray);
        engine::prefs::setInt("SelectedVehicle", stray);
        LogCapture log;
        EXPECT_EQ(manager().CurrentPlayer(), &at("Players/Car"));
        manager().initVehicles();
        EXPECT_TRUE(shown("Players/Car"));
        EXPECT_FALSE(shown("Players/Van"));
        // Told once per scene, however often the character is asked for.
        EXPECT_LE(log.errors().size(), 1u);
    }
}

TEST_F(Gameplay, AStrayCharacterIsLoggedWhenPlayStarts) {
    engine::prefs::setInt("SelectedVehicle", 7);
    LogCapture log;
    load();
    EXPECT_TRUE(log.has({"GAME:", "selected character 7", "playing the first"})) << log.all();
    auto* rig = at("Main Camera").getComponent<engine::ThirdPersonCamera>();
    EXPECT_EQ(rig->target.get(), &at("Players/Car"));
}

TEST_F(Gameplay, TheCameraFollowsTheChosenCharacter) {
    engine::prefs::setInt("SelectedVehicle", 1);
    load();
    auto* rig = at("Main Camera").getComponent<engine::ThirdPersonCamera>();
    EXPECT_EQ(rig->target.get(), &at("Players/Van"));
}

// What the stored choice lays out when play starts; with no choice stored the shop opens in
// free mode, and a level the scene lacks plays the first.
TEST_F(Gameplay, PlayStartsInTheStoredLevelOrTheFreeMode) {
    struct Case {
        const char* name;
        int freeMode, selectedLevel;  // -1: never stored
        const char* shownLevel;
        const char* clock;
        bool error;
    } cases[] = {
        {"nothing stored", -1, -1, "Levels/Free", "", false},
        {"the first level", 0, -1, "Levels/Level0", "00:30", false},
        {"the second level", 0, 1, "Levels/Level1", "02:00", false},
        {"a level the scene lacks", 0, 2, "Levels/Level0", "00:30", true},
        {"free mode", 1, 1, "Levels/Free", "", false},
    };
    // In this order, each case stores only what it adds to the one before.
    engine::prefs::setInt("startanimation", 1);
    engine::prefs::setInt("GuideLine", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.freeMode >= 0) engine::prefs::setInt("FreeMode", c.freeMode);
        if (c.selectedLevel >= 0) engine::prefs::setInt("SelectedLevel", c.selectedLevel);
        // Only the game's own complaint counts: engine modules log once per process, so theirs
        // would depend on which tests ran before.
        int errors = 0;
        const int listener =
            engine::log::addListener([&](engine::log::Level level, std::string_view m) {
                errors += level == engine::log::Level::Error && m.starts_with("GAME:");
            });
        load();
        engine::log::removeListener(listener);
        for (const char* level : {"Levels/Level0", "Levels/Level1", "Levels/Free"})
            EXPECT_EQ(shown(level), std::string(level) == c.shownLevel) << level;
        EXPECT_EQ(text("Canvas/GamePanel/Clock"), c.clock);
        EXPECT_EQ(errors > 0, c.error);
    }
}

TEST_F(Gameplay, IncreaseCoinSaturatesInsteadOfWrapping) {
    load();
    struct Case {
        int balance, added, expected;
    } cases[] = {
        {2000, 150, 2150},
        {INT_MAX - 5, 1000, INT_MAX},
        {INT_MIN + 5, -1000, INT_MIN},
        {100, -300, -200},
    };
    for (const Case& c : cases) {
        engine::prefs::setInt("TotalCoins", c.balance);
        manager().IncreaseCoin(c.added);
        EXPECT_EQ(engine::prefs::getInt("TotalCoins"), c.expected);
        EXPECT_EQ(text("Canvas/GamePanel/Coins"), "$" + std::to_string(c.expected));
    }
}

}  // namespace
}  // namespace level_play_test
