/*
 * Connects the vibration and sound toggles to their stored settings and shows or hides the scene's
 * panels on request. The end pop-ups appear from a delayed coroutine whose handle is kept so that
 * HidePopups can cancel it. The button handlers first put the screen back in order and only then
 * raise their event, which leaves the loading of a level to the listeners.
 */
#include "game/flow/UIController.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/hud/VibrationManager.h"
#include "game/sound/SoundManager.h"

void UIController::Awake() {
    Singleton::Awake();
    if (engine::Toggle* toggle = _hapticBtn.Get()) {
        // Set without notifying, so that restoring a setting does not act like a tap with its
        // click and vibration; the state is applied by hand below. A missing key reads as 1, which
        // means on.
        toggle->SetIsOnWithoutNotify(engine::Prefs::GetInt(VibrationManager::IsVibrationOn, 1) == 1);
        _hapticSub = toggle->onValueChanged.Subscribe([this](bool isOn) { OnHapticBtnClicked(isOn); });
        ChangeHapticState(toggle->isOn());
    }
    if (engine::Toggle* toggle = _soundBtn.Get()) {
        toggle->SetIsOnWithoutNotify(engine::Prefs::GetInt(SoundManager::IsSoundOn, 1) == 1);
        _soundSub = toggle->onValueChanged.Subscribe([this](bool isOn) { OnSoundBtnClicked(isOn); });
        SoundManager::OnSoundStateChanged(toggle->isOn());
    }
}

void UIController::OnDestroySpecific() {
    if (engine::Toggle* toggle = _hapticBtn.Get()) toggle->onValueChanged.Unsubscribe(_hapticSub);
    if (engine::Toggle* toggle = _soundBtn.Get()) toggle->onValueChanged.Unsubscribe(_soundSub);
    _feedbackCall.Kill();
}

void UIController::OnHapticBtnClicked(bool isOn) {
    ChangeHapticState(isOn);
    // After the new state: switching off gives nothing, switching on one medium vibration.
    VibrationManager::Haptic(engine::HapticType::MediumImpact);
    SoundManager::PlayButton();
}

void UIController::OnSoundBtnClicked(bool isOn) {
    SoundManager::OnSoundStateChanged(isOn);
    // After the new state: switching sound on is heard, switching it off is not.
    SoundManager::PlayButton();
}

void UIController::ChangeHapticState(bool isOn) {
    SetShown(_hapticOn, isOn);
    SetShown(_hapticOff, !isOn);
    VibrationManager::OnHapticStateChanged(isOn);
}

void UIController::SetLevel(int levelIndex) {
    if (_levelText) _levelText->SetLevelIndex(levelIndex);
}

void UIController::SetLevelProgress(float progress) {
    if (_levelProgressController) _levelProgressController->SetProgress(progress, false);
}

void UIController::ShowFeedback() {
    if (!_feedbackAnimator) return;
    _feedbackAnimator->SetBool("play", true);
    engine::Ref<engine::Animator> animator = _feedbackAnimator;
    // Cancels the reset left by an earlier call. With praise at 0 s and again at 0.4 s, the flag
    // drops at 0.9 s and not at 0.5 s.
    _feedbackCall.Kill();
    _feedbackCall = engine::Tween::DelayedCall(0.5f, [animator] {
                        if (animator) animator->SetBool("play", false);
                    }).SetTarget(this);
}

void UIController::HidePopups() {
    // A pop-up still waiting to show must not appear over the level that follows.
    if (_popupRoutine) StopCoroutine(_popupRoutine);
    // Zero means that no routine is held, so a repeated call skips the stop.
    _popupRoutine = 0;
    SetShown(_levelUpPanel, false);
    SetShown(_gameOverPanel, false);
}

void UIController::ShowGameOver() {
    // The reference and the delay are parameters, not captures: a coroutine keeps its parameters
    // in its own frame, while captures would die with this temporary lambda. The reference is
    // tested after the wait because the controller may be gone by then.
    _popupRoutine = StartCoroutine([](engine::Ref<UIController> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds(delay);
        if (!self) co_return;
        SetShown(self->_gameOverPanel, true);
        self->PopupShownEvent.Raise();
    }(engine::Ref<UIController>(this), _gameOverPopupShowDelay));
}

void UIController::ShowLevelUp() {
    _popupRoutine = StartCoroutine([](engine::Ref<UIController> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds(delay);
        if (!self) co_return;
        // A game-over panel that is already up gives way to the win.
        SetShown(self->_gameOverPanel, false);
        SetShown(self->_levelUpPanel, true);
        self->PopupShownEvent.Raise();
    }(engine::Ref<UIController>(this), _gameOverPopupShowDelay));
}

void UIController::OnNextLevelBtnClick() {
    SoundManager::PlayButton();
    HidePopups();
    SetShown(_replayButton, true);
    ShowTutorial();
    // Raised last, so whatever a listener does to the panels or the replay button is not
    // overwritten here.
    NextLevelBtnClickedEvent.Raise();
}

void UIController::OnReplayBtnClick() {
    SoundManager::PlayButton();
    HidePopups();
    ShowTutorial();
    ReplayBtnClickedEvent.Raise();
}
