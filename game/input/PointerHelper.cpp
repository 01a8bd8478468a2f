#include "game/input/PointerHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

bool PointerHelper::IsPointerOverSceneObject() {
    if (engine::Input::touchCount() == 0) return false;
    return engine::EventSystem::Get().IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}
