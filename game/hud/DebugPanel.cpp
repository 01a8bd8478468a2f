/*
 * Toggles a panel object on a key press and builds the list of captioned debug actions.
 * Availability is asked again on every toggle, so a changed override counts from the next press.
 * The action list is static and needs no panel.
 */
#include "game/hud/DebugPanel.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "framework/analytics/DebugAdsManager.h"
#include "framework/analytics/DebugIAPManager.h"

std::vector<DebugPanel::Operation> DebugPanel::Operations() {
    using KelvoGames::DebugAdsManager;
    using KelvoGames::DebugIAPManager;
    // Looks the manager up when the action runs, not when the list is built, so a list made before
    // the manager exists still works. `show` is captured by value because the action outlives this
    // call.
    auto ads = [](void (DebugAdsManager::*show)()) {
        return [show] {
            if (DebugAdsManager* manager = DebugAdsManager::Instance())
                (manager->*show)();
            else
                engine::Log::Warning("DEBUG: no debug ads manager in this scene");
        };
    };
    auto purchase = [](void (DebugIAPManager::*process)()) {
        return [process] {
            if (DebugIAPManager* manager = DebugIAPManager::Instance())
                (manager->*process)();
            else
                engine::Log::Warning("DEBUG: no debug purchase manager in this scene");
        };
    };
    return {
        {"Full-screen advert", ads(&DebugAdsManager::ShowDebugFS)},
        {"Rewarded video, rewarded", ads(&DebugAdsManager::ShowDebugRV_WithReward)},
        {"Rewarded video, no reward", ads(&DebugAdsManager::ShowDebugRV_WithoutReward)},
        {"Purchase succeeds", purchase(&DebugIAPManager::TestIAPPurchasingProcessedSuccess)},
        {"Purchase fails", purchase(&DebugIAPManager::TestIAPPurchasingProcessedFail)},
    };
}

bool DebugPanel::IsAvailable() {
    // Tests whether an override is set, not its value: a forced false returns false even in a
    // development build.
    if (_forced) return *_forced;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DebugPanel::Awake() {
    if (_panel) _panel->SetActive(false);
}

void DebugPanel::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F2)) Toggle();
}

void DebugPanel::Toggle() {
    if (!_panel || !IsAvailable()) return;
    // The object's own active flag is the only shown state, and IsShown() reads it too.
    _panel->SetActive(!_panel->activeSelf());
}
