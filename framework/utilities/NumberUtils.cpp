/*
 * Converts between doubles and text with std::from_chars and std::to_chars. Parsing strips blanks,
 * the sign and the group separators first, then settles a value beyond the doubles from its digits
 * and exponent, so that case gives infinity or zero instead of an exception. Formatting either
 * lays out the scientific digits again or puts separators into a rounded whole number, and LongInt
 * takes over for large values. Nothing is kept between calls.
 */
#include "framework/utilities/NumberUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "framework/utilities/LongInt.h"

namespace KelvoGames {
namespace {
constexpr double kMax = std::numeric_limits<double>::max();

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw engine::FormatException("NUMBER: \"" + std::string(text) + "\" is not a number");
}

// The result of a text whose value lies outside the doubles: infinity if its decimal magnitude is
// above 1, else zero (with the text's sign).
double OutOfRange(std::string_view digits, bool negative) {
    // Counts whole digits after leading zeros and adds the exponent: "12e400" gives 2 + 400 = 402,
    // so infinity; "1e-400" gives 1 - 400 = -399, so zero.
    long magnitude = 0;
    size_t i = 0;
    while (i < digits.size() && digits[i] == '0') ++i;
    for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) ++magnitude;
    if (size_t e = digits.find_first_of("eE"); e != std::string_view::npos) {
        long exponent = 0;
        std::string_view rest = digits.substr(e + 1);
        // from_chars accepts a leading '-' but not a '+'.
        if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
        std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
        magnitude += exponent;
    }
    const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}
}  // namespace

double NumberUtils::Capture(double number) {
    // NaN is not an infinity and passes through unchanged.
    return IsInfinity(number) ? kMax : number;
}

bool NumberUtils::IsInfinity(double number) {
    return std::isinf(number);
}

double NumberUtils::StrToD(std::string_view numberStr) {
    // Only a zero-length text gives 0; blanks alone leave no digits and throw below.
    if (numberStr.empty()) return 0;
    std::string_view text = numberStr;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(body, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    // Group separators may appear in the whole part only.
    std::string digits;
    const size_t wholeEnd = body.find_first_of(".eE");
    // With no point or exponent, wholeEnd is npos and the whole body counts as the whole part. A
    // comma in first place or after the point is kept, so that the checks below reject it.
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == ',' && i < wholeEnd && i > 0) continue;
        digits += body[i];
    }
    // from_chars would itself accept a minus, "inf" or "nan", so this stops texts such as "--5"
    // and "+inf".
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        NotANumber(numberStr);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Must come before the range check: an out-of-range number still sets `end` past its last
    // character, so "1e400x" is rejected here rather than read as infinity.
    if (end != digits.data() + digits.size()) NotANumber(numberStr);
    if (error == std::errc::result_out_of_range) return OutOfRange(digits, negative);
    if (error != std::errc{}) NotANumber(numberStr);
    return negative ? -value : value;
}

std::string NumberUtils::DToStr(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // d.dddddddddddddddde±x: exactly 17 significant digits, correctly rounded.
    char buffer[40];
    // 0.1 comes out as "1.0000000000000001e-01", which ends up as "0.10000000000000001".
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, 16);
    std::string_view text(buffer, size_t(end - buffer));
    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    std::string mantissa;
    for (char c : text.substr(0, e))
        if (c != '.') mantissa += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    // The value is d.ddd times ten to `exponent`, so exponent + 1 digits stand before the point
    // when it is not negative.
    if (exponent > -5 && exponent < 17) {
        if (exponent < 0) {
            out += "0.";
            // 0.0625 has mantissa "625" and exponent -2: one zero follows the point.
            out.append(size_t(-exponent - 1), '0');
            out += mantissa;
        } else if (size_t(exponent) + 1 >= mantissa.size()) {
            out += mantissa;
            // 1500 has mantissa "15" and exponent 3, so 3 + 1 - 2 = 2 zeros are added.
            out.append(size_t(exponent) + 1 - mantissa.size(), '0');
        } else {
            // 12.5 has mantissa "125" and exponent 1, so the point goes after two digits.
            out += mantissa.substr(0, size_t(exponent) + 1);
            out += '.';
            out += mantissa.substr(size_t(exponent) + 1);
        }
        return out;
    }
    out += mantissa.front();
    if (mantissa.size() > 1) {
        out += '.';
        out.append(mantissa, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, as in "E-05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string NumberUtils::DToStrMinified(double number) {
    // The limit is tested before rounding, so 999999.6 becomes "1,000,000". Negative values of any
    // size and NaN take the grouped form.
    if (number >= 1000000) return LongInt::MinifyDouble(number);
    return ToGroupedWholeNumber(number);
}

std::string NumberUtils::ToGroupedWholeNumber(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    double whole = std::round(number);
    if (whole == 0) whole = 0;  // no "-0"
    // The largest double has 309 whole digits, so this holds it with its sign.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    std::string_view digits(buffer, size_t(end - buffer));
    std::string out;
    if (digits.front() == '-') {
        // The sign must leave `digits` before grouping, or -123 would become "-,123".
        out += '-';
        digits.remove_prefix(1);
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one with 6 left and
        // one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace KelvoGames
