#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Shows which of two markers a progress row carries: the leader's or the others'.
class ProgressFirstPlaceChanger : public engine::Behaviour {
    ENGINE_COMPONENT(ProgressFirstPlaceChanger)

    void Awake() override { SetFirstPlace(false); }
    void SetFirstPlace(bool isFirstPlace) {
        if (_firstPlaceIndicator) _firstPlaceIndicator->gameObject().SetActive(isFirstPlace);
        if (_otherPlaceIndicator) _otherPlaceIndicator->gameObject().SetActive(!isFirstPlace);
    }

    engine::Ref<engine::Transform> _firstPlaceIndicator;
    engine::Ref<engine::Transform> _otherPlaceIndicator;
};
