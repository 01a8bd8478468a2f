/*
 * Works out world poses from local ones and turns world-space writes back into local ones. The
 * local setters store their value and call MarkChanged, which makes the cached pose of the whole
 * subtree stale; Pose rebuilds it on the next read, climbing only as far as the parents are stale
 * too. World setters convert through the parent's pose and end in the local setters. The hierarchy
 * queries read the lists of the GameObjects.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// An axis with a zero divisor gives 0 instead of infinity or NaN: (4, 6, 2) by (2, 0, 1) is (2, 0,
// 2).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

// Walks the whole subtree even when this pose is already stale, because hasChanged and the version
// must show each move. The cost of a move grows with the number of descendants.
void Transform::MarkChanged() {
    hasChanged = true;
    _world.stale = true;
    ++_world.version;
    for (auto& child : gameObject().children()) child->transform().MarkChanged();
}

const Transform::WorldPose& Transform::Pose() const {
    if (!_world.stale) return _world;
    if (const Transform* p = parent()) {
        const WorldPose& up = p->Pose();
        // Scale first, then rotation, then position: local (1, 0, 0) under an unrotated parent at
        // (10, 0, 0) with scale 2 lands at (12, 0, 0).
        _world.position = up.position + up.rotation * Vector3::Scale(up.scale, _localPosition);
        _world.rotation = up.rotation * _localRotation;
        _world.scale = Vector3::Scale(up.scale, _localScale);
    } else {
        _world.position = _localPosition;
        _world.rotation = _localRotation;
        _world.scale = _localScale;
    }
    _world.stale = false;
    return _world;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    MarkChanged();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    _localPosition = p;
    _localRotation = q.normalized();
    MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::position() const { return Pose().position; }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return Pose().rotation; }

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // World is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const { return Pose().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& w = Pose();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const WorldPose& w = Pose();
    // Undoes TransformPoint in reverse order: position, rotation, then scale.
    return SafeDivide(Quaternion::Inverse(w.rotation) * (world - w.position), w.scale);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // TransformDirection turns the delta but does not scale it, so its length stays in world units
    // under a scaled parent.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(_localRotation * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: a half turn about y around the origin takes (1, 0, 0) to
    // (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Nearer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

int Transform::childCount() const { return int(gameObject().children().size()); }
// An index out of range throws std::out_of_range; so does a negative one, which becomes a huge
// size_t.
Transform& Transform::GetChild(int index) const { return gameObject().children().at(size_t(index))->transform(); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // Without a slash this takes the whole rest. "Arm/Hand" finds Arm among the children, then
        // Hand among Arm's; the first child of a name wins, and an empty path gives this transform
        // itself.
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->gameObject().children())
            if (child->GetName() == name) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = gameObject().parent();
    if (!p) {
        Scene* s = gameObject().scene();
        if (!s) return 0;
        auto& roots = s->rootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == &gameObject()) return int(i);
        return 0;
    }
    auto& siblings = p->children();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject()) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = gameObject().parent();
    if (!p) return;
    auto& siblings = const_cast<std::vector<std::unique_ptr<GameObject>>&>(p->children());
    int from = GetSiblingIndex();
    // The last index still fits after the erase: of 3 siblings, index 2 is the end of the
    // remaining two.
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    auto moving = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(moving));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1).SetParent(nullptr);
}

}  // namespace engine
