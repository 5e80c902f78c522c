/*
 * Checks how a device id is made, kept in the file device_id and recovered. The first call on a
 * folder writes a new id and a later call must read the same one back. A file whose text is not a
 * valid id is replaced, with one message logged. When the file cannot be written, the caller still
 * gets a valid id and an error is logged.
 */
#include "engine/platform/device_id.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/data_folder.h"
#include "engine_interface/platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::platform::loadOrMakeDeviceId;

// A file that cannot be opened reads as an empty string, which then fails the comparison with the
// expected text.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool looksLikeAnId(const std::string& id) {
    // regex_match() needs the whole string to fit, so a longer id or one with its newline still
    // attached is rejected.
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

TEST(DeviceId, IsMadeOnceAndReadBackOnLaterRuns) {
    TempFolder folder, other;
    std::string id = loadOrMakeDeviceId(folder.path());
    EXPECT_TRUE(looksLikeAnId(id)) << id;
    EXPECT_EQ(fileText(folder.file("device_id")), id + "\n");
    EXPECT_EQ(loadOrMakeDeviceId(folder.path()), id);
    EXPECT_NE(loadOrMakeDeviceId(other.path()), id);  // another install

    engine::platform::setDataFolder(folder.path());
    EXPECT_EQ(engine::platform::deviceId(), id);
}

TEST(DeviceId, ADamagedFileIsReplacedByANewId) {
    // In turn: empty, not hex, only 16 digits, upper case, and 34 digits.
    for (const char* damaged :
         {"", "xyz\n", "0123456789abcdef\n", "0123456789ABCDEF0123456789ABCDEF\n",
          "0123456789abcdef0123456789abcdef00\n"}) {
        SCOPED_TRACE(damaged);
        TempFolder folder;
        std::ofstream(folder.file("device_id")) << damaged;
        LogCapture log;
        std::string id = loadOrMakeDeviceId(folder.path());
        EXPECT_TRUE(looksLikeAnId(id)) << id;
        EXPECT_EQ(fileText(folder.file("device_id")), id + "\n");
        EXPECT_EQ(log.others().size(), 1u);  // the warning
    }
}

TEST(DeviceId, AnUnwritableFolderStillGivesAnIdAndSaysSo) {
    TempFolder folder;
    LogCapture log;
    std::string id = loadOrMakeDeviceId(folder.file("missing/folder"));
    EXPECT_TRUE(looksLikeAnId(id)) << id;
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("PLATFORM: ", 0), 0u);
}

}  // namespace
