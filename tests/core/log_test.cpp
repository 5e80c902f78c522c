// The log's message event: every level reaches listeners with its subsystem and formatted
// message, removal, and listeners that log.
#include <gtest/gtest.h>

#include "engine_interface/log.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

TEST(Log, ListenersGetEveryLevelEvenBelowThePrintLevel) {
    log::setPrintLevel(log::Level::Error);
    LogCapture capture;
    log::debug("SHOP", "debug line");
    log::info("SHOP", "info line {}", 2);
    log::warning("SHOP", "'{}' has {} of {}", "Shelf", 3, 4.5);
    log::error("SHOP", "braces {{}} stay");
    log::write(log::Level::Error, "Timer Text Missing!!!");
    log::setPrintLevel(log::Level::Info);
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"SHOP: debug line", "SHOP: info line 2",
                                        "SHOP: 'Shelf' has 3 of 4.5", "SHOP: braces {} stay",
                                        "Timer Text Missing!!!"}));
    EXPECT_EQ(capture.levels,
              (std::vector<log::Level>{log::Level::Debug, log::Level::Info, log::Level::Warning,
                                       log::Level::Error, log::Level::Error}));
}

TEST(Log, RemovedListenerHearsNothingMore) {
    int heard = 0;
    int id = log::addListener([&](log::Level, std::string_view) { ++heard; });
    log::info("TEST", "one");
    log::removeListener(id);
    log::info("TEST", "two");
    EXPECT_EQ(heard, 1);
}

TEST(Log, ListenerThatLogsOrRemovesItselfIsSafe) {
    int id = 0;
    int calls = 0;
    id = log::addListener([&](log::Level, std::string_view) {
        ++calls;
        log::warning("TEST", "echo");  // must not come back to the listeners
        log::removeListener(id);
    });
    LogCapture capture;  // after it: must still hear the message it was called for
    log::write(log::Level::Info, "first");
    log::write(log::Level::Info, "second");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
