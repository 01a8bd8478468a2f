/*
 * Collects transforms from the scene hierarchy and measures distances between world positions. The
 * searches return new vectors of raw pointers that own nothing, so a result is a snapshot, usable
 * only while the objects live. The tag search for game objects runs on top of the one for
 * transforms, so both give the same matches in the same order.
 */
#include "framework/utilities/TransformExtension.h"

namespace KelvoGames {

using engine::GameObject;
using engine::Transform;

std::vector<Transform*> TransformExtension::GetChildren(const Transform& transform) {
    std::vector<Transform*> children;
    // Goes one level down and does not look at the active state, unlike the tag searches.
    for (auto& child : transform.gameObject().children()) children.push_back(&child->transform());
    return children;
}

std::vector<Transform*> TransformExtension::GetChildrenByTag(const Transform& transform, std::string_view tag,
                                                             bool includeInactive) {
    std::vector<Transform*> found;
    for (Transform* t : transform.gameObject().GetComponentsInChildren<Transform>(includeInactive))
        if (t->CompareTag(tag)) found.push_back(t);
    // No match gives an empty vector, not an error.
    return found;
}

std::vector<GameObject*> TransformExtension::GetChildrenGameObjectsByTag(const Transform& transform,
                                                                         std::string_view tag,
                                                                         bool includeInactive) {
    std::vector<GameObject*> found;
    for (Transform* t : GetChildrenByTag(transform, tag, includeInactive)) found.push_back(&t->gameObject());
    return found;
}

float TransformExtension::Distance(const GameObject& a, const GameObject& b) {
    return engine::Vector3::Distance(a.transform().position(), b.transform().position());
}
float TransformExtension::Distance(const GameObject& a, engine::Vector3 point) {
    return engine::Vector3::Distance(a.transform().position(), point);
}
float TransformExtension::Distance(const Transform& a, const Transform& b) {
    return engine::Vector3::Distance(a.position(), b.position());
}

void TransformExtension::SetActive(Transform& transform, bool isActive) {
    transform.gameObject().SetActive(isActive);
}

}  // namespace KelvoGames
