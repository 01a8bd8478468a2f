#include "engine/packages/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
struct Entry {
    Ref<VirtualCamera> camera;
    long enabledAt;
};
std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
}
long g_enableCounter = 0;
}  // namespace

void VirtualCamera::OnEnable() {
    auto& list = List();
    std::erase_if(list, [this](const Entry& e) { return !e.camera || e.camera == this; });
    list.push_back({Ref<VirtualCamera>(this), ++g_enableCounter});
    UpdatePose();
}

void VirtualCamera::OnDisable() {
    std::erase_if(List(), [this](const Entry& e) { return !e.camera || e.camera == this; });
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    long bestAt = -1;
    for (const Entry& e : List()) {
        VirtualCamera* c = e.camera.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority || (c->priority == best->priority && e.enabledAt > bestAt)) {
            best = c;
            bestAt = e.enabledAt;
        }
    }
    return best;
}

Vector3 VirtualCamera::DesiredPosition() const {
    if (Transform* f = follow.Get()) return f->position() + followOffset;
    return transform().position();
}

Quaternion VirtualCamera::DesiredRotation(Vector3 from) const {
    if (Transform* target = lookAt.Get()) {
        Vector3 d = target->position() - from;
        if (d.sqrMagnitude() > 1e-10f) return Quaternion::LookRotation(d, Vector3::up());
    }
    return transform().rotation();
}

void VirtualCamera::UpdatePose() {
    Vector3 p = DesiredPosition();
    transform().SetPositionAndRotation(p, DesiredRotation(p));
}

}  // namespace engine
