/*
 * Grows a struck bone's highlights from zero to their authored scale and shrinks them after a
 * delay. OnEnable has to run before EnableMask, since it fills _bonesScale, matched by index with
 * _bones, and zeroes the highlights. The player's blink is a separate endless tween on the bones'
 * material.
 */
#include "game/fighters/XRayMask.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kShowSeconds = 0.1f;
constexpr float kVisibleSeconds = 2.0f;
constexpr float kHideSeconds = 0.2f;
}  // namespace

void XRayMask::OnEnable() {
    if (_isPlayer) BoneAnimation();
    // Scales are taken once: a highlight hidden by an earlier enable must not be remembered as 0.
    if (_scalesTaken) return;
    _scalesTaken = true;
    for (auto& bone : _bones) {
        engine::GameObject* object = bone.Get();
        // An empty slot still stores a scale, or later indices would no longer match _bones.
        _bonesScale.push_back(object ? object->transform().localScale() : engine::Vector3::one());
        if (object) object->transform().SetLocalScale(engine::Vector3::zero());
    }
}

void XRayMask::EnableMask(const Bone& bone) {
    for (const auto& part : bone) {
        engine::GameObject* object = part.Get();
        auto it =
            std::find_if(_bones.begin(), _bones.end(), [&](const auto& b) { return b.Get() == object; });
        if (!object || it == _bones.end() || size_t(it - _bones.begin()) >= _bonesScale.size()) {
            engine::Log::Warning("FIGHTER: X-ray highlight is not one of this fighter's bones", this);
            continue;
        }
        engine::Transform& t = object->transform();
        // Stops a grow or shrink still running on this bone, so two tweens do not write its scale.
        engine::Tween::Kill(&t);
        engine::Tweens::Scale(t, _bonesScale[size_t(it - _bones.begin())], kShowSeconds);
        // After hits at 0 and 1.5 s, the first call still shrinks the bone at 2 s.
        engine::Ref<engine::Transform> ref(t);
        // Not tied to the transform: a later hit on the same bone does not put this shrink off.
        engine::Tween::DelayedCall(kVisibleSeconds, [ref] {
            if (ref) engine::Tweens::Scale(*ref, engine::Vector3::zero(), kHideSeconds);
        });
    }
}

void XRayMask::BoneAnimation() {
    if (!_bonesMaterial) return;
    engine::Material* material = _bonesMaterial.get();
    // Enabling again would otherwise stack blinks; resetting alpha to 1 makes the new one swing
    // between 1 and 0.2.
    engine::Tween::Kill(material);
    material->SetColor(engine::Material::kColor, engine::Color(1, 1, 1, 1));
    // The loop has no end, so a strong pointer in it would keep the material alive.
    std::weak_ptr<engine::Material> weak = _bonesMaterial;
    engine::Tween::To(
        [weak] {
            auto m = weak.lock();
            return m ? m->color() : engine::Color();
        },
        [weak](engine::Color c) {
            if (auto m = weak.lock()) m->SetColor(c);
        },
        engine::Color(1, 1, 1, 0.2f), 0.15f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(material);
}
