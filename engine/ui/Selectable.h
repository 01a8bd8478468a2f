#pragma once
// Selectable: the shared part of UI controls: the interactable switch and the colour tint of the
// target graphic while pressed or disabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour {
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void SetPressed(bool pressed);
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
