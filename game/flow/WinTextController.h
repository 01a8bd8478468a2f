#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

// A random win caption that pops in the world.
class WinTextController : public engine::Behaviour {
    ENGINE_COMPONENT(WinTextController)

    void Awake() override;
    void ShowText();
    // Also ends a pop still running, so that the next caption pops from its resting size.
    void HideText();

    engine::Ref<engine::TextRenderer> _winText;
    int _orderInLayer = 30;
    std::vector<std::string> _winTexts;

private:
    engine::Vector3 _restingScale = engine::Vector3::one();
};
