#pragma once
// TransformExtension: hierarchy and distance helpers for scene objects.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace KelvoGames {

class TransformExtension {
public:
    // Direct children in order.
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);
    // The transform and all its descendants whose object carries `tag`, parents before children;
    // inactive ones (and everything below them) only when asked.
    static std::vector<engine::Transform*> GetChildrenByTag(const engine::Transform& transform,
                                                            std::string_view tag,
                                                            bool includeInactive = false);
    static std::vector<engine::GameObject*> GetChildrenGameObjectsByTag(const engine::Transform& transform,
                                                                        std::string_view tag,
                                                                        bool includeInactive = false);
    // Straight-line distances between world positions.
    static float Distance(const engine::GameObject& a, const engine::GameObject& b);
    static float Distance(const engine::GameObject& a, engine::Vector3 point);
    static float Distance(const engine::Transform& a, const engine::Transform& b);
    static void SetActive(engine::Transform& transform, bool isActive);
};

}  // namespace KelvoGames
