#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

// The screens of the main scene: the in-game panel with the level label and progress bar, the
// tutorial hint, the level-up and game-over pop-ups with their buttons, the vibration toggle and
// the praise shown when the player strikes the enemy's head.
class UIController : public KelvoGames::Singleton<UIController> {
    ENGINE_COMPONENT(UIController)

    engine::Event<> ReplayBtnClickedEvent;
    engine::Event<> NextLevelBtnClickedEvent;

    void ShowTutorial() { SetShown(_tutorialPanel, true); }
    void HideTutorial() { SetShown(_tutorialPanel, false); }
    // Takes the one-based level number.
    void SetLevel(int levelIndex);
    void SetLevelProgress(float progress);
    void ShowGameOver();
    void ShowLevelUp();
    void OnNextLevelBtnClick();
    void OnReplayBtnClick();
    void ReplayButtonState(bool state) { SetShown(_replayButton, state); }
    void ShowFeedback();
    void Reset() {}

    engine::Ref<engine::GameObject> _hudPanel;
    engine::Ref<engine::GameObject> _levelUpPanel;
    engine::Ref<engine::GameObject> _gameOverPanel;
    engine::Ref<engine::GameObject> _tutorialPanel;
    engine::Ref<engine::GameObject> _replayButton;
    float _gameOverPopupShowDelay = 0.3f;

private:
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    }
    void HidePopups();
    engine::RoutineHandle _popupRoutine = 0;
};
