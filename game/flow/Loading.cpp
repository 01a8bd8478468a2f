#include "game/flow/Loading.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/packages/VossaSdk.h"

void Loading::Awake() {
    auto& sdk = engine::VossaSdk::Api();
    // Listen before initialising, so an SDK that is ready at once still reaches us.
    engine::Ref<Loading> self(this);
    sdk.AddReadyListener([self]() {
        if (self) self->OnQuellonVossaReady();
    });
    sdk.Initialize(nullptr);
}

void Loading::OnQuellonVossaReady() { engine::SceneManager::LoadScene(_sceneName); }
