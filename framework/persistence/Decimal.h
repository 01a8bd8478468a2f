#pragma once
// Decimal: a base-10 number of up to 38 significant digits with up to 28 digits after the point,
// kept exactly (no binary rounding), for money-like values that must survive a save and a load
// unchanged. Small on purpose: construction, exact comparison, parsing and fixed-point text.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KelvoGames::Serialization {

__extension__ typedef __int128 Int128;

class Decimal {
public:
    static constexpr int kMaxScale = 28;
    static constexpr int kMaxDigits = 38;

    constexpr Decimal() = default;
    constexpr Decimal(int64_t value) : _mantissa(value) {}  // NOLINT: integers convert exactly

    // mantissa × 10^-scale; nothing when the scale is outside 0..28 or the mantissa has more
    // than 38 digits.
    static std::optional<Decimal> FromParts(Int128 mantissa, int scale);

    // Culture-independent: surrounding blanks, one leading or trailing sign, "," group separators
    // in the integer part, "." as the decimal point, no exponent. Digits past the 28th decimal (or
    // past 38 significant digits) are rounded half away from zero. Nothing when the text is not a
    // number or its integer part is too large.
    static std::optional<Decimal> Parse(std::string_view text);

    // Fixed point with exactly `decimals` digits after ".", rounded half away from zero.
    std::string ToFixedString(int decimals) const;

    Int128 mantissa() const { return _mantissa; }
    int scale() const { return _scale; }
    double ToDouble() const;

    // Compares values: 1.5 equals 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    constexpr Decimal(Int128 mantissa, int scale) : _mantissa(mantissa), _scale(scale) {}
    Int128 _mantissa = 0;
    int _scale = 0;
};

}  // namespace KelvoGames::Serialization
