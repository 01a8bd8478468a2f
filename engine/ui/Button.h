#pragma once
// Button: raises `onClick` when pressed and released over it while interactable.

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

    Event<> onClick;

    void OnPointerDown(PointerEventData&) override { SetPressed(true); }
    void OnPointerUp(PointerEventData&) override { SetPressed(false); }
    void OnPointerClick(PointerEventData&) override {
        if (interactable()) onClick.Raise();
    }
};

}  // namespace engine
