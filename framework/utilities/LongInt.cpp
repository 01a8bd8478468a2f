#include "framework/utilities/LongInt.h"

#include <cmath>

#include <fmt/format.h>

namespace KelvoGames {
namespace {
double Pow10(int p) {
    static const std::array<double, 23> exact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return p >= 0 && p < int(exact.size()) ? exact[size_t(p)] : std::pow(10.0, p);
}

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

// The lead group of `value` (length L, lead part of L mod 3 digits, or 3) followed by `decimals`
// more digits, as whole numbers. Dividing once by an exact power of ten and splitting the
// quotient keeps 1150 -> 1 and 15 (multiplying 1.15 by 100 would give 114.99...).
std::pair<double, double> Split(double value, int p, int decimals) {
    const double scale = Pow10(decimals);
    const double q = std::floor(value / Pow10(p - decimals));
    const double lead = std::floor(q / scale);
    return {lead, q - lead * scale};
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
    int length = int(std::trunc(std::log10(value))) + 1;
    // log10 may land a hair off at powers of ten; the digits decide.
    if (value >= 1) {
        while (length > 1 && value < Pow10(length - 1)) --length;
        while (value >= Pow10(length)) ++length;
    }
    return length;
}

const std::string& LongInt::Suffix(int length) {
    const auto& table = ShortNumbers();
    const int index = (length - 1) / 3;
    return table[size_t(index < 0 ? 0 : (index >= int(table.size()) ? int(table.size()) - 1 : index))];
}

std::string LongInt::MinifyDouble(double value) {
    return Guarded(value, [](double v) {
        const int length = Length(v);
        const int a = length % 3;
        const int p = length - (a != 0 ? a : 3);
        if (length > 3 && a != 0) {
            const int decimals = 3 - a;
            auto [lead, rest] = Split(v, p, decimals);
            return fmt::format("{:.0f}.{:0{}.0f}{}", lead, rest, decimals, Suffix(length));
        }
        return fmt::format("{:.0f}{}", std::floor(v / Pow10(p)), Suffix(length));
    });
}

std::string LongInt::Minify6DigitsDouble(double value) {
    return Guarded(value, [](double v) {
        const int length = Length(v);
        const int a = length % 3;
        const int p = length - (a != 0 ? a : 3);
        if (length > 3) {
            auto [lead, rest] = Split(v, p, 3);
            return fmt::format("{:.0f}.{:03.0f}{}", lead, rest, Suffix(length));
        }
        return fmt::format("{:.0f}{}", std::floor(v / Pow10(p)), Suffix(length));
    });
}

}  // namespace KelvoGames
