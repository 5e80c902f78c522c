// The random generator: ranges with the maximum excluded, floats in range, seeded repeatability.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random_seed.h"
#include "engine_interface/random.h"

namespace {

struct IntRange {
    int min, max;
};

class RandomInt : public ::testing::TestWithParam<IntRange> {};

// The fixed seed makes the draws repeatable, and 5000 of them over at most five values leave
// practically no chance that an even generator misses one.
TEST_P(RandomInt, CoversMinToMaxLessOneAndNeverTheMaximum) {
    const auto [min, max] = GetParam();
    engine::random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = engine::random::range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // A full set shows that both ends of the range are reached: -3 to 2 must give the five values
    // -3, -2, -1, 0 and 1, while 10 to 11 can give only 10.
    EXPECT_EQ(int(seen.size()), max - min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomInt,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 5}, IntRange{-3, 2},
                                           IntRange{10, 11}));

TEST(Random, EmptyIntRangeGivesItsMinimum) {
    EXPECT_EQ(engine::random::range(4, 4), 4);
    // With the bounds reversed the first argument still comes back, so 5 rather than 2.
    EXPECT_EQ(engine::random::range(5, 2), 5);
}

TEST(Random, FloatsStayInRange) {
    engine::random::seed(7);
    for (int i = 0; i < 2000; ++i) {
        float f = engine::random::range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float v = engine::random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    // Seeding inside the lambda starts each call from the same state, whatever was drawn before
    // it.
    auto draw = [](uint64_t seed) {
        engine::random::seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(float(engine::random::range(0, 1000)) + engine::random::value());
        return out;
    };
    EXPECT_EQ(draw(3), draw(3));
    EXPECT_NE(draw(3), draw(4));
}

}  // namespace
