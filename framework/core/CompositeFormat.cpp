/*
 * Expands a message format in one pass from left to right. Plain characters are copied, doubled
 * braces become one, and each placeholder is parsed for index and alignment and replaced by the
 * matching argument text. Any malformed part ends in an exception, so no partial text is returned.
 */
#include "framework/core/CompositeFormat.h"

#include <charconv>

#include "engine/core/Exceptions.h"

namespace KelvoGames {
namespace {
[[noreturn]] void Malformed(std::string_view format, std::string_view why) {
    throw engine::FormatException("FORMAT: \"" + std::string(format) + "\" " + std::string(why));
}

// The whole text must be a number: empty text, "1x" and a value too large for int are all
// rejected. A minus sign is accepted, which is why the caller also checks for a negative index.
int ReadNumber(std::string_view format, std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        Malformed(format, "has a placeholder that is not a number: {" + std::string(text) + "}");
    return value;
}
}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                // Skips the second brace of the pair, which would otherwise be read as a new
                // brace.
                ++i;
                continue;
            }
            Malformed(format, "has a '}' without its '{' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos)
            Malformed(format, "has a '{' without its '}' (write \"{{\" for a brace)");
        std::string_view item = format.substr(i + 1, close - i - 1);
        if (item.find(':') != std::string_view::npos)
            Malformed(format, "uses a format specifier, which is not supported: {" + std::string(item) + "}");
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view width = item.substr(comma + 1);
            while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
            const bool left = !width.empty() && width.front() == '-';
            // The sign is taken off first and put back as the direction: "-6" gives -6, meaning
            // text on the left and padding after it.
            alignment = ReadNumber(format, left ? width.substr(1) : width) * (left ? -1 : 1);
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Spaces before the comma were trimmed, so "{0 ,6}" still names argument 0; a space before
        // the index is an error.
        const int index = ReadNumber(format, item);
        if (index < 0 || size_t(index) >= args.size())
            Malformed(format, "refers to argument " + std::to_string(index) + " but has " +
                                  std::to_string(args.size()) + " arguments");
        const std::string& text = args[size_t(index)];
        const size_t width = size_t(alignment < 0 ? -alignment : alignment);
        // With "{0,6}" and "abc" the padding is 3, giving "   abc". Text longer than the width is
        // kept whole.
        const size_t pad = text.size() < width ? width - text.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        // Argument text is appended without being scanned, so braces inside it stay as they are.
        out += text;
        if (alignment < 0) out.append(pad, ' ');
        i = close;
    }
    return out;
}

}  // namespace KelvoGames
