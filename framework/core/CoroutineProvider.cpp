/*
 * Decides on waking whether this instance stays for the whole run or removes itself.
 */
#include "framework/core/CoroutineProvider.h"

#include "engine/core/SceneManager.h"

namespace KelvoGames {

void CoroutineProvider::Awake() {
    // A later instance leaves before Singleton::Awake.
    if (CoroutineProvider* existing = _instance.Get(); existing && existing != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Singleton::Awake();
    // Detached first, so that the object no longer depends on a parent that goes away with its
    // scene.
    transform().SetParent(nullptr);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace KelvoGames
