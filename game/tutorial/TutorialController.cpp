/*
 * Stages the opening lessons: the look of each step, the aftermath of the first strike and the
 * change to the second stage. Start sets the resting look and the player's arrow pulsing,
 * FirstJump swaps the hints and lights the head, and FirstHit clears them and schedules
 * ChangeState, which swaps the stages behind a dark panel. TutorialJoystick calls FirstJump and
 * FirstHit before it raises MoveCount, and ChangeState raises it once more. The waits are delayed
 * calls kept in members, so that they can be cancelled.
 */
#include "game/tutorial/TutorialController.h"

#include "engine/core/World.h"
#include "engine/render/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/fighters/EnemyController.h"
#include "game/fighters/HumanoidController.h"
#include "game/fighters/HumanoidHealthController.h"
#include "game/flow/UIController.h"

namespace {
using engine::Color;
const Color kEnemyBody{0.82f, 0.29f, 0.31f, 1};
const Color kEnemyOutline{0.6f, 0.17f, 0.18f, 1};
const Color kHeadRestOutline{0.61f, 0.17f, 0.18f, 1};
const Color kHeadRest{1, 0.247f, 0.247f, 1};
const Color kHeadGlowOutline{0.15f, 0.05f, 0.05f, 1};
const Color kHeadGlow{0.63f, 0.14f, 0.14f, 1};
constexpr float kHeadRestScale = 1.08f;
constexpr float kHeadGlowScale = 1.35f;
constexpr float kSlowPulse = 0.35f;
constexpr float kFastPulse = 0.065f;
constexpr float kStrikeSlowDown = 5;
constexpr float kEndStageDelay = 0.375f;
constexpr float kStageChangeDelay = 1.5f;
constexpr float kBlackOutSeconds = 1;

// A count of -1 repeats without end and Yoyo runs alternate passes backwards, so the value swings
// between its starting point and the target. Callers keep the result in a group, since it has to
// be killed to stop.
engine::Tween Forever(engine::Tween tween) { return tween.SetLoops(-1, engine::LoopType::Yoyo); }
}  // namespace

void TutorialController::Start() {
    if (_enemyBodyMaterial) {
        _enemyBodyMaterial->SetColor(engine::Material::kColor, kEnemyBody);
        _enemyBodyMaterial->SetColor(engine::Material::kOutlineColor, kEnemyOutline);
    }
    if (_enemyGloveMaterial) _enemyGloveMaterial->SetColor(engine::Material::kOutlineColor, kEnemyOutline);
    if (HumanoidController* player = _playerControllerStage_1.Get()) player->SetVelocityDivideValue(2);
    // The resting look has to be in place before EnemyHeadAnimation runs, because the pulse swings
    // from the current values: the scale goes from 1.08 to 1.35 and back.
    EnemyHeadDefault(0);
    PlayerTutorialArrowAnimation(1, kSlowPulse);
    if (UIController* ui = UIController::Instance()) {
        ui->HideTutorial();
        ui->ReplayButtonState(false);
    }
}

void TutorialController::OnDestroySpecific() {
    _headColorTween.Kill();
    _tutorialArrowTween.Kill();
    for (engine::Tween* call : {&_headCall, &_endStageCall, &_changeStateCall, &_swapStagesCall, &_stagePanelFade, &_arrowFade})
        call->Kill();
}

void TutorialController::EnemyHeadDefault(float duration) {
    if (engine::Material* head = _enemyHeadMaterial.get()) {
        if (duration <= 0) {
            head->SetColor(engine::Material::kOutlineColor, kHeadRestOutline);
            head->SetColor(engine::Material::kColor, kHeadRest);
        } else {
            engine::RenderTweens::Color(*head, engine::Material::kOutlineColor, kHeadRestOutline, duration);
            engine::RenderTweens::Color(*head, engine::Material::kColor, kHeadRest, duration);
        }
    }
    if (engine::GameObject* head = _enemyHeadObject.Get()) {
        if (duration <= 0)
            head->transform().SetLocalScale(engine::Vector3::one() * kHeadRestScale);
        else
            engine::Tweens::Scale(head->transform(), kHeadRestScale, duration);
    }
}

// Adds to the group without emptying it, so the group has to be killed first, as FirstJump does;
// otherwise two loops would drive the same colours and scale.
void TutorialController::EnemyHeadAnimation(float duration) {
    if (engine::Material* head = _enemyHeadMaterial.get()) {
        _headColorTween.Add(Forever(engine::RenderTweens::Color(*head, engine::Material::kOutlineColor, kHeadGlowOutline, duration)));
        _headColorTween.Add(Forever(engine::RenderTweens::Color(*head, engine::Material::kColor, kHeadGlow, duration)));
    }
    if (engine::GameObject* head = _enemyHeadObject.Get())
        _headColorTween.Add(Forever(engine::Tweens::Scale(head->transform(), kHeadGlowScale, duration)));
}

