#pragma once
// CompositeFormat: fills indexed placeholders in the studio's message style, "{0}", "{1}", with
// an optional alignment ("{0,6}" pads on the left, "{0,-6}" on the right); "{{" and "}}" are
// literal braces. Arguments become text without the global locale: bool as "True"/"False", numbers
// in their shortest round-trip form, types with a ToString() through it.
//
// A malformed format (an unclosed brace, a placeholder past the arguments, a format specifier
// such as "{0:F2}", which is not supported) throws engine::FormatException naming the format.

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KelvoGames {

class CompositeFormat {
public:
    static std::string Format(std::string_view format, std::span<const std::string> args);

    template <class... Args>
    static std::string FormatArgs(std::string_view format, const Args&... args) {
        const std::vector<std::string> texts{ToText(args)...};
        return Format(format, texts);
    }

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (requires { value.ToString(); })
            return std::string(value.ToString());
        else if constexpr (requires { ToString(value); })
            return std::string(ToString(value));
        else
            return fmt::format("{}", value);
    }
};

}  // namespace KelvoGames
