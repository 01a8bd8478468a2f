/*
 * Keeps the target graphic's tint in step with two flags. The disabled colour wins over the
 * pressed one, and a press is dropped while the control is not interactable.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) _pressed = false;
    ApplyTint();
}

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed && _interactable;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = normalColor;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    g->tint = !_interactable ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace engine
