#pragma once
// A group of tweens stopped together (a looping highlight made of several tweens). Adding a
// tween starts it; Kill stops every tween in the group and leaves the group empty and usable.

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenGroup {
public:
    TweenGroup& Add(const Tween& tween);
    void Kill(bool complete = false);
    // Tweens of the group still alive.
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }

private:
    std::vector<Tween> _tweens;
};

}  // namespace engine
