#pragma once
// The names of the keys in text (replay files): "A".."Z", "0".."9", "Space", "F1".."F12", and the
// enumerator's name for the rest ("LeftShift", "RightArrow").

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// Empty for KeyCode::None and out-of-range values.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
