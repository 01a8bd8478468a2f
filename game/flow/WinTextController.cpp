/*
 * Awake records the caption's resting scale, ShowText pops a random text, and HideText restores
 * that scale. After its pop the caption stays visible until HideText.
 */
#include "game/flow/WinTextController.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

void WinTextController::Awake() {
    if (!_winText) return;
    _winText->sortingOrder = _orderInLayer;
    _restingScale = _winText->transform().localScale();
}

void WinTextController::HideText() {
    engine::TextRenderer* text = _winText.Get();
    if (!text) return;
    // Killed first, or a running pop would overwrite the scale restored next.
    engine::Tween::Kill(&text->transform());
    text->transform().SetLocalScale(_restingScale);
    text->SetEnabled(false);
}

void WinTextController::ShowText() {
    engine::TextRenderer* text = _winText.Get();
    if (!text || _winTexts.empty()) return;
    text->text = _winTexts[size_t(engine::Random::Range(0, int(_winTexts.size())))];
    text->SetEnabled(true);
    // Half a second out and half a second back.
    engine::Tweens::Scale(text->transform(), 1.3f, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
}
