#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// F5 in the window, a designer's loop: reads the level files again and restarts the level being
// played from them, at the same level index. Reading and rebuilding the levels is the scene's
// `_reload`. When a file does not load nothing changes, and the messages (file, field, reason) show
// on the error panel until the next F5 or for a few seconds.
class LevelReloadKey : public engine::Behaviour {
    ENGINE_COMPONENT(LevelReloadKey)

    // How long the error panel stays, in real seconds (the game's clock may run slowly).
    static constexpr float kErrorSeconds = 8;

    // Rebuilds the levels from their files; returns one message per file that did not load, in
    // which case it changed nothing.
    std::function<std::vector<std::string>()> _reload;

    void Awake() override;
    void Update() override;

    // What F5 does; true when the levels were rebuilt and the level restarted.
    bool Reload();
    bool IsErrorShown() const { return _errorPanel && _errorPanel->activeSelf(); }
    // The lines the error panel shows now (empty rows left out).
    std::vector<std::string> ShownErrorLines() const;

    engine::Ref<engine::GameObject> _errorPanel;
    // The panel's rows, top to bottom: a title, then one message each.
    std::vector<engine::Ref<engine::Text>> _errorRows;

private:
    void ShowErrors(const std::vector<std::string>& errors);
    void HideErrors();
    float _errorSecondsLeft = 0;
};
