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
    Blend(from, to, t, result);
    return result;
}

void Pose::Blend(const Pose& from, const Pose& to, float t, Pose& out) {
    size_t n = 0;
    auto put = [&out, &n](const std::string& name, float angle) {
        if (n == out.angles.size()) {
            out.angles.emplace_back(name, angle);
        } else {
            auto& entry = out.angles[n];
            if (entry.first != name) entry.first = name;
            entry.second = angle;
        }
        ++n;
    };
    for (const auto& [name, angle] : from.angles) put(name, Mathf::Lerp(angle, to.Angle(name), t));
    for (const auto& [name, angle] : to.angles)
        if (!from.Find(name)) put(name, Mathf::Lerp(0.0f, angle, t));
    out.angles.resize(n);
}

}  // namespace engine
