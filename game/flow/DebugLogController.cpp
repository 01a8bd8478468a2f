/*
 * Logs its own message first, since later ones are switched off.
 */
#include "game/flow/DebugLogController.h"

#include "engine/log/Log.h"

void DebugLogController::Awake() {
    engine::Log::Info("DebugLogController: Disabling debug logs");
    engine::Log::SetEnabled(false);
}
