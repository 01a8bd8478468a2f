/*
 * Looks up and mixes joint angles by part name, with a missing part counting as angle 0.
 */
#include "engine/animation/Pose.h"

#include "engine/math/Mathf.h"

namespace engine {

const float* Pose::Find(std::string_view part) const {
    for (const auto& [name, angle] : angles)
        if (name == part) return &angle;
    return nullptr;
}

float Pose::Angle(std::string_view part) const {
    const float* angle = Find(part);
    return angle ? *angle : 0;
}

Pose Pose::Blend(const Pose& from, const Pose& to, float t) {
    Pose result;
    result.angles.reserve(from.angles.size() + to.angles.size());
    for (const auto& [name, angle] : from.angles) result.angles.emplace_back(name, Mathf::Lerp(angle, to.Angle(name), t));
    // Parts that only `to` names start from 0: a target of 40 at t = 0.25 gives 10. Skipping those
    // in `from` keeps each shared part from being added twice.
    for (const auto& [name, angle] : to.angles)
        if (!from.Find(name)) result.angles.emplace_back(name, Mathf::Lerp(0.0f, angle, t));
    return result;
}

}  // namespace engine
