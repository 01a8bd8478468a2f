#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One authored level: the root of its object template (arena, fighters and their controls).
struct LevelData {
    engine::Ref<engine::Transform> levelTemplate;
};

// The authored level list, in play order; index 0 is the first (tutorial) level.
class ReorderableLevelData {
public:
    int Count() const { return int(_levels.size()); }
    const LevelData& operator[](int index) const { return _levels.at(size_t(index)); }
    void Add(LevelData level) { _levels.push_back(std::move(level)); }
    void Clear() { _levels.clear(); }

private:
    std::vector<LevelData> _levels;
};
