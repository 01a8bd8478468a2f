/*
 * Takes Prefs' single commit listener, so file-store commits, not in-memory ones, call
 * ragdollKeepData.
 */
#include "engine/prefs/BrowserStorage.h"

#include <emscripten.h>

#include "engine/prefs/Prefs.h"

namespace engine {

void BrowserStorage::KeepPrefs() {
    Prefs::SetCommitListener([] { EM_ASM({ Module.ragdollKeepData(); }); });
}

}  // namespace engine
