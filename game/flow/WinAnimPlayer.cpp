/*
 * Ties the effect sources to the level flow: a completed level is handed to LevelUp, and a newly
 * loaded one stops whatever still plays. Both subscriptions capture this component, so OnDestroy
 * has to take them back.
 */
#include "game/flow/WinAnimPlayer.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

void WinAnimPlayer::Awake() {
    if (GameManager* gm = GameManager::Instance())
        _sub = gm->LevelCompletedEvent().Subscribe([this](int l) { LevelUp(l); });
}

void WinAnimPlayer::Start() {
    // The pop-up's button loads the next level while the confetti still falls: it would rain on it.
    if (LevelManager* levels = LevelManager::Instance())
        _loadedSub = levels->LevelLoadedEvent.Subscribe([this] {
            for (auto& source : _threeSources)
                if (source) source->Stop(true, true);
        });
}

void WinAnimPlayer::OnDestroy() {
    // Each manager is looked up again and tested, as either may already be gone when the scene is
    // torn down.
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompletedEvent().Unsubscribe(_sub);
    if (LevelManager* levels = LevelManager::Instance()) levels->LevelLoadedEvent.Unsubscribe(_loadedSub);
}

void WinAnimPlayer::Play() {
    for (auto& source : _threeSources)
        if (source) source->Play(true);
}

void WinAnimPlayer::Stop() {
    for (auto& source : _threeSources)
        if (source) source->Stop(true);
}
