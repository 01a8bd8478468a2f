#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/core/Singleton.h"
#include "game/flow/LevelText.h"
#include "game/hud/MainPlayerProgressHandler.h"

// The screens of the main scene: the in-game panel with the level label and progress bar, the
// tutorial hint, the level-up and game-over pop-ups with their buttons, the vibration toggle and
// the praise shown when the player strikes the enemy's head, and the sound toggle.
class UIController : public KelvoGames::Singleton<UIController> {
    ENGINE_COMPONENT(UIController)

    void Awake() override;
    void OnDestroySpecific() override;

    engine::Event<> ReplayBtnClickedEvent;
    engine::Event<> NextLevelBtnClickedEvent;
    // A level's end pop-up has just appeared (the camera leaves the close-up then).
    engine::Event<> PopupShownEvent;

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
    void OnHapticBtnClicked(bool isOn);
    void OnSoundBtnClicked(bool isOn);

    engine::Ref<MainPlayerProgressHandler> _levelProgressController;
    engine::Ref<LevelText> _levelText;
    engine::Ref<engine::Toggle> _hapticBtn;
    engine::Ref<engine::GameObject> _hapticOn;
    engine::Ref<engine::GameObject> _hapticOff;
    engine::Ref<engine::Toggle> _soundBtn;
    engine::Ref<engine::Animator> _feedbackAnimator;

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
    void ChangeHapticState(bool isOn);
    engine::SubscriptionId _hapticSub = 0;
    engine::SubscriptionId _soundSub = 0;
    engine::Tween _feedbackCall;
    engine::RoutineHandle _popupRoutine = 0;
};
