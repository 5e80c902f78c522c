// The log's message event: every level reaches listeners, removal, and listeners that log.
#include <gtest/gtest.h>

#include "engine_interface/log.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

TEST(Log, ListenersGetEveryLevelEvenBelowThePrintLevel) {
    log::setPrintLevel(log::Level::Error);
    LogCapture capture;
    log::debug("SHOP: debug line");
    log::info("SHOP: info line");
    log::warning("SHOP: warning line");
    log::error("SHOP: error line");
    log::setPrintLevel(log::Level::Info);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"SHOP: debug line", "SHOP: info line",
                                                       "SHOP: warning line", "SHOP: error line"}));
    EXPECT_EQ(capture.levels, (std::vector<log::Level>{log::Level::Debug, log::Level::Info,
                                                       log::Level::Warning, log::Level::Error}));
}

TEST(Log, RemovedListenerHearsNothingMore) {
    int heard = 0;
    int id = log::addListener([&](log::Level, std::string_view) { ++heard; });
    log::info("one");
    log::removeListener(id);
    log::info("two");
    EXPECT_EQ(heard, 1);
}

TEST(Log, ListenerThatLogsOrRemovesItselfIsSafe) {
    int id = 0;
    int calls = 0;
    id = log::addListener([&](log::Level, std::string_view) {
        ++calls;
        log::warning("echo");  // must not come back to the listeners
        log::removeListener(id);
    });
    LogCapture capture;  // after it: must still hear the message it was called for
    log::info("first");
    log::info("second");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
