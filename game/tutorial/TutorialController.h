#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"

class EnemyController;
class HumanoidController;

// The scripted first level. `MoveCount` is the step: 0 the jump, 1 the strike at the glowing head
// of the first enemy, 2 the fade to the second stage, 3 the strike at the second enemy, 4 and on
// free play. The tutorial joystick decides on each release whether the step is done and calls
// FirstJump and FirstHit; this controller shows what belongs to each step. Its delays run on
// real time, since the first strike is aimed in slow motion.
class TutorialController : public KelvoGames::Singleton<TutorialController> {
    ENGINE_COMPONENT(TutorialController)

    void Start() override;
    void OnDestroySpecific() override;

    void FirstJump();
    void FirstHit();
    void ChangeState();
    // For events bound by hand: skips a step without its actions.
    void ChangeMoveCount() { ++MoveCount; }

    void EnemyHeadAnimation(float duration);
    void EnemyHeadDefault(float duration);
    void PlayerTutorialArrowAnimation(float fillAmount, float duration);

    int MoveCount = 0;

    engine::Ref<EnemyController> _enemyControllerStage_1;
    engine::Ref<EnemyController> _enemyControllerStage_2;
    engine::Ref<HumanoidController> _playerControllerStage_1;
    engine::Ref<engine::GameObject> _text_1, _text_2, _textObject;
    engine::Ref<engine::GameObject> _tutorialPanel;
    engine::Ref<engine::GameObject> _enemyTutorial, _playerTutorial;
    engine::Ref<engine::GameObject> _enemyHeadObject;
    // The object the first strike is aimed from ("EnemyHead"): shown and removed with the glow.
    engine::Ref<engine::GameObject> _enemyAimPoint;
    engine::Ref<engine::GameObject> _stage1, _stage2;
    engine::Ref<engine::SpriteRenderer> _playerTutorialArrow;
    engine::Ref<engine::Image> _stagePanel;
    engine::MaterialPtr _enemyHeadMaterial, _enemyBodyMaterial, _enemyGloveMaterial;
    engine::TweenGroup _headColorTween;
    engine::TweenGroup _tutorialArrowTween;

private:
    void FadeStagePanel(float alpha, float seconds);

    engine::Tween _headCall, _endStageCall, _changeStateCall, _swapStagesCall, _stagePanelFade, _arrowFade;
};
