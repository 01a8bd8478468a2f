#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Sequence.h"

namespace KelvoGames {

// The common face of the framework's progress bars: a value from 0 to 1, animated changes, and
// animated showing and hiding.
class AbstractProgressBar : public engine::Behaviour {
public:
    virtual void SetValue(float value) = 0;
    virtual void SetValueImmediately(float value) = 0;
    virtual float GetValue() const = 0;
    // The started animation: a tween for the linear bar, a sequence for the radial one.
    virtual engine::Sequence Show() = 0;
    // True hides at once and returns nothing; false animates the hide and returns it.
    virtual std::optional<engine::Sequence> Hide(bool withoutAnimation) = 0;
    virtual void Reset() = 0;

protected:
    AbstractProgressBar() = default;
    AbstractProgressBar(const AbstractProgressBar& other) : engine::Behaviour(other) {}
};

}  // namespace KelvoGames
