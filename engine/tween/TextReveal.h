#pragma once
// String reveal: a text typed out towards its end value. At progress p the first round(p x n)
// characters of the end text (n of them in all) are shown, followed by either the rest of the old
// text, shrinking away as p grows, or scrambled characters standing in for what is still to come.
// Characters are UTF-8 code points, so a multi-byte character is never cut. With rich text, tags
// such as <color=#ff0000> or </b> take no time and are shown whole.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/random/Random.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TextReveal {
public:
    TextReveal(std::string start, std::string end, bool richText, ScrambleMode scramble, std::string scrambleChars);

    // Writes the text at `progress` (0..1) into `out`, reusing its storage.
    void Compose(float progress, std::string& out);
    // Visible characters of the end text (tags excluded with rich text).
    int EndLength() const { return _endLength; }
    void SetStart(std::string start);
    void SetEnd(std::string end);

    // Characters drawn for a scramble mode ("" for None; `custom` for Custom).
    static std::string_view ScrambleCharacters(ScrambleMode mode, std::string_view custom);

private:
    // Appends `count` visible characters of `text` from visible index `first`.
    void AppendVisible(std::string_view text, int first, int count, std::string& out) const;
    int CountVisible(std::string_view text) const;

    std::string _start, _end;
    int _startLength = 0, _endLength = 0;
    bool _richText;
    ScrambleMode _scramble;
    std::string _scrambleChars;
    Xorshift128 _random;
};

namespace tween_detail {

class TextTweener final : public TweenCore {
public:
    TextTweener(std::function<std::string()> get, std::function<void(const std::string&)> set, std::string end,
                float seconds, bool richText, ScrambleMode scramble, std::string scrambleChars);

protected:
    bool Startup() override;
    void Apply(float pos, int loopIndex, bool) override;

private:
    std::function<std::string()> _getter;
    std::function<void(const std::string&)> _setter;
    TextReveal _reveal;
    std::string _buffer;
};

}  // namespace tween_detail
}  // namespace engine
