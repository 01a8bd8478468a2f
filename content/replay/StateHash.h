#pragma once
// The hash of the simulation's state: two runs with the same hash at a frame stand in the same
// place. It takes, bit for bit, every active body's position, rotation, velocity and angular
// velocity (in hierarchy order), both fighters' health, the frame count and the game's times, and
// the level index. FNV-1a over those bytes: quick, and every bit counts.

#include <cstdint>

namespace content {

uint64_t StateHash();

}  // namespace content
