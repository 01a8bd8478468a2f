#pragma once
// Small option types of the tweening library.

#include <cstdint>

namespace engine {

// How a tween with several loops runs each loop after the first.
enum class LoopType : uint8_t {
    Restart,      // from the start value again
    Yoyo,         // back and forth: odd loops run backwards (two loops = out and back)
    Incremental,  // each loop goes on from where the previous one ended, by the same change
};

// How a rotation tween given Euler angles travels.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the target rotation (never more than 180 degrees)
    FastBeyond360,  // the Euler angles themselves are interpolated, so 360 is a full turn
};

// Characters shown in place of the part of a text not revealed yet.
enum class ScrambleMode : uint8_t {
    None,       // the old text's remainder, shrinking away
    All,        // upper and lower case letters and digits
    Uppercase,
    Lowercase,
    Numerals,
    Custom,     // the characters given with the tween
};

}  // namespace engine
