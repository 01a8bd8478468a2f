/*
 * Declares a bubble that is hidden by scale and not by deactivation: Awake sets the scale to zero,
 * Show grows it to _scaleFactor and Hide shrinks it back.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// A bubble that pops open, types out one or several messages and shrinks away.
class MessageTooltip : public engine::Behaviour {
    ENGINE_COMPONENT(MessageTooltip)

    engine::Ref<engine::Text> _messageText;
    // Seconds per code point, so a long message takes longer but types at the same pace.
    float _messageDurationPerCharacter = 0.08f;
    float _scaleDuration = 0.2f;
    float _scaleFactor = 1.3f;
    float _intervalBetweenMessages = 1.5f;

    engine::Tween Show(std::function<void()> finishCallback = {});
    engine::Tween Hide(std::function<void()> finishCallback = {});
    // Replaces the text only; the scale isn't touched, so a hidden bubble stays hidden.
    engine::Tween UpdateMessage(const std::string& message);
    engine::Sequence ShowMessageSequence(const std::vector<std::string>& messages);

    void Awake() override;

private:
    engine::Tween ScaleTo(float scale, std::function<void()> finishCallback);
    engine::Tween Reveal(const std::string& message);
    void ClearText();
};
