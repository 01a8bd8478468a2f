/*
 * Reloads the level files on F5 and either restarts the level or lists the files that failed.
 * Update watches the key and runs down the panel's timer, Reload does the work, and ShowErrors and
 * HideErrors keep the panel and _errorSecondsLeft in step.
 */
#include "game/flow/LevelReloadKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIController.h"

void LevelReloadKey::Awake() {
    HideErrors();
}

void LevelReloadKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F5)) {
        Reload();
        return;
    }
    if (_errorSecondsLeft > 0) {
        _errorSecondsLeft -= engine::Time::unscaledDeltaTime();
        if (_errorSecondsLeft <= 0) HideErrors();
    }
}

// Old errors are cleared first, so a success leaves none on screen. Without a _reload callback it
// does nothing more and returns false.
bool LevelReloadKey::Reload() {
    HideErrors();
    if (!_reload) return false;
    const std::vector<FileError> errors = _reload();
    if (!errors.empty()) {
        for (const FileError& error : errors)
            engine::Log::Error("LEVELS: " + error.file + ": " + error.reason);
        ShowErrors(errors);
        return false;
    }
    // Restarted as the replay button does, so no pop-up of the old level stays over the new one.
    if (UIController* ui = UIController::Instance())
        ui->OnReplayBtnClick();
    else if (GameManager* game = GameManager::Instance())
        game->OnReplay();
    else if (LevelManager* levels = LevelManager::Instance())
        levels->LoadCurrentLevel();
    engine::Log::Info("LEVELS: level files reloaded");
    return true;
}

void LevelReloadKey::ShowErrors(const std::vector<FileError>& errors) {
    if (!_errorPanel || _errorRows.empty()) return;
    // One row is the title and each file takes two: seven rows hold (7 - 1) / 2 = 3 files, and an
    // eighth would stay blank.
    const size_t shownFiles = (_errorRows.size() - 1) / 2;
    std::vector<std::string> lines{errors.size() == 1 ? "A level file did not load; F5 to try again"
                                                      : std::to_string(errors.size()) +
                                                            " level files did not load; F5 to try again"};
    for (size_t i = 0; i < errors.size() && i < shownFiles; ++i) {
        lines.push_back(errors[i].file);
        lines.push_back(errors[i].reason);
    }
    // More than the rows hold: the last one says how many more the log has.
    if (errors.size() > shownFiles) {
        // With five errors and room for three, the third file's reason is dropped and its name
        // overwritten, so the count is 5 - 3 + 1 = 3 more files.
        lines.pop_back();
        lines.back() =
            "... and " + std::to_string(errors.size() - shownFiles + 1) + " more files (see the log)";
    }
    // Rows past the last line are emptied, which wipes a longer earlier list and lets
    // ShownErrorLines skip them.
    for (size_t i = 0; i < _errorRows.size(); ++i)
        if (engine::Text* row = _errorRows[i].Get()) row->text = i < lines.size() ? lines[i] : "";
    _errorPanel->sizeDelta.y = _rowHeight * float(lines.size()) + 2 * _panelPadding;
    _errorPanel->gameObject().SetActive(true);
    _errorSecondsLeft = kErrorSeconds;
}

void LevelReloadKey::HideErrors() {
    _errorSecondsLeft = 0;
    if (_errorPanel) _errorPanel->gameObject().SetActive(false);
}

std::vector<std::string> LevelReloadKey::ShownErrorLines() const {
    std::vector<std::string> lines;
    if (!IsErrorShown()) return lines;
    for (const auto& row : _errorRows)
        if (row && !row->text.empty()) lines.push_back(row->text);
    return lines;
}
