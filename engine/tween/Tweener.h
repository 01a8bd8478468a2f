#pragma once
// A value tween: reads the start value through a getter when it starts, then writes the eased
// value through a setter on every update. TweenValueTraits<T> says how a value type is blended,
// offset and measured (for speed-based durations).

#include <cmath>
#include <functional>
#include <type_traits>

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

// The values and their blending; the concrete TweenerOf adds the getter and setter, so that one
// update makes a single indirect call (Apply) with the setter inlined into it.
template <class T>
class Tweener : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    Tweener(T endValue, float seconds) : TweenCore(Kind::Value), end(endValue) { duration = seconds; }

    // Replaces the values; the tween goes back to its start without pausing. A negative duration
    // keeps the current one.
    void ChangeValues(const T& newStart, const T& newEnd, float newDuration) {
        start = newStart;
        end = newEnd;
        relative = false;
        Retime(newDuration);
    }
    void ChangeStart(const T& newStart, float newDuration) {
        if (!startupDone) ResolveEnd(HasGetter() ? Read() : newStart);
        start = newStart;
        Retime(newDuration);
    }
    void ChangeEnd(const T& newEnd, float newDuration, bool snapStart) {
        if ((!startupDone || snapStart) && HasGetter()) start = Read();
        end = newEnd;
        relative = false;
        Retime(newDuration);
    }
    // A tween made from explicit start and end values.
    void SetStart(const T& value) {
        start = value;
        haveStart = true;
    }

    // In the order one update reads them, right after the base's hot fields.
    T start{};
    T change{};
    T end{};

protected:
    virtual bool HasGetter() const = 0;
    virtual T Read() const = 0;

    bool Startup() override {
        if (!haveStart && HasGetter()) start = Read();
        ResolveEnd(start);
        return true;
    }
    T ValueAt(float pos, int loopIndex) const {
        float t = duration > 0 ? pos / duration : 1.0f;
        if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
        const float p = EvaluateEase(ease, t);
        if constexpr (std::is_same_v<T, Quaternion>) {
            return Traits::Blend(start, end, p);
        } else {
            T value = Traits::Blend(start, change, p);
            if (loopType == LoopType::Incremental && loopIndex > 0) value = Traits::Offset(value, change, loopIndex);
            return value;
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

// Stands for the getter of a tween made from explicit values.
struct NoGetter {};

template <class T, class Getter, class Setter>
class TweenerOf final : public Tweener<T> {
public:
    TweenerOf(Getter get, Setter set, T endValue, float seconds)
        : Tweener<T>(endValue, seconds), _setter(std::move(set)), _getter(std::move(get)) {}

protected:
    void Apply(float pos, int loopIndex, bool) override { _setter(this->ValueAt(pos, loopIndex)); }
    bool HasGetter() const override { return !std::is_same_v<Getter, NoGetter>; }
    T Read() const override {
        if constexpr (std::is_same_v<Getter, NoGetter>)
            return this->start;
        else
            return _getter();
    }

private:
    Setter _setter;
    [[no_unique_address]] mutable Getter _getter;
};

}  // namespace tween_detail
}  // namespace engine
