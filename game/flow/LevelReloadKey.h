#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// F5 in the window, a designer's loop: reads the level files again and restarts the level being
// played from them, at the same level index. Reading and rebuilding the levels is the scene's
// `_reload`. When a file does not load nothing changes, and each such file shows on the error
// panel (its name, then the field and the reason) until the next F5 or for a few seconds.
class LevelReloadKey : public engine::Behaviour {
    ENGINE_COMPONENT(LevelReloadKey)

    struct FileError {
        std::string file;
        std::string reason;  // the field's path and what is wrong with it
    };

    // How long the error panel stays, in real seconds (the game's clock may run slowly).
    static constexpr float kErrorSeconds = 8;

    // Rebuilds the levels from their files; returns the files that did not load, in which case it
    // changed nothing.
    std::function<std::vector<FileError>()> _reload;

    void Awake() override;
    void Update() override;

    // What F5 does; true when the levels were rebuilt and the level restarted.
    bool Reload();
    bool IsErrorShown() const { return _errorPanel && _errorPanel->gameObject().activeSelf(); }
    // The lines the error panel shows now.
    std::vector<std::string> ShownErrorLines() const;

    // The panel, pivoted at its top edge so that it grows down with the rows it shows.
    engine::Ref<engine::RectTransform> _errorPanel;
    // The panel's rows, top to bottom: a title, then a file's name and its reason by turns.
    std::vector<engine::Ref<engine::Text>> _errorRows;
    float _rowHeight = 0;
    float _panelPadding = 0;

private:
    void ShowErrors(const std::vector<FileError>& errors);
    void HideErrors();
    float _errorSecondsLeft = 0;
};
