/*
 * Keeps the enabled virtual cameras in one shared list and picks the live one from it. UpdatePose
 * moves a camera's own object from its follow and look-at targets. Enabling does this at once, so
 * the pose is current before the first LateUpdate.
 */
#include "engine/packages/VirtualCamera.h"

#include <algorithm>

#include "engine/core/EnabledSet.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
EnabledSet<VirtualCamera>& List() {
    static EnabledSet<VirtualCamera> list;
    return list;
}
}  // namespace

void VirtualCamera::OnEnable() {
    List().Add(this);
    UpdatePose();
}

void VirtualCamera::OnDisable() {
    List().Remove(this);
}

VirtualCamera* VirtualCamera::Highest() {
    // Later entries were enabled later, so on equal priority the later one wins.
    VirtualCamera* best = nullptr;
    List().ForEachLive([&best](VirtualCamera* c) {
        if (c->isActiveAndEnabled() && (!best || c->priority >= best->priority)) best = c;
    });
    return best;
}

Vector3 VirtualCamera::DesiredPosition() const {
    if (Transform* f = follow.Get()) return f->position() + followOffset;
    return transform().position();
}

Quaternion VirtualCamera::DesiredRotation(Vector3 from) const {
    if (Transform* target = lookAt.Get()) {
        Vector3 d = target->position() - from;
        // Within about 0.00001 units of the target there is no usable direction, so the current
        // rotation stays.
        if (d.sqrMagnitude() > 1e-10f) return Quaternion::LookRotation(d, Vector3::up());
    }
    return transform().rotation();
}

void VirtualCamera::UpdatePose() {
    Vector3 p = DesiredPosition();
    // The rotation is worked out from the new position, not the one the object still has.
    transform().SetPositionAndRotation(p, DesiredRotation(p));
}

}  // namespace engine
