#pragma once
// NumberUtils: number helpers and culture-independent number text. The texts never depend on the
// process locale: '.' is the decimal point and ',' the group separator everywhere.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace KelvoGames {

class NumberUtils {
public:
    static double Clamp(double value, double min, double max) {
        return value < min ? min : (value > max ? max : value);
    }
    // Either infinity becomes the largest finite double (positive in both cases).
    static double Capture(double number);
    static bool IsInfinity(double number);
    // 0 for a missing or empty text; otherwise the text must be a number ("1,234.5", "-2e3",
    // "Infinity", "NaN"; blanks around it are allowed), or engine::FormatException names it.
    static double StrToD(std::string_view numberStr);
    static double StrToD(const char* numberStr) {
        return numberStr ? StrToD(std::string_view(numberStr)) : 0.0;
    }
    // 17 significant digits, trailing zeros dropped; scientific ("1.5E+20") for exponents from 17
    // up or from -5 down.
    static std::string DToStr(double number);
    // From 1000000 up the abbreviated form (1.23M); below it the whole number with group
    // separators (1,235).
    static std::string DToStrMinified(double number);
    // The whole number, rounded half away from zero, with ',' between groups of three digits.
    static std::string ToGroupedWholeNumber(double number);
    // a + b, held at the ends of the int range instead of overflowing.
    static int AddSaturated(int a, int b) {
        const int64_t sum = int64_t(a) + b;
        return sum < INT_MIN ? INT_MIN : (sum > INT_MAX ? INT_MAX : int(sum));
    }
    // The whole part of `value` (cut toward zero) held within the int range; 0 for NaN.
    static int TruncateToInt(double value) {
        if (!(value == value)) return 0;
        return value <= double(INT_MIN) ? INT_MIN : (value >= double(INT_MAX) ? INT_MAX : int(value));
    }
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

}  // namespace KelvoGames
