/*
 * Answers pointer questions from the event system: one from the first touch's present position,
 * the others from the object on which the primary press began, which stays the same however far
 * the pointer is dragged.
 */
#include "game/input/PointerHelper.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace {
constexpr int kPrimaryPointer = 0;  // the mouse's left button, or the touch that drives it
}

bool PointerHelper::IsPointerOverSceneObject() {
    if (engine::Input::touchCount() == 0) return false;
    return engine::EventSystem::Get().IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

bool PointerHelper::PressBeganOn(const engine::GameObject& control) {
    // Climbs from the pressed object through its parents, so a press on a nested handle counts for
    // the control; with no pressed object the loop never runs.
    for (const engine::GameObject* g = engine::EventSystem::Get().PressedObject(kPrimaryPointer); g;
         g = g->parent())
        if (g == &control) return true;
    return false;
}

bool PointerHelper::PressBeganOnUi() {
    return engine::EventSystem::Get().PressedObject(kPrimaryPointer) != nullptr;
}
