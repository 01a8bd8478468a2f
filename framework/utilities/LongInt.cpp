#include "framework/utilities/LongInt.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

namespace KelvoGames {
namespace {
// Non-finite and negative values, which the abbreviations proper do not take.
template <class F>
std::string Guarded(double value, F&& minify) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value >= 0) return minify(value);
    std::string text = minify(-value);
    text.insert(text.begin(), '-');
    return text;
}

// The decimal digits of `value` (at least 1) as its shortest round-trip text gives them, and its
// length. The abbreviation cuts this text instead of dividing by powers of ten: no double holds
// 10^23 exactly, so 1e23 / 10^21 lands just below 100, and 1e27 / 10^27 below 1.
struct Digits {
    std::string digits;  // without the decimal point, at least `length` long
    int length = 1;
};

Digits DecimalDigits(double value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::scientific);
    const std::string_view text(buffer, size_t(end - buffer));  // e.g. "1.15e+03"
    const size_t e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits.push_back(c);
    d.length = std::stoi(std::string(text.substr(e + 1))) + 1;
    if (int(d.digits.size()) < d.length) d.digits.append(size_t(d.length) - d.digits.size(), '0');
    return d;
}

// The lead group of `value` (length L, lead part of L mod 3 digits, or 3) followed by `decimals`
// more digits, cut from its decimal digits.
std::string Split(double value, int decimals) {
    Digits d = DecimalDigits(value);
    const int a = d.length % 3;
    const int leadDigits = a != 0 ? a : 3;
    d.digits.append(size_t(decimals), '0');
    std::string text = d.digits.substr(0, size_t(leadDigits));
    if (d.length > 3 && decimals > 0) {
        text += '.';
        text.append(d.digits, size_t(leadDigits), size_t(decimals));
    }
    return text + LongInt::Suffix(d.length);
}
}  // namespace

const std::array<std::string, 33>& LongInt::ShortNumbers() {
    static const std::array<std::string, 33> table = [] {
        std::array<std::string, 33> t{"", "K", "M", "B", "T", "Q"};
        for (int i = 0; i < 26; ++i) t[size_t(6 + i)] = std::string(2, char('a' + i));
        t[32] = "??";
        return t;
    }();
    return table;
}

int LongInt::Length(double value) {
    if (value == 0) return 1;
    if (value >= 1 && std::isfinite(value)) return DecimalDigits(value).length;
    return int(std::trunc(std::log10(value))) + 1;
}

const std::string& LongInt::Suffix(int length) {
    const auto& table = ShortNumbers();
    const int index = (length - 1) / 3;
    return table[size_t(index < 0 ? 0 : (index >= int(table.size()) ? int(table.size()) - 1 : index))];
}

std::string LongInt::MinifyDouble(double value) {
    return Guarded(value, [](double v) {
        if (v < 1) return fmt::format("{:.0f}", std::floor(v));
        const int a = Length(v) % 3;
        return Split(v, a != 0 ? 3 - a : 0);
    });
}

std::string LongInt::Minify6DigitsDouble(double value) {
    return Guarded(value, [](double v) {
        if (v < 1) return fmt::format("{:.0f}", std::floor(v));
        return Split(v, Length(v) > 3 ? 3 : 0);
    });
}

}  // namespace KelvoGames
