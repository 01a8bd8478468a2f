/*
 * Holds the non-template side of the static tween interface. The factories build a core, set it up
 * and pass it to Start, which adds it to the manager and wraps the result in a handle; the other
 * calls forward to that same manager.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/DelayedCallCore.h"
#include "engine/tween/TextReveal.h"

namespace engine {

Tween Tween::Start(tween_detail::TweenCore* core) { return Tween(TweenManager::Get().Add(core)); }

// Reached from Typed when a live tween is not a value tween or holds another type; a killed tween
// returns earlier, without a report.
void Tween::ReportWrongType(const char* operation) {
    Log::Error(std::string("TWEEN: ") + operation + " with a value type that is not the tween's own; ignored");
}

Tween Tween::ToText(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                    std::string end, float seconds, bool richText, ScrambleMode scramble, std::string scrambleChars) {
    return Start(new tween_detail::TextTweener(std::move(getter), std::move(setter), std::move(end), seconds, richText,
                                               scramble, std::move(scrambleChars)));
}

Tween Tween::DelayedCallOf(float seconds, tween_detail::Callback callback, bool ignoreTimeScale) {
    auto* core = new tween_detail::DelayedCallCore(seconds, std::move(callback));
    // Set before the manager receives the core, so the wait runs on the chosen clock from its
    // first step.
    core->ignoreTimeScale = ignoreTimeScale;
    return Start(core);
}

int Tween::Kill(const Object* target, bool complete) { return TweenManager::Get().KillTarget(target, complete); }
int Tween::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
bool Tween::IsTweening(const Object* target) { return TweenManager::Get().IsTweening(target); }
int Tween::ActiveCount() { return TweenManager::Get().ActiveCount(); }
// Delayed calls and sequences are not affected, as their constructors set a linear ease.
void Tween::SetDefaultEase(Ease ease) { TweenManager::Get().defaultEase = ease; }
Ease Tween::DefaultEase() { return TweenManager::Get().defaultEase; }
void Tween::SetDefaultAutoKill(bool autoKill) { TweenManager::Get().defaultAutoKill = autoKill; }
void Tween::ManualUpdate(float scaledSeconds, float unscaledSeconds) {
    TweenManager::Get().Update(scaledSeconds, unscaledSeconds);
}

}  // namespace engine
