#pragma once
// The level files' part of the main scene's level list: one template per file, built after the
// levels made in code (the tutorial), and built again when the files are read anew.

#include <filesystem>
#include <string>
#include <vector>

#include "content/fighters/FighterPrefab.h"
#include "content/levels/LevelDefinition.h"
#include "content/levels/LevelFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class LevelDataProvider;

namespace engine {
class Scene;
}

namespace content {

class FileLevelTemplates {
public:
    FileLevelTemplates(engine::Scene& scene, std::filesystem::path folder, FighterTemplates fighters,
                       engine::MaterialPtr groundMaterial);

    // Adds a template for every file that loads to the end of `provider`'s list; the others are
    // reported and left out.
    void AddTo(LevelDataProvider& provider);
    // Reads the folder again. When every file loads, the templates of the last read are replaced
    // in `provider`'s list (the levels before them stay) and its repeat sequence is built for the
    // new list; otherwise nothing changes and the files that did not load come back, with the
    // reason (a folder that cannot be listed comes first, under its own path).
    std::vector<LevelFolder::LeftOut> Reload(LevelDataProvider& provider);

private:
    void Build(const std::vector<LevelDefinition>& levels, LevelDataProvider& provider);

    engine::Scene& _scene;
    std::filesystem::path _folder;
    FighterTemplates _fighters;
    engine::MaterialPtr _groundMaterial;
    std::vector<engine::Ref<engine::GameObject>> _built;
};

}  // namespace content
