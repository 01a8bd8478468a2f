#include "engine/tween/TweenGroup.h"

#include <algorithm>

namespace engine {

TweenGroup& TweenGroup::Add(const Tween& tween) {
    // Forget the finished ones, so a group that lives long does not grow.
    std::erase_if(_tweens, [](const Tween& t) { return !t.IsActive(); });
    if (!tween.IsActive()) return *this;
    tween.Play();
    if (std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) _tweens.push_back(tween);
    return *this;
}

void TweenGroup::Kill(bool complete) {
    // Take the list first: a kill callback may add to the group again.
    std::vector<Tween> tweens;
    tweens.swap(_tweens);
    for (const Tween& t : tweens) t.Kill(complete);
}

int TweenGroup::Count() const {
    return int(std::count_if(_tweens.begin(), _tweens.end(), [](const Tween& t) { return t.IsActive(); }));
}

}  // namespace engine
