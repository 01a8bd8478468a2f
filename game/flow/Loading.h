#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The start scene's only component: starts the publisher SDK and, once it reports ready, replaces
// the start scene with the main scene.
class Loading : public engine::Behaviour {
    ENGINE_COMPONENT(Loading)

    void Awake() override;
    void OnQuellonVossaReady();

    std::string _sceneName = "MainScene";
};
