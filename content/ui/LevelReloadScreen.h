#pragma once
// F5's level reload and its error panel: a dark strip across the top of the screen, over the
// game's screens, with a title row and a row per file that did not load.

#include <memory>

namespace engine {
class Scene;
}
class LevelReloadKey;

namespace content {

class FileLevelTemplates;

// F5 rebuilds `levels` into the list of the scene's level manager.
LevelReloadKey& BuildLevelReloadKey(engine::Scene& scene, std::shared_ptr<FileLevelTemplates> levels);

}  // namespace content
