#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent. Every GameObject
// has exactly one, created with it. The hierarchy itself is owned by the GameObjects; the
// transform is its spatial view.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform final : public Component {
    ENGINE_COMPONENT(Transform)

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    // Both at once: the children learn of the move once.
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // World scale, ignoring any skew from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up)); }
    void SetRight(Vector3 right) { SetRotation(Quaternion::FromToRotation(Vector3::right(), right)); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const { return rotation() * Vector3::Scale(lossyScale(), local); }

    // Hierarchy, through the owning GameObjects.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform& GetChild(int index) const;
    // A child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set whenever this transform or an ancestor moves; whoever reads it clears it.
    bool hasChanged = true;
    // Grows whenever this transform or an ancestor moves: what a reader works out from the world
    // pose holds while it stays the same.
    uint64_t poseVersion() const { return _world.version; }

    Transform() = default;

    // The owner moved this transform under another parent: its world pose changed with its
    // children's.
    void OnParentChanged() { MarkChanged(); }

private:
    // The world pose, worked out on the first read after this transform or an ancestor moved.
    // Reads far outnumber moves (every part, collider and renderer reads its pose each frame), and
    // working it out afresh walked the whole parent chain for every read.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        bool stale = true;
        uint64_t version = 0;
        WorldPose() = default;
        // A copy (Instantiate) may sit under another parent: it works its pose out again.
        WorldPose(const WorldPose&) {}
        WorldPose& operator=(const WorldPose&) {
            stale = true;
            ++version;
            return *this;
        }
    };
    const WorldPose& Pose() const;
    void MarkChanged();
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    mutable WorldPose _world;
};

}  // namespace engine
