#pragma once
// Singleton<T>: the base of every manager that exists once per scene. `Instance()` returns the
// cached manager, or looks it up among the active objects of the loaded scenes when the cache is
// empty or its object has been destroyed; it never creates one. A newcomer that finds the cache
// taken is left alone (neither destroyed nor disabled).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace KelvoGames {

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The manager, or null when the loaded scenes hold none.
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        _instance = engine::FindObjectOfType<T>();
        if (engine::FindObjectsOfType<T>().size() >= 2)
            engine::Log::Warning(std::string("There is more than one manager of this type in this scene : ") +
                                 T::StaticTypeName());
        return _instance.Get();
    }

    // Shows or hides the whole object that carries the instance.
    static void SetActive(bool active) {
        if (T* instance = Instance()) instance->gameObject().SetActive(active);
    }

    static bool IsQuitting() { return _isQuitting; }

    void Awake() override {
        if (!_instance) _instance = static_cast<T*>(this);
    }
    void OnApplicationQuit() override { _isQuitting = true; }
    void OnDestroy() override { OnDestroySpecific(); }
    virtual void OnDestroySpecific() {}

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : engine::Behaviour(other) {}

    // Weak: reads null once the manager's object is destroyed.
    static inline engine::Ref<T> _instance;
    static inline bool _isQuitting = false;
};

}  // namespace KelvoGames
