#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

// A random win caption that pops in the world.
class WinTextController : public engine::Behaviour {
    ENGINE_COMPONENT(WinTextController)

    void Awake() override {
        if (_winText) _winText->sortingOrder = _orderInLayer;
    }
    void ShowText();
    void HideText() {
        if (_winText) _winText->SetEnabled(false);
    }

    engine::Ref<engine::TextRenderer> _winText;
    int _orderInLayer = 30;
    std::vector<std::string> _winTexts;
};
