#pragma once
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"
#include "engine/ui/Text.h"

// Number count-ups and string reveals on UI texts, on the tweening library.
class TextAnimationExtensions {
public:
    // Counts linearly from `startValue` to `endValue`, handing every whole number to `callback`.
    static engine::Tween AnimateNumber(int startValue, int endValue, float duration,
                                       std::function<void(int)> callback);
    // The same, writing the number in plain digits into `target`. The tween's target is the text.
    static engine::Tween AnimateNumberText(engine::Text& target, int startValue, int endValue, float duration);
    // Reveals `endValue` character by character from the current text; killing the text's tweens
    // stops it.
    static engine::Tween AnimateText(engine::Text& target, std::string endValue, float duration,
                                     bool richTextEnabled = true,
                                     engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                                     std::string scrambleChars = {});
};
