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

namespace {
// Every part either pose names, with its angle in each (0 where a pose does not name it), in
// Blend's order: `from`'s parts, then those only `to` names.
template <class F>
void ForEachPair(const Pose& from, const Pose& to, F&& visit) {
    for (const auto& [name, angle] : from.angles) visit(name, angle, to.Angle(name));
    for (const auto& [name, angle] : to.angles)
        if (!from.Find(name)) visit(name, 0.0f, angle);
}

// Writes the `n`-th entry of `out` over what it held, so its storage is reused.
void Put(Pose& out, size_t& n, const std::string& name, float angle) {
    if (n == out.angles.size()) {
        out.angles.emplace_back(name, angle);
    } else {
        auto& entry = out.angles[n];
        if (entry.first != name) entry.first = name;
        entry.second = angle;
    }
    ++n;
}
}  // namespace

Pose Pose::Blend(const Pose& from, const Pose& to, float t) {
    Pose result;
    Blend(from, to, t, result);
    return result;
}

void Pose::Blend(const Pose& from, const Pose& to, float t, Pose& out) {
    size_t n = 0;
    ForEachPair(from, to,
                [&](const std::string& name, float a, float b) { Put(out, n, name, Mathf::Lerp(a, b, t)); });
    out.angles.resize(n);
}

void PoseBlend::Pair(const Pose& from, const Pose& to) {
    size_t n = 0;
    ForEachPair(from, to, [&](const std::string& name, float a, float b) {
        if (n == _ends.size()) {
            _ends.push_back({name, a, b});
        } else {
            Ends& e = _ends[n];
            if (e.part != name) e.part = name;
            e.from = a;
            e.to = b;
        }
        ++n;
    });
    _ends.resize(n);
}

void PoseBlend::At(float t, Pose& out) const {
    size_t n = 0;
    for (const Ends& e : _ends) Put(out, n, e.part, Mathf::Lerp(e.from, e.to, t));
    out.angles.resize(n);
}

}  // namespace engine
