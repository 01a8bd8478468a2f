#include "content/levels/FileLevelTemplates.h"

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "engine/core/World.h"
#include "game/flow/LevelDataProvider.h"

namespace content {

FileLevelTemplates::FileLevelTemplates(engine::Scene& scene, std::filesystem::path folder,
                                       FighterTemplates fighters, engine::MaterialPtr groundMaterial)
    : _scene(scene),
      _folder(std::move(folder)),
      _fighters(std::move(fighters)),
      _groundMaterial(std::move(groundMaterial)) {}

void FileLevelTemplates::AddTo(LevelDataProvider& provider) {
    Build(LevelFile::LoadFolder(_folder), provider);
}

void FileLevelTemplates::Build(const std::vector<LevelDefinition>& levels, LevelDataProvider& provider) {
    for (const LevelDefinition& level : levels) {
        engine::GameObject& built = BuildLevelTemplate(_scene, level, _fighters, _groundMaterial);
        _built.emplace_back(&built);
        provider._levelData.Add({&built.transform()});
    }
}

std::vector<LevelFolder::LeftOut> FileLevelTemplates::Reload(LevelDataProvider& provider) {
    LevelFolder read = LevelFile::ReadFolder(_folder);
    std::vector<LevelFolder::LeftOut> errors = std::move(read.leftOut);
    if (!read.folderError.empty()) errors.insert(errors.begin(), {_folder.string(), read.folderError});
    // All or nothing: leaving a file out would move every later level to another index.
    if (!errors.empty()) return errors;

    ReorderableLevelData kept;
    const int fixed = provider._levelData.Count() - int(_built.size());
    for (int i = 0; i < fixed; ++i) kept.Add(provider._levelData[i]);
    // The level playing now is a copy, so its template can go.
    for (auto& old : _built)
        if (old) engine::Destroy(old.Get());
    _built.clear();
    provider._levelData = kept;
    Build(read.levels, provider);
    // The sequence a start with these files would build.
    provider._previousRandomIndex = 0;
    provider.Generate();
    return errors;
}

}  // namespace content
