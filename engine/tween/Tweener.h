#pragma once
// A value tween: reads the start value through a getter when it starts, then writes the eased
// value through a setter on every update. TweenValueTraits<T> says how a value type is blended,
// offset and measured (for speed-based durations).

#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
struct TweenValueTraits {
    static T Blend(const T& start, const T& change, float progress) { return start + change * progress; }
    static T Change(const T& start, const T& end) { return end - start; }
    static T Offset(const T& value, const T& change, int times) { return value + change * float(times); }
    static T Relative(const T& start, const T& by) { return start + by; }
    static float Distance(const T& start, const T& end) { return Magnitude(end - start); }
    static float Magnitude(float v) { return std::abs(v); }
    static float Magnitude(const Vector2& v) { return v.magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float Magnitude(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
    static constexpr bool kIncremental = true;
};

// Whole numbers: the blend is rounded to the nearest integer, so a count passes every number.
template <>
struct TweenValueTraits<int> {
    static int Blend(int start, int change, float progress) {
        return int(std::lround(double(start) + double(change) * double(progress)));
    }
    static int Change(int start, int end) { return end - start; }
    static int Offset(int value, int change, int times) { return value + change * times; }
    static int Relative(int start, int by) { return start + by; }
    static float Distance(int start, int end) { return float(std::abs(end - start)); }
    static constexpr bool kIncremental = true;
};

// Rotations: spherical blend the shortest way; the distance is the angle in degrees. Incremental
// loops are not defined for rotations and run as restarts.
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Blend(const Quaternion& start, const Quaternion& end, float progress) {
        return Quaternion::SlerpUnclamped(start, end, progress);
    }
    static Quaternion Change(const Quaternion&, const Quaternion& end) { return end; }
    static Quaternion Offset(const Quaternion& value, const Quaternion&, int) { return value; }
    static Quaternion Relative(const Quaternion& start, const Quaternion& by) { return start * by; }
    static float Distance(const Quaternion& start, const Quaternion& end) { return Quaternion::Angle(start, end); }
    static constexpr bool kIncremental = false;
};

namespace tween_detail {

template <class T>
class Tweener final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    Tweener(std::function<T()> get, std::function<void(T)> set, T endValue, float seconds)
        : TweenCore(Kind::Value), getter(std::move(get)), setter(std::move(set)), end(endValue) {
        duration = seconds;
    }

    // Replaces the values; the tween goes back to its start without pausing. A negative duration
    // keeps the current one.
    void ChangeValues(const T& newStart, const T& newEnd, float newDuration) {
        start = newStart;
        end = newEnd;
        relative = false;
        Retime(newDuration);
    }
    void ChangeStart(const T& newStart, float newDuration) {
        if (!startupDone) ResolveEnd(getter ? getter() : newStart);
        start = newStart;
        Retime(newDuration);
    }
    void ChangeEnd(const T& newEnd, float newDuration, bool snapStart) {
        if (!startupDone) start = getter ? getter() : start;
        if (snapStart && getter) start = getter();
        end = newEnd;
        relative = false;
        Retime(newDuration);
    }

    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
    T change{};

protected:
    bool Startup() override {
        if (!haveStart) start = getter ? getter() : start;
        ResolveEnd(start);
        return true;
    }
    void Apply(float pos, int loopIndex, bool) override {
        float t = duration > 0 ? pos / duration : 1.0f;
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
        const float p = EvaluateEase(ease, t);
        if constexpr (std::is_same_v<T, Quaternion>) {
            setter(Traits::Blend(start, end, p));
        } else if constexpr (Traits::kIncremental) {
            T value = Traits::Blend(start, change, p);
            if (loopType == LoopType::Incremental && loopIndex > 0) value = Traits::Offset(value, change, loopIndex);
            setter(value);
        }
    }

private:
    void ResolveEnd(const T& from) {
        if (relative) {
            end = Traits::Relative(from, end);
            relative = false;
        }
        change = Traits::Change(from, end);
        if (speedBased) {
            const float speed = duration;
            duration = speed > 0 ? Traits::Distance(from, end) / speed : 0.0f;
            speedBased = false;
        }
        haveStart = true;
    }
    void Retime(float newDuration) {
        if (newDuration >= 0) {
            duration = newDuration;
            speedBased = false;
        }
        ResolveEnd(start);
        startupDone = true;
        const bool wasPlaying = playing;
        RewindState(false);
        // A finished tween that was kept goes on from its start when it is played again.
        playing = wasPlaying;
    }
    bool haveStart = false;
};

}  // namespace tween_detail
}  // namespace engine
