#pragma once
// The platform's random generator. The game never seeds it.

namespace engine::random {

int range(int minInclusive, int maxExclusive);        ///< Uniform int; returns min when max <= min.
float range(float minInclusive, float maxInclusive);  ///< Uniform float.
float value();                                        ///< Uniform float in 0..1.

}  // namespace engine::random
