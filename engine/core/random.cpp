/*
 * Draws random numbers from one 64-bit Mersenne Twister shared by all callers, seeded from the
 * system's random device until seed replaces its state.
 */
#include <random>

#include "engine/core/random_seed.h"
#include "engine_interface/random.h"

namespace engine::random {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
}  // namespace

void seed(uint64_t value) {
    generator().seed(value);
}

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 6) gives 0 to 5. The
    // check above makes sure that the bounds are in order.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(generator());
}

float value() {
    return range(0.0f, 1.0f);
}

}  // namespace engine::random
