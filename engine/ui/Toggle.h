#pragma once
// Toggle: an on/off control. A click while interactable flips `isOn` and raises
// `onValueChanged(isOn)`. `onGraphic` is shown while on and `offGraphic` while off (either may be
// empty).

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)

    Event<bool> onValueChanged;
    Ref<GameObject> onGraphic;
    Ref<GameObject> offGraphic;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override { ShowState(); }
    void OnPointerDown(PointerEventData&) override { SetPressed(true); }
    void OnPointerUp(PointerEventData&) override { SetPressed(false); }
    void OnPointerClick(PointerEventData&) override {
        if (interactable()) SetIsOn(!_isOn);
    }

private:
    void ShowState();
    bool _isOn = true;
};

}  // namespace engine
