/*
 * Turns a spawned text object into a rising damage number: Init fills in the text and starts both
 * the rise and the timed removal.
 */
#include "game/fighters/DamagePopup.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void DamagePopup::Init(int damagePower, bool isPlayer) {
    if (!_text) _text = GetComponent<engine::TextRenderer>();
    if (engine::TextRenderer* text = _text.Get()) {
        if (isPlayer) text->color = engine::Color(0.18f, 0.4f, 1, 1);
        text->text = fmt::format("-{}", damagePower);
    }
    // The rise and the removal share kLifetime, so the number goes as its climb of 1.5 units ends.
    engine::Tweens::MoveBy(transform(), {0, 1.5f, 0}, kLifetime).SetEase(engine::Ease::OutQuad);
    engine::Destroy(&gameObject(), kLifetime);
}
