/*
 * Checks which links openUrl() hands to the system's opener and which it refuses. RecordingOpener
 * takes the opener's place and records the arguments of each run, so an allowed link can be shown
 * to arrive whole, as one argument and with nothing in it expanded. A refused link must return
 * false and leave exactly one error in the log.
 */
#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine_interface/platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_opener.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::platform::openUrl;

TEST(LinkOpener, AllowedLinksReachTheOpenerAsOneLiteralArgument) {
    RecordingOpener opener;
    const std::string trap = opener.folder().file("pwned");  // a shell would create it
    const std::vector<std::string> links = {
        "market://details?id=com.quorvane.shopkeep",
        "https://example.com/privacy",
        "HTTP://EXAMPLE.COM/",
        "https://example.com/?q=;touch${IFS}" + trap,
        "https://example.com/$(touch${IFS}" + trap + ")",
        "https://example.com/`touch${IFS}" + trap + "`|&&'\"*",
    };
    for (const std::string& link : links)
        EXPECT_TRUE(openUrl(link)) << link;

    auto calls = opener.waitForCalls(links.size());
    std::vector<std::vector<std::string>> expected;
    for (const std::string& link : links)
        expected.push_back({link});
    // Separate runs of the opener may finish in any order, so the calls are compared in sorted
    // order and not in the order of opening.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST(LinkOpener, OtherLinksAreRefusedAndLogged) {
    RecordingOpener opener;
    // The last entry is built with its length, 20 characters of link, a zero byte and 4 of tail,
    // because a plain literal would be cut at the zero and become an allowed link.
    const std::string refused[] = {
        "",
        "https://",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "intent://scan/#Intent;end",
        "market:/details?id=x",
        "-https://example.com",
        " https://example.com",
        "https://example.com/a; rm -rf /",
        "https://example.com/\n--help",
        "https://example.com/\x01",
        "https://example.com/\x7f",
        std::string("https://example.com/\0tail", 25),
    };
    for (const std::string& link : refused) {
        SCOPED_TRACE(link);
        LogCapture log;
        EXPECT_FALSE(openUrl(link));
        ASSERT_EQ(log.errors().size(), 1u);
        const std::string error = log.errors()[0];
        EXPECT_EQ(error.rfind("PLATFORM: ", 0), 0u);
        // The parameter is unsigned so that bytes from 0x80 up do not turn negative and count as
        // control characters.
        EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](unsigned char c) {
            return c < 0x20 || c == 0x7F;
        })) << "a refused link could forge log lines";
    }
    // Only the last, allowed link was handed to the opener.
    EXPECT_TRUE(openUrl("https://example.com/after"));
    auto calls = opener.waitForCalls(1);
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"https://example.com/after"}}));
}

TEST(LinkOpener, AMissingOpenerIsLoggedAndReportsFalse) {
    TempFolder folder;
    engine::platform::setLinkOpener(folder.file("no-such-opener"));
    LogCapture log;
    EXPECT_FALSE(openUrl("https://example.com/"));
    EXPECT_EQ(log.errors().size(), 1u);
    // The opener setting outlives this test, so a usual name replaces the missing one for whatever
    // runs next.
    engine::platform::setLinkOpener("xdg-open");
}

}  // namespace
