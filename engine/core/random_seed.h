#pragma once
// Seeding the generator is for tests and the playtest runner only; the game never seeds.
#include <cstdint>

namespace engine::random {
void seed(uint64_t value);
}
