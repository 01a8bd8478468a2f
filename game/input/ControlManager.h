/*
 * Passes swipe, hold and stop calls straight on as events, so gesture readers and listeners need
 * to know only this hub. It stores no gesture state and hands directions on unchanged.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "framework/core/Singleton.h"

// The scene's hub for swipe and hold gestures.
class ControlManager : public KelvoGames::Singleton<ControlManager> {
    ENGINE_COMPONENT(ControlManager)

    engine::Event<engine::Vector2> SwipeEvent;
    engine::Event<engine::Vector2> HoldEvent;
    engine::Event<> StopPressingEvent;

    void Swipe(engine::Vector2 direction) { SwipeEvent.Raise(direction); }
    void Hold(engine::Vector2 direction) { HoldEvent.Raise(direction); }
    void StopPressing() { StopPressingEvent.Raise(); }
};
