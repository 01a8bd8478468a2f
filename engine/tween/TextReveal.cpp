/*
 * Composes the in-between text while one string turns into another, and drives that from a tween.
 * Lengths are counted in visible characters, so UTF-8 sequences stay whole and rich-text tags take
 * no time. The tweener reads the start text at startup, fixes its duration, then on each Apply
 * eases the time, has the reveal compose into a reused buffer and passes that to the setter.
 */
#include "engine/tween/TextReveal.h"

#include <cmath>

namespace engine {
namespace {
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Bytes of the UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // Bytes from 0xF8 up start no valid sequence and are stepped over singly.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Length of the tag at `i` (text[i] == '<'), or 0 if none closes on this character run.
size_t TagLength(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    for (size_t j = i + 1; j < text.size(); ++j) {
        // The length includes both brackets, so "<b>" gives 3. An empty "<>" counts as plain text,
        // as does a '<' followed by another '<' before any '>'.
        if (text[j] == '>') return j > i + 1 ? j - i + 1 : 0;
        if (text[j] == '<') return 0;
    }
    return 0;
}

// Advanced by each constructor, so reveals built one after another scramble differently.
uint32_t g_seed = 0x9E3779B9u;
}  // namespace

TextReveal::TextReveal(std::string start, std::string end, bool richText, ScrambleMode scramble,
                       std::string scrambleChars)
    : _richText(richText), _scramble(scramble), _scrambleChars(std::move(scrambleChars)), _random(g_seed += 0x6D2B79F5u) {
    // Both setters count visible characters, which depends on _richText, so they run after the
    // member initialisers.
    SetStart(std::move(start));
    SetEnd(std::move(end));
}

void TextReveal::SetStart(std::string start) {
    _start = std::move(start);
    _startLength = CountVisible(_start);
}

void TextReveal::SetEnd(std::string end) {
    _end = std::move(end);
    _endLength = CountVisible(_end);
}

std::string_view TextReveal::ScrambleCharacters(ScrambleMode mode, std::string_view custom) {
    switch (mode) {
        case ScrambleMode::None: return {};
        case ScrambleMode::All: return kAll;
        case ScrambleMode::Uppercase: return kUpper;
        case ScrambleMode::Lowercase: return kLower;
        case ScrambleMode::Numerals: return kDigits;
        // The view points into the caller's string, which must outlive its use.
        case ScrambleMode::Custom: return custom;
    }
    return {};
}

int TextReveal::CountVisible(std::string_view text) const {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = _richText ? TagLength(text, i) : 0) {
            i += tag;
            continue;
        }
        // A sequence cut off at the end of the text moves i past the size, which ends the loop; it
        // still counts as one character.
        i += SequenceLength(static_cast<unsigned char>(text[i]));
        ++count;
    }
    return count;
}

// Copies the visible characters from `first` up to `first + count`. For "<b>Hi</b>" with 0 and 2,
// both tags come along: the closing one is met at index 2, right after the run.
void TextReveal::AppendVisible(std::string_view text, int first, int count, std::string& out) const {
    int index = 0;
    const int last = first + count;
    for (size_t i = 0; i < text.size();) {
        if (size_t tag = _richText ? TagLength(text, i) : 0) {
            // Tags inside the shown run come along whole, and so do closing tags right after it.
            const bool inside = count > 0 && index >= first && (index < last || (index == last && text[i + 1] == '/'));
            if (inside) out.append(text, i, tag);
            i += tag;
            continue;
        }
        // Tested after the tag branch, so that closing tags directly behind the last shown
        // character are still copied.
        if (index >= last) break;
        size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
        if (index >= first) out.append(text, i, len);
        i += len;
        ++index;
    }
}

void TextReveal::Compose(float progress, std::string& out) {
    out.clear();
    // Copies the end text whole, tags included. An ease that overshoots 1 also lands here, and one
    // below 0 is clamped to show nothing new.
    if (progress >= 1) {
        out.append(_end);
        return;
    }
    if (progress < 0) progress = 0;
    // With 10 end and 6 start characters at progress 0.25, 2.5 rounds to 3 shown. Of the 3 old
    // characters beyond them, 3 * 0.75 rounds to 2 kept, making 5 in all.
    const int shown = int(std::lround(double(_endLength) * double(progress)));
    AppendVisible(_end, 0, shown, out);
    const std::string_view pool = ScrambleCharacters(_scramble, _scrambleChars);
    if (_scramble != ScrambleMode::None) {
        // An empty custom set leaves just the revealed part, with no random pick from an empty
        // pool.
        if (pool.empty()) return;
        for (int i = shown; i < _endLength; ++i) out.push_back(pool[size_t(_random.NextInt(int(pool.size())))]);
        return;
    }
    // The old text's remainder shrinks away as the new text grows over it.
    const int rest = _startLength - shown;
    if (rest <= 0) return;
    const int kept = int(std::lround(double(rest) * double(1 - progress)));
    AppendVisible(_start, shown, kept, out);
}

namespace tween_detail {

TextTweener::TextTweener(std::function<std::string()> get, std::function<void(const std::string&)> set,
                         std::string end, float seconds, bool richText, ScrambleMode scramble,
                         std::string scrambleChars)
    : TweenCore(Kind::Value),
      _getter(std::move(get)),
      _setter(std::move(set)),
      _reveal({}, std::move(end), richText, scramble, std::move(scrambleChars)) {
    duration = seconds;
}

bool TextTweener::Startup() {
    if (_getter) _reveal.SetStart(_getter());
    if (speedBased) {
        // The speed is in characters per second.
        const float speed = duration;
        // Until here duration holds the speed: 20 characters at 10 per second become 2 s. Clearing
        // the flag keeps a later startup from reading those seconds as a speed.
        duration = speed > 0 ? float(_reveal.EndLength()) / speed : 0.0f;
        speedBased = false;
    }
    return true;
}

void TextTweener::Apply(float pos, int loopIndex, bool) {
    // A zero duration counts as finished at once instead of dividing by zero.
    float t = duration > 0 ? pos / duration : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1.0f - t;
    _reveal.Compose(EvaluateEase(ease, t), _buffer);
    _setter(_buffer);
}

}  // namespace tween_detail
}  // namespace engine
