#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Singleton.h"
#include "game/hud/ScoreType.h"
#include "game/hud/ScoreUIController.h"

// The HUD's counters, keyed by resource type; the first counter of a type answers for it.
class ScoreGroupUIController : public KelvoGames::Singleton<ScoreGroupUIController> {
    ENGINE_COMPONENT(ScoreGroupUIController)

    std::vector<engine::Ref<ScoreUIController>> _scoreUIControllers;

    // Refills the list with the counters on this object and its active descendants, in
    // hierarchy order.
    void CollectScoreUIs();
    void SetScoreText(ScoreType scoreType, const std::string& scoreText);
    engine::RectTransform* GetScoreTransform(ScoreType scoreType) const;

    // Scenes built in code have no stored list: an empty one is collected at creation.
    void Awake() override;

private:
    ScoreUIController* Find(ScoreType scoreType) const;
};
