/*
 * Builds the bubble's animations from scale tweens on its transform and a typing tween on its
 * text. Show, Hide and UpdateMessage return tweens for single steps, while ShowMessageSequence
 * chains the steps into one timeline: pop open, then clear, type and hold each message, then
 * shrink to nothing.
 */
#include "game/hud/MessageTooltip.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/hud/TextAnimationExtensions.h"

using namespace engine;

namespace {
// UTF-8 code points, so that a multi-byte character takes the time of one.
int CharacterCount(const std::string& text) {
    int count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped: a character stored as C3 A9
    // counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

void MessageTooltip::Awake() { transform().SetLocalScale(Vector3::zero()); }

void MessageTooltip::ClearText() {
    if (_messageText) _messageText->text.clear();
}

Tween MessageTooltip::ScaleTo(float scale, std::function<void()> finishCallback) {
    return Tweens::Scale(transform(), scale, _scaleDuration).OnComplete([finishCallback = std::move(finishCallback)] {
        if (finishCallback) finishCallback();
    });
}

Tween MessageTooltip::Show(std::function<void()> finishCallback) {
    transform().SetLocalScale(Vector3::zero());
    return ScaleTo(_scaleFactor, std::move(finishCallback));
}

Tween MessageTooltip::Hide(std::function<void()> finishCallback) { return ScaleTo(0, std::move(finishCallback)); }

Tween MessageTooltip::Reveal(const std::string& message) {
    // With no text there is nothing to type, but the caller still gets a tween to chain or wait
    // on.
    if (!_messageText) return Tween::DelayedCall(0, {});
    // At the default 0.08 s per character, 25 characters take 2 s.
    return TextAnimationExtensions::AnimateText(*_messageText, message,
                                                _messageDurationPerCharacter * float(CharacterCount(message)), true,
                                                ScrambleMode::None)
        .SetEase(Ease::Linear);
}

Tween MessageTooltip::UpdateMessage(const std::string& message) {
    ClearText();
    return Reveal(message);
}

Sequence MessageTooltip::ShowMessageSequence(const std::vector<std::string>& messages) {
    Sequence sequence = Tween::Sequence();
    // Steps that act at once when called are placed as callbacks, so they act when reached.
    sequence.AppendCallback([this] { transform().SetLocalScale(Vector3::zero()); });
    sequence.Append(ScaleTo(_scaleFactor, {}));
    // An empty list still opens the bubble and, after this pause of 0.3 s at the default interval,
    // shrinks it again.
    sequence.AppendInterval(_intervalBetweenMessages * 0.2f);
    for (const std::string& message : messages) {
        sequence.AppendCallback([this] { ClearText(); });
        if (_messageText) sequence.Append(Reveal(message));
        // With the default interval the typed text stays for 1.5 + 0.2 = 1.7 s before it is
        // cleared.
        sequence.AppendInterval(_intervalBetweenMessages);
        sequence.AppendInterval(0.2f);
        sequence.AppendCallback([this] { ClearText(); });
    }
    sequence.Append(ScaleTo(0, {}));
    return sequence.SetTarget(&transform());
}
