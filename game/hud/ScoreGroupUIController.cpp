/*
 * Finds the counter of a resource type by a linear search through the collected list and passes
 * text changes and icon lookups on to it.
 */
#include "game/hud/ScoreGroupUIController.h"

#include "engine/core/GameObject.h"

void ScoreGroupUIController::Awake() {
    Singleton::Awake();
    if (_scoreUIControllers.empty()) CollectScoreUIs();
}

void ScoreGroupUIController::CollectScoreUIs() {
    _scoreUIControllers.clear();
    for (ScoreUIController* ui : GetComponentsInChildren<ScoreUIController>()) _scoreUIControllers.emplace_back(ui);
}

ScoreUIController* ScoreGroupUIController::Find(ScoreType scoreType) const {
    for (const auto& ui : _scoreUIControllers)
        if (ui && ui->type == scoreType) return ui.Get();
    return nullptr;
}

void ScoreGroupUIController::SetScoreText(ScoreType scoreType, const std::string& scoreText) {
    if (ScoreUIController* ui = Find(scoreType)) ui->SetText(scoreText);
}

engine::RectTransform* ScoreGroupUIController::GetScoreTransform(ScoreType scoreType) const {
    // The result is null both when no counter has the type and when the counter has no icon, so
    // callers must check it.
    ScoreUIController* ui = Find(scoreType);
    return ui ? ui->ImageTransform() : nullptr;
}
