#include "game/flow/UIController.h"

void UIController::SetLevel(int /*levelIndex*/) {}

void UIController::SetLevelProgress(float /*progress*/) {}

void UIController::ShowFeedback() {}

void UIController::HidePopups() {
    // A pop-up still waiting to show must not appear over the level that follows.
    if (_popupRoutine) StopCoroutine(_popupRoutine);
    _popupRoutine = 0;
    SetShown(_levelUpPanel, false);
    SetShown(_gameOverPanel, false);
}

void UIController::ShowGameOver() {
    _popupRoutine = StartCoroutine([](engine::Ref<UIController> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds(delay);
        if (!self) co_return;
        SetShown(self->_gameOverPanel, true);
    }(engine::Ref<UIController>(this), _gameOverPopupShowDelay));
}

void UIController::ShowLevelUp() {
    _popupRoutine = StartCoroutine([](engine::Ref<UIController> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds(delay);
        if (!self) co_return;
        SetShown(self->_gameOverPanel, false);
        SetShown(self->_levelUpPanel, true);
    }(engine::Ref<UIController>(this), _gameOverPopupShowDelay));
}

void UIController::OnNextLevelBtnClick() {
    HidePopups();
    SetShown(_replayButton, true);
    ShowTutorial();
    NextLevelBtnClickedEvent.Raise();
}

void UIController::OnReplayBtnClick() {
    HidePopups();
    ShowTutorial();
    ReplayBtnClickedEvent.Raise();
}
