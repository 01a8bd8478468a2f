/*
 * Listens for the game manager's level-completed event and answers it, through LevelUp, by
 * starting the particle systems; with no manager at Awake, only direct calls start them.
 */
#include "game/flow/WinAnimPlayer.h"

#include "game/flow/GameManager.h"

void WinAnimPlayer::Awake() {
    if (GameManager* gm = GameManager::Instance())
        _sub = gm->LevelCompletedEvent().Subscribe([this](int l) { LevelUp(l); });
}

void WinAnimPlayer::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->LevelCompletedEvent().Unsubscribe(_sub);
}

void WinAnimPlayer::Play() {
    for (auto& source : _threeSources)
        if (source) source->Play(true);
}

void WinAnimPlayer::Stop() {
    for (auto& source : _threeSources)
        if (source) source->Stop(true);
}