// fillAmount is the opacity the arrow fades to, not a fill.
void TutorialController::PlayerTutorialArrowAnimation(float fillAmount, float duration) {
    if (engine::SpriteRenderer* arrow = _playerTutorialArrow.Get())
        _tutorialArrowTween.Add(Forever(engine::RenderTweens::Fade(*arrow, fillAmount, duration)));
}

// Stops the slow pulse before dimming the arrow, as a running loop would write the same opacity.
// The dimming and the delay both last 0.1 s, so the fast pulse starts near 0.35 and swings up to
// 1.
void TutorialController::FirstJump() {
    _headColorTween.Kill();
    _tutorialArrowTween.Kill();
    _arrowFade.Kill();
    if (engine::SpriteRenderer* arrow = _playerTutorialArrow.Get()) _arrowFade = engine::RenderTweens::Fade(*arrow, 0.35f, 0.1f);
    engine::Ref<TutorialController> self(this);
    _headCall.Kill();
    _headCall = engine::Tween::DelayedCall(0.1f, [self] {
                    if (!self) return;
                    for (auto* head : {&self->_enemyHeadObject, &self->_enemyAimPoint})
                        if (*head) (*head)->SetActive(true);
                    self->EnemyHeadAnimation(kFastPulse);
                    self->PlayerTutorialArrowAnimation(1, kFastPulse);
                }).SetTarget(this);
    auto shown = [](const engine::Ref<engine::GameObject>& object, bool state) {
        if (object) object->SetActive(state);
    };
    shown(_text_1, false);
    shown(_text_2, true);
    shown(_enemyTutorial, true);
    shown(_playerTutorial, false);
}

// Both delays count from the strike: at 0.375 s the hints and the head go, at 1.5 s the panel
// starts to darken, at 2.5 s the stages are swapped and at 3.5 s the panel is clear again.
void TutorialController::FirstHit() {
    if (HumanoidController* player = _playerControllerStage_1.Get()) player->SetVelocityDivideValue(kStrikeSlowDown);
    // Its stun or knock from the strike would plan a launch inside the black-out.
    if (EnemyController* enemy = _enemyControllerStage_1.Get()) enemy->StopPlanning();
    engine::Ref<TutorialController> self(this);
    _endStageCall.Kill();
    _endStageCall =
        engine::Tween::DelayedCall(kEndStageDelay, [self] {
            if (!self) return;
            for (auto* object : {&self->_textObject, &self->_tutorialPanel, &self->_enemyTutorial})
                if (*object) (*object)->SetActive(false);
            if (EnemyController* enemy = self->_enemyControllerStage_1.Get()) enemy->KillTween();
            // The pulse scales the head's transform, so it is stopped before the head is
            // destroyed.
            self->_headColorTween.Kill();
            for (auto* head : {&self->_enemyHeadObject, &self->_enemyAimPoint})
                if (*head) engine::Destroy(head->Get());
        }).SetTarget(this);
    _changeStateCall.Kill();
    _changeStateCall = engine::Tween::DelayedCall(kStageChangeDelay, [self] {
                           if (self) self->ChangeState();
                       }).SetTarget(this);
}

// The black-out runs on real time: the strike before it may have slowed the game down.
void TutorialController::FadeStagePanel(float alpha, float seconds) {
    // One fade at a time: the fade back starts just as the darkening is due to end, and both write
    // the panel's opacity.
    _stagePanelFade.Kill();
    if (engine::Image* panel = _stagePanel.Get()) _stagePanelFade = engine::UiTweens::Fade(*panel, alpha, seconds).SetUpdate(true);
}

void TutorialController::ChangeState() {
    if (engine::Image* panel = _stagePanel.Get()) panel->raycastTarget = true;
    FadeStagePanel(1, kBlackOutSeconds);
    engine::Ref<TutorialController> self(this);
    _swapStagesCall.Kill();
    // Waits as long as the fade lasts, so the stages change when the panel is fully dark.
    _swapStagesCall = engine::Tween::DelayedCall(kBlackOutSeconds, [self] {
                          if (!self) return;
                          // The accepted strike left the count at 2, where the joystick accepts no
                          // release; 3 opens the second strike.
                          ++self->MoveCount;
                          self->FadeStagePanel(0, kBlackOutSeconds);
                          if (engine::Image* panel = self->_stagePanel.Get()) panel->raycastTarget = false;
                          // Set before the second stage is activated below, so the value is there
                          // when its objects start to run.
                          if (EnemyController* enemy = self->_enemyControllerStage_2.Get())
                              if (HumanoidHealthController* health = enemy->HealthController()) health->_startHealth = 0;
                          if (self->_stage1) engine::Destroy(self->_stage1.Get());
                          if (self->_stage2) self->_stage2->SetActive(true);
                      }).SetTarget(this);
}
