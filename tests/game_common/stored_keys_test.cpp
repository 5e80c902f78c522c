/*
 * Pins down the exact text of the keys that saved values are stored under, and the ordering and
 * distance helpers of GameConstants. The key tests need no world, while the ordering tests create
 * real objects at chosen x positions and pass references to them. Changing a key's text would cut
 * existing saves off from their values.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game_common/game_constants.h"
#include "game_common/prefs_constants.h"

namespace {

struct KeyCase {
    std::string key, expected;
};

TEST(StoredKeys, ComposedKeysAreConcatenatedWithoutSeparator) {
    const KeyCase cases[] = {
        {PrefsConstants::StockKey(0, 3), "quantity03"},
        {PrefsConstants::StockKey(1, 12), "quantity112"},
        {PrefsConstants::StockKey(11, 2), "quantity112"},  // the same key: they share one count
        {PrefsConstants::StockKey(-1, 0), "quantity-10"},
        {PrefsConstants::UnlockedVehicleKey(2), "UnlockedVehicle2"},
        {PrefsConstants::FirstTimeUseKey("StartinAnim"), "FirstTimeUseStartinAnim"},
        {PrefsConstants::CodeKey("Safe_Lock"), "CodeSafe_Lock"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

// With both numbers below 10 each key ends in exactly two digits, so it can be split in only one
// way; two-digit numbers lose that guarantee.
TEST(StoredKeys, SmallCataloguesNeverCollide) {
    std::set<std::string> keys;
    for (int category = 0; category < 10; ++category)
        for (int sub = 0; sub < 10; ++sub)
            keys.insert(PrefsConstants::StockKey(category, sub));
    // The set drops duplicates, so 10 * 10 = 100 entries means no two pairs shared a key.
    EXPECT_EQ(keys.size(), 100u);
}

class ArrangeByDistance : public ::testing::Test {
protected:
    engine::World world;
    engine::Ref<engine::Object> at(float x, const char* name) {
        auto& o = engine::createObject(name);
        o.transform().setPosition({x, 0, 0});
        return o.ref();
    }
};

TEST_F(ArrangeByDistance, NearestFirstTiesKeepListOrderAndTheTargetIsAppendedTo) {
    // The distances from the origin are 5, 2, 1 and 2; tieA and tieB lie on opposite sides, so
    // only their list order can separate them.
    auto far = at(5, "far"), tieA = at(-2, "tieA"), near = at(1, "near"), tieB = at(2, "tieB");
    auto earlier = at(0, "earlier");
    std::vector<engine::Ref<engine::Object>> data{far, tieA, near, tieB};
    std::vector<engine::Ref<engine::Object>> arranged{earlier};

    GameConstants::ArrangeObjectsByDistanceFromOrigin({0, 0, 0}, data, arranged);

    // The call empties its input list, so a caller that still needs it must keep a copy.
    EXPECT_TRUE(data.empty());
    std::vector<std::string> names;
    for (auto& o : arranged)
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"earlier", "near", "tieA", "tieB", "far"}));
}

TEST_F(ArrangeByDistance, ObjectsThatAreGoneGoLast) {
    auto a = at(3, "a"), gone = at(0, "gone"), b = at(1, "b");
    engine::destroy(*gone);
    // The removal takes effect at the end of a frame; until then the reference would still find
    // its object.
    world.frame(1 / 60.f);
    std::vector<engine::Ref<engine::Object>> data{gone, a, b}, arranged;
    GameConstants::ArrangeObjectsByDistanceFromOrigin({0, 0, 0}, data, arranged);
    ASSERT_EQ(arranged.size(), 3u);
    EXPECT_EQ(arranged[0], b);
    EXPECT_EQ(arranged[1], a);
    // The lost object stood at distance 0 and came first in the list, yet its dead reference is
    // kept and placed last.
    EXPECT_FALSE(arranged[2]);
}

TEST(GameConstantsDistance, IsEuclidean) {
    // The differences are 3, 4 and 0, so the distance is the square root of 9 + 16, which is 5.
    EXPECT_FLOAT_EQ(GameConstants::GetDistance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(GameConstants::GetDistance({1, 1, 1}, {1, 1, 1}), 0.0f);
}

}  // namespace
