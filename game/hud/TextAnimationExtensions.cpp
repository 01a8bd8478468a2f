/*
 * Builds tweens that write numbers or strings into a UI text. AnimateNumber is the general count
 * over a callback and AnimateNumberText wraps it, while AnimateText hands the tweening library a
 * getter and a setter for the string.
 */
#include "game/hud/TextAnimationExtensions.h"

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

using namespace engine;

Tween TextAnimationExtensions::AnimateNumber(int startValue, int endValue, float duration,
                                             std::function<void(int)> callback) {
    return Tween::FromTo<int>(startValue, endValue, duration,
                              [callback = std::move(callback)](int value) {
                                  if (callback) callback(value);
                              })
        .SetEase(Ease::Linear);
}

Tween TextAnimationExtensions::AnimateNumberText(Text& target, int startValue, int endValue, float duration) {
    // The tween may outlive the text, so the callback holds a Ref and checks it before each write
    // instead of keeping the bare reference.
    Ref<Text> text = target;
    return AnimateNumber(startValue, endValue, duration,
                         [text](int value) {
                             if (text) text->text = std::to_string(value);
                         })
        .SetTarget(&target);
}

Tween TextAnimationExtensions::AnimateText(Text& target, std::string endValue, float duration, bool richTextEnabled,
                                           ScrambleMode scrambleMode, std::string scrambleChars) {
    Ref<Text> text = target;
    // A text that is gone reads as an empty string, and writes to it are dropped.
    return Tween::ToText([text] { return text ? text->text : std::string(); },
                         [text](const std::string& value) {
                             if (text) text->text = value;
                         },
                         std::move(endValue), duration, richTextEnabled, scrambleMode, std::move(scrambleChars))
        .SetTarget(&target);
}
