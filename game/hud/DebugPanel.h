#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The developer's panel over the game: F2 shows and hides it; its buttons run the debug advert
// and purchase managers (a full-screen advert, a rewarded video with and without the reward, a
// purchase that succeeds and one that fails), so the analytics of those paths can be tried in
// the window. Development builds always offer it; a release build only when asked for
// (`SetAvailable(true)`, the game's --debug-panel).
class DebugPanel : public engine::Behaviour {
    ENGINE_COMPONENT(DebugPanel)

    struct Operation {
        std::string caption;
        std::function<void()> run;
    };
    // The operations offered, in the order of the panel's buttons.
    static std::vector<Operation> Operations();

    static bool IsAvailable();
    static void SetAvailable(bool available) { _forced = available; }

    void Awake() override;
    void Update() override;

    void Toggle();
    bool IsShown() const { return _panel && _panel->activeSelf(); }

    engine::Ref<engine::GameObject> _panel;

private:
    static inline bool _forced = false;
};
