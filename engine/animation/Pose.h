#pragma once
// Pose: target angles, in degrees, of the jointed parts of a body, each part named by the object
// that carries its hinge. An angle is the part's turn about its hinge away from the pose the body
// was built in (positive turns counter-clockwise as seen by the camera); a part the pose does not
// name keeps angle 0, the built pose.
//
//   Pose guard{{{"UpperArm.L", -10}, {"LowerArm.L", -160}}};

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Pose {
    std::vector<std::pair<std::string, float>> angles;

    // The part's angle, or null when the pose does not name it.
    const float* Find(std::string_view part) const;
    float Angle(std::string_view part) const;
    // Every part either pose names, at `from` + t × (`to` − `from`), t clamped to 0..1.
    static Pose Blend(const Pose& from, const Pose& to, float t);
    // The same into `out` (neither `from` nor `to`), reusing its storage: blending step by step
    // between the same two poses allocates nothing after the first step.
    static void Blend(const Pose& from, const Pose& to, float t, Pose& out);

    bool operator==(const Pose&) const = default;
};

// Pose::Blend between two poses that stay the same for many steps (an animator's change of pose):
// each part's partner is found once, by name, instead of at every step.
class PoseBlend {
public:
    // Pairs the parts of `from` and `to` as Blend does.
    void Pair(const Pose& from, const Pose& to);
    // Pose::Blend(from, to, t, out) for the poses last paired (empty before any).
    void At(float t, Pose& out) const;

private:
    struct Ends {
        std::string part;
        float from = 0, to = 0;
    };
    std::vector<Ends> _ends;
};

}  // namespace engine
