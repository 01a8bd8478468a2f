#pragma once
// AnimationCurve: a float function of time through keys, each with a value and incoming and
// outgoing tangents (slopes, value per unit of time). Between two keys the curve is the cubic
// Hermite spline of their values and of the left key's out-tangent and the right key's
// in-tangent; an infinite tangent on either side holds the left key's value up to the right key
// (a step). Before the first key and after the last the curve stays at the end key's value. An
// empty curve evaluates to 0.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); a single key when the
    // two times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd (and, clamped, everywhere).
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index; a key at the time of an existing one
    // is refused (-1), as the curve would have two values there.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return int(_keys.size()); }

private:
    std::vector<Keyframe> _keys;  // in time order, no two at one time
};

}  // namespace engine
