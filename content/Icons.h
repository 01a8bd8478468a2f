#pragma once
// The game's icons: vector art in content/icons/, one SVG file per icon.

#include <string_view>

#include "engine/render/Sprite.h"

namespace content {

// content/icons/<name>.svg. A missing or unreadable file warns once, naming it, and whatever
// shows the icon draws its own shape instead.
engine::SpritePtr Icon(std::string_view name);

}  // namespace content
