/*
 * Checks the application identifier and the quit flag, which must still be unset when this test
 * begins.
 */
#include <gtest/gtest.h>

#include "engine_interface/platform.h"

namespace {

TEST(AppInfo, IdentifierAndQuitRequest) {
    EXPECT_EQ(engine::platform::applicationId(), "com.quorvane.shopkeep");
    EXPECT_FALSE(engine::platform::quitRequested());
    engine::platform::quit();
    EXPECT_TRUE(engine::platform::quitRequested());
}

}  // namespace
