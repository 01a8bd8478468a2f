#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The developer's panel over the game: F2 shows and hides it; its buttons run the debug advert
// and purchase managers (a full-screen advert, a rewarded video with and without the reward, a
// purchase that succeeds and one that fails), so the analytics of those paths can be tried in
// the window. Development builds offer it and a release build does not, unless told otherwise
// (`SetAvailable(true)`, the game's --debug-panel; a replay sets what its recording had).
class DebugPanel : public engine::Behaviour {
    ENGINE_COMPONENT(DebugPanel)

    struct Operation {
        std::string caption;
        std::function<void()> run;
    };
    // The operations offered, in the order of the panel's buttons.
    static std::vector<Operation> Operations();

    static bool IsAvailable();
    // Empty: the build's own choice.
    static void SetAvailable(std::optional<bool> available) { _forced = available; }

    void Awake() override;
    void Update() override;

    void Toggle();
    bool IsShown() const { return _panel && _panel->activeSelf(); }

    engine::Ref<engine::GameObject> _panel;

private:
    static inline std::optional<bool> _forced;
};
