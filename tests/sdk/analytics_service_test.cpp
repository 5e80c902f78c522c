/*
 * Drives the analytics service through its free functions and checks what it leaves behind: one
 * JSON line per event in analytics.jsonl and its own messages in the log. Each test gets a fresh
 * temporary folder, logs events, then reads the file back through the fixture's helper. LogCapture
 * objects are created before the calls whose messages a test inspects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/analytics_service.h"
#include "engine_interface/analytics_sdk.h"
#include "engine_interface/platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace analytics = engine::analytics;

class AnalyticsService : public ::testing::Test {
protected:
    // Both members are already built when this body runs, although they are declared further down,
    // so folder.path() is usable here. The service is reached through free functions rather than
    // an object, hence the reset per test.
    AnalyticsService() {
        engine::platform::setDataFolder(folder.path());
        analytics::detail::reset();
    }

    // A file that does not exist yields an empty vector, because getline fails at once on a stream
    // that did not open.
    std::vector<std::string> lines() const {
        std::ifstream in(folder.file("analytics.jsonl"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    // Declared before the world, so it is destroyed after it.
    TempFolder folder;
    engine::World world;
};

TEST_F(AnalyticsService, AppendsOneJsonLinePerEventWithParametersInTheirOrder) {
    analytics::setUserId("device-1");
    analytics::logEvent("PauseBtn");
    EXPECT_TRUE(analytics::logEvent("LevelSelect",
                                    {{"userId", "device-1"}, {"Level", "1"}, {"A", "\"q\"\n"}}));

    auto recorded = lines();
    // The last parameter holds a raw newline. Written unescaped it would split the second record,
    // and getline would return three lines instead of two.
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], R"({"event":"PauseBtn","user":"device-1"})");
    EXPECT_EQ(
        recorded[1],
        R"({"event":"LevelSelect","user":"device-1","params":{"userId":"device-1","Level":"1","A":"\"q\"\n"}})");
    // Each line stands alone as JSON, whatever the texts hold.
    for (auto& line : recorded)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST_F(AnalyticsService, RefusesAParameterListThatRepeatsAKeyWhole) {
    LogCapture log;
    // The repeated keys are not neighbours: "Click" stands between them, so comparing adjacent
    // entries would miss the repeat.
    EXPECT_FALSE(
        analytics::logEvent("LevelSelect", {{"Level", "1"}, {"Click", "x"}, {"Level", "2"}}));
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(log.has({"ANALYTICS:", "LevelSelect", "\"Level\"", "repeats"}));
}

TEST_F(AnalyticsService, StartsOnceAndNeverWritesTheKey) {
    const std::string key = "secret-account-key-123";
    LogCapture log;
    analytics::StartOptions options;
    options.logging = true;
    options.logLevel = analytics::LogLevel::Verbose;
    options.crashReporting = options.inAppMessaging = true;
    analytics::start(options, key);
    analytics::start(options, key);
    analytics::logEvent("GameStart");
    analytics::logEvent("Level", {{"k", "v"}});

    EXPECT_TRUE(analytics::started());
    EXPECT_TRUE(log.has({"ANALYTICS: started", "key given", "crash reporting on", "verbose"}));
    EXPECT_TRUE(log.has({"ANALYTICS: already started"}));
    EXPECT_TRUE(log.has({"ANALYTICS: event \"GameStart\""}));
    for (auto& line : log.lines)
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    for (auto& line : lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(AnalyticsService, OwnLinesFollowTheChosenLevel) {
    LogCapture log;
    analytics::StartOptions options;
    options.logging = true;  // warning level: events and the start stay quiet
    analytics::start(options, "");
    analytics::logEvent("GameStart");
    EXPECT_TRUE(log.lines.empty());
    // The level governs only the log messages; the event still reaches the file.
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(AnalyticsService, AnUnwritableDataFolderIsLoggedAndPlayGoesOn) {
    std::filesystem::create_directory(folder.file("analytics.jsonl"));  // cannot be opened
    LogCapture log;
    analytics::logEvent("GameStart");
    EXPECT_TRUE(log.has({"ANALYTICS: cannot open", "analytics.jsonl"}));
}

}  // namespace
