/*
 * Draws the range's random value by passing its ends to Random::Range.
 */
#include "engine/math/FloatRange.h"

#include "engine/random/Random.h"

namespace engine {

float FloatRange::RandomValueInRange() const { return Random::Range(min, max); }

}  // namespace engine
