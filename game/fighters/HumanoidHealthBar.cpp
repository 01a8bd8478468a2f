#include "game/fighters/HumanoidHealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {
// Width of an empty bar.
constexpr float kEmptyWidth = 0.85f;
}  // namespace

void HumanoidHealthBar::Start() {
    // The authored local position is taken as the offset only once, because LateUpdate moves the
    // bar afterwards.
    if (!_offsetTaken) {
        _offsetTaken = true;
        startPostion = transform().localPosition();
    }
}

void HumanoidHealthBar::LateUpdate() {
    if (!_transformRoot) return;
    transform().SetPosition(_transformRoot->position() + startPostion);
    // Exact comparisons: Vector3's == allows a tolerance.
    if (_turnOf.x != startRotation.x || _turnOf.y != startRotation.y || _turnOf.z != startRotation.z) {
        _turnOf = startRotation;
        _turn = engine::Quaternion::Euler(startRotation);
    }
    transform().SetRotation(_turn);
}

engine::Tween HumanoidHealthBar::Fill(engine::SpriteRenderer* sprite, float currentValue, float finishValue,
                                      float duration) {
    if (!sprite) return {};
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    return engine::Tween::FromTo(currentValue, finishValue, duration,
                                 [ref](float width) {
                                     if (ref) ref->size.x = width;
                                 })
        .SetTarget(sprite);
}

void HumanoidHealthBar::SetSprite(float damage, float maxHealth) {
    const float old = _lastAmount;
    // A killing strike may take more than is left: the bar empties, and no further (a width below
    // nothing would draw the bar outside its frame, the other way).
    const float next = std::max(kEmptyWidth, old - damage / maxHealth * (_maxfillAmount - kEmptyWidth));
    _lastAmount = next;
    tween.Kill();
    tween = Fill(_currentHealthSprite.Get(), old, next, 0.75f);
    engine::Ref<HumanoidHealthBar> self(this);
    _delayed = engine::Tween::DelayedCall(0.75f, [self, old, next] {
                   if (!self) return;
                   self->_lastTween.Kill();
                   self->_lastTween = self->Fill(self->_lastHealthSprite.Get(), old, next, 0.4f);
               }).SetTarget(this);
}
