/*
 * Forwards the progress-bar calls to one of two rows, chosen in Awake and kept in
 * _currentProgressController. With no current row, Reset and SetProgress do nothing and the
 * progress reads 0.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/IProgressBar.h"
#include "game/hud/LevelProgressController.h"

// Picks the player's progress row: the plain one when its object is active, else the first row
// of a multi-racer group.
class MainPlayerProgressHandler : public engine::Behaviour, public IProgressBar {
    ENGINE_COMPONENT(MainPlayerProgressHandler)

    void Awake() override {
        // activeSelf looks at the row's own switch and not at its parents, so a default row under
        // an inactive parent is still picked. The choice isn't repeated when the row is switched
        // on or off later.
        _currentProgressController =
            _defaultProgressController && _defaultProgressController->gameObject().activeSelf()
                ? _defaultProgressController
                : _multiplayerProgressController;
    }
    void Reset() override {
        if (_currentProgressController) _currentProgressController->Reset();
    }
    float GetProgress() const override {
        return _currentProgressController ? _currentProgressController->GetProgress() : 0;
    }
    void SetProgress(float progress, bool isWithAnimation) override {
        if (_currentProgressController) _currentProgressController->SetProgress(progress, isWithAnimation);
    }

    engine::Ref<LevelProgressController> _defaultProgressController;
    engine::Ref<LevelProgressController> _multiplayerProgressController;
    engine::Ref<LevelProgressController> _currentProgressController;
};
