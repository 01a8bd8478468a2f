#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/fighters/Bone.h"

// The X-ray view of a fighter: one highlight per bone, hidden until that bone is struck, then
// shown for two seconds. The player's highlights blink.
class XRayMask : public engine::Behaviour {
    ENGINE_COMPONENT(XRayMask)

    void OnEnable() override;
    // Shows every highlight of the struck bone; each must be one of `_bones`.
    void EnableMask(const Bone& bone);

    engine::MaterialPtr _bonesMaterial;
    Bone _bones;
    std::vector<engine::Vector3> _bonesScale;
    bool _isPlayer = false;

private:
    void BoneAnimation();
    bool _scalesTaken = false;
};
