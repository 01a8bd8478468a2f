/*
 * Loads an icon's SVG from the content folder, addressed by its bare name.
 */
#include "content/Icons.h"

#include <string>

#include "content/ContentPaths.h"

namespace content {

engine::SpritePtr Icon(std::string_view name) {
    return engine::Sprite::Load(ContentPaths::Root() / "icons" / (std::string(name) + ".svg"));
}

}  // namespace content
