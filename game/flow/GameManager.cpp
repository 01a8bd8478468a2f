/*
 * Sits between the screens and the level manager: button events lead to loading a level, and the
 * level manager's events lead to sounds, screens and this class's own level events. _isGameStarted
 * goes up in OnGameStart and down after a win, a loss or a replay. Hits take a separate path
 * through GeneratedShokwave, where the first opens a half-second window and a further one inside
 * it may bring the enlarged wave.
 */
#include "game/flow/GameManager.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIController.h"
#include "game/sound/SoundManager.h"

namespace {
// Every further hit within this window after a first one counts as simultaneous.
constexpr float kShockwaveWindow = 0.5f;
constexpr float kSimultaneousFrameDelta = 0.05f;
constexpr float kEnlargedShockwaveScale = 10.0f;
constexpr float kShockwaveLifetime = 3.0f;
constexpr float kPlayTimeScale = 0.9f;

// Play speed, with nothing left running that would slow it down again.
void SetPlayTimeScale() {
    engine::Tweens::KillTimeScale();
    engine::Time::SetTimeScale(kPlayTimeScale);
}
}  // namespace

int GameManager::CurrentIndex() const {
    return _levelManager ? _levelManager->CurrentLevelIndex() : 0;
}

void GameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetTimeScale(kPlayTimeScale);
    _uiController = UIController::Instance();
    _levelManager = LevelManager::Instance();
    if (UIController* ui = _uiController.Get()) {
        _nextLevelSub = ui->NextLevelBtnClickedEvent.Subscribe([this] { OnLoadNextLevel(); });
        _replaySub = ui->ReplayBtnClickedEvent.Subscribe([this] { OnReplay(); });
    }
    // Subscribed before LoadLevel, so events raised during the first load already reach the
    // handlers.
    if (LevelManager* lm = _levelManager.Get()) {
        _progressSub = lm->LevelProgressUpdateEvent.Subscribe([this](float r) { OnLevelProgressUpdate(r); });
        _levelUpSub = lm->LevelUpEvent().Subscribe([this](int next) { OnLevelUp(next); });
        _failedSub = lm->LevelFailedEvent().Subscribe([this] { OnGameOver(); });
        _loadedSub = lm->LevelLoadedEvent.Subscribe([this] { OnLevelLoaded(); });
        lm->LoadLevel(lm->CurrentLevelIndex());
    }
    if (UIController* ui = _uiController.Get()) {
        ui->ShowTutorial();
        // The index is zero-based and the label counts from one: index 0 shows as 1.
        ui->SetLevel(CurrentIndex() + 1);
    }
}

void GameManager::OnDestroySpecific() {
    if (UIController* ui = _uiController.Get()) {
        ui->NextLevelBtnClickedEvent.Unsubscribe(_nextLevelSub);
        ui->ReplayBtnClickedEvent.Unsubscribe(_replaySub);
    }
    if (LevelManager* lm = _levelManager.Get()) {
        lm->LevelProgressUpdateEvent.Unsubscribe(_progressSub);
        lm->LevelUpEvent().Unsubscribe(_levelUpSub);
        lm->LevelFailedEvent().Unsubscribe(_failedSub);
        lm->LevelLoadedEvent.Unsubscribe(_loadedSub);
    }
}

void GameManager::OnLevelLoaded() {
    SetPlayTimeScale();
    if (UIController* ui = _uiController.Get()) ui->SetLevel(CurrentIndex() + 1);
}

void GameManager::OnGameStart() {
    _isGameStarted = true;
    SetPlayTimeScale();
    if (UIController* ui = _uiController.Get()) {
        ui->HideTutorial();
        ui->SetLevel(CurrentIndex() + 1);
    }
    // Raised last, so listeners find the game marked as started and the time scale at play speed.
    _levelStartEvent.Raise(CurrentIndex());
}

void GameManager::OnLevelUp(int /*nextLevelIndex*/) {
    SoundManager::PlayWin();
    if (UIController* ui = _uiController.Get()) ui->ShowLevelUp();
    // The flag falls only after this event, so its listeners still see IsGameStarted() as true;
    // OnGameOver keeps the same order.
    _levelCompletedEvent.Raise(CurrentIndex());
    _isGameStarted = false;
}

void GameManager::OnGameOver() {
    SoundManager::PlayLoss();
    if (UIController* ui = _uiController.Get()) ui->ShowGameOver();
    _levelFailEvent.Raise(CurrentIndex());
    _isGameStarted = false;
}

void GameManager::OnReplay() {
    // Raised before the reload, so listeners hear of the restart before the level is built again.
    _levelRestartEvent.Raise(CurrentIndex());
    if (_levelManager) _levelManager->LoadLevel(CurrentIndex());
    _isGameStarted = false;
}

void GameManager::OnLoadNextLevel() {
    if (_levelManager) _levelManager->LoadNextLevel();
}

void GameManager::OnLevelProgressUpdate(float completeRatio) {
    if (UIController* ui = _uiController.Get()) ui->SetLevelProgress(completeRatio);
}

void GameManager::GeneratedShokwave(engine::Vector3 position) {
    const float d = engine::Time::deltaTime();
    if (!_shokwaveGenerated) {
        _calledDelay = d;
        _shokwaveGenerated = true;
        SoundManager::PlayShockwave(false);
        if (_shockwaveParticle) {
            engine::GameObject& wave = engine::Reuse(*_shockwaveParticle, position, engine::Quaternion::identity());
            // A reused wave may have been an enlarged one.
            auto* particles = wave.GetComponent<engine::ParticleSystem>();
            if (const auto* authored = _shockwaveParticle->GetComponent<engine::ParticleSystem>(); particles && authored)
                particles->startLifetime = authored->startLifetime;
            _shockwave = &wave;
            engine::Destroy(&wave, kShockwaveLifetime);
        }
        // The lambda captures nothing and takes the reference as a parameter, because parameters
        // are copied into the coroutine's frame while captures would die with the temporary
        // lambda. The reference is tested after the wait, as the manager may be gone by then.
        engine::Ref<GameManager> self(this);
        StartCoroutine([](engine::Ref<GameManager> gm) -> engine::Routine {
            // Real time, so slow motion does not stretch the window.
            co_await engine::WaitForSecondsRealtime(kShockwaveWindow);
            if (gm) gm->_shokwaveGenerated = false;
        }(self));
        return;
    }
    // Compares the lengths of the two frames, not the time between the hits: 0.016 s and then
    // 0.033 s differ by 0.017, so the hit goes on; 0.016 s and then 0.08 s differ by 0.064, so it
    // ends here.
    if (d - _calledDelay >= kSimultaneousFrameDelta) return;
    SoundManager::PlayShockwave(true);
    // The flag stays set until the window closes, so each further hit that gets here replaces the
    // wave and raises the event again.
    if (_shockwave) engine::DestroyImmediate(_shockwave.Get());
    if (_shockwaveParticle) {
        engine::GameObject& wave = engine::Reuse(*_shockwaveParticle, position, engine::Quaternion::identity());
        wave.transform().SetLocalScale(engine::Vector3::one() * kEnlargedShockwaveScale);
        if (auto* particles = wave.GetComponent<engine::ParticleSystem>())
            particles->startLifetime = engine::FloatRange(3);
        _shockwave = &wave;
        // The enlarged wave goes once its particles are over, like the first one.
        engine::Destroy(&wave, kShockwaveLifetime);
    }
    EnlargedShockwaveEvent.Raise();
}
