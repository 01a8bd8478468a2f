#pragma once
// Number texts that read and write the same on every device, whatever its language: "." is the
// decimal point, "," the only group separator, no locale is consulted anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KelvoGames::Serialization {

struct InvariantNumberFormat {
    // Fixed point with seven decimals after rounding to 7 (float) or 15 (double) significant
    // digits: 123.456f gives "123.4560000", not the "123.4560013" of its exact binary value.
    // NaN and infinities give "NaN", "Infinity" and "-Infinity".
    static std::string FloatToFixed7(float value);
    static std::string DoubleToFixed7(double value);

    // Rounds the integer `digits` × 10^`exponent` half away from zero to `decimals` places and
    // writes it in fixed point; a result that rounds to zero carries no "-".
    static std::string FixedFromDigits(bool negative, std::string_view digits, int exponent, int decimals);

    // Surrounding blanks, a leading sign, "," group separators in the integer part, a "." point and
    // an exponent; also "NaN", "Infinity", "-Infinity" in any letter case. Nothing when the text is
    // not a number or lies outside the type's range (values too small to hold read as zero).
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    enum class IntegerResult { Ok, Format, Overflow };
    // Surrounding blanks, one leading sign, decimal digits. `magnitude` and `negative` describe
    // the value; the caller checks the range of its own width.
    static IntegerResult ParseInteger(std::string_view text, bool& negative, uint64_t& magnitude);

    static std::string_view Trim(std::string_view text);
};

}  // namespace KelvoGames::Serialization
