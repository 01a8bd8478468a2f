/*
 * Converts between numbers and text by working on decimal digits itself and leaving the binary
 * conversion to the locale-free to_chars and from_chars. Writing goes from a float or double to
 * its rounded significant digits and then through FixedFromDigits, which does the decimal rounding
 * and places the point. Reading first checks the text and copies it without separators, then
 * converts the copy. Failures come back as an empty optional or a result code, not as exceptions.
 */
#include "framework/persistence/InvariantNumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace KelvoGames::Serialization {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Significant digits and exponent of a finite value, from the shortest-free scientific form
// "d.ddde±x" that to_chars writes with the given precision.
template <class F>
std::string RoundedFixed7(F value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // The precision counts digits after the point, and one digit stands before it, hence the minus
    // one.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                   significantDigits - 1);
    std::string_view text(buffer, size_t(end - buffer));
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars does not accept a leading "+", which to_chars writes for exponents of zero and
    // above.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // The exponent read belongs to the first digit, while FixedFromDigits wants that of the last.
    // 123.456f is written as "1.234560e+02", so the digits "1234560" go with 2 - 7 + 1 = -4.
    return InvariantNumberFormat::FixedFromDigits(negative, digits, exponent - int(digits.size()) + 1, 7);
}

}  // namespace

std::string_view InvariantNumberFormat::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string InvariantNumberFormat::FixedFromDigits(bool negative, std::string_view digits, int exponent,
                                                   int decimals) {
    // q = round(digits × 10^(exponent + decimals)), as a digit string.
    std::string q(digits);
    // From here q counts units of the last decimal to be written. A positive shift appends zeros,
    // a negative one cuts digits off the end: "15" with exponent -1 and no decimals has shift -1
    // and loses the 5.
    int shift = exponent + decimals;
    if (shift >= 0) {
        q.append(size_t(shift), '0');
    } else {
        size_t drop = size_t(-shift);
        // assign(1, '0') and erase() rather than `= "0"` and resize(): GCC 12 at -O2 and above
        // warns (-Wstringop-overflow) on paths of those two that cannot be taken here.
        if (drop > q.size()) {
            // More places are dropped than there are digits, so the value is below a tenth of the
            // last unit and rounds to zero.
            q.assign(1, '0');
        } else {
            // When every digit is dropped, the first one still decides: "5" with exponent -1 and
            // no decimals empties q, and the carry below then makes it "1".
            bool roundUp = q[q.size() - drop] >= '5';
            q.erase(q.size() - drop);
            if (roundUp) {
                // The carry runs left through the nines: "99" becomes "00" and, with no digit left
                // to raise, gets a 1 in front to give "100".
                int i = int(q.size()) - 1;
                for (; i >= 0 && q[size_t(i)] == '9'; --i) q[size_t(i)] = '0';
                if (i < 0)
                    q.insert(q.begin(), '1');
                else
                    ++q[size_t(i)];
            }
            if (q.empty()) q.assign(1, '0');
        }
    }
    size_t firstNonZero = q.find_first_not_of('0');
    bool isZero = firstNonZero == std::string::npos;
    q.erase(0, isZero ? q.size() : firstNonZero);
    // At least one digit must stand before the point: "5" with two decimals is padded to "005" and
    // ends as "0.05". Zero, emptied above, is filled up the same way.
    if (q.size() < size_t(decimals) + 1) q.insert(0, size_t(decimals) + 1 - q.size(), '0');
    if (decimals > 0) q.insert(q.size() - size_t(decimals), 1, '.');
    return (negative && !isZero ? "-" : "") + q;
}

std::string InvariantNumberFormat::FloatToFixed7(float value) {
    return RoundedFixed7(value, 7);
}
std::string InvariantNumberFormat::DoubleToFixed7(double value) {
    return RoundedFixed7(value, 15);
}

std::optional<double> InvariantNumberFormat::ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(body, "Infinity")) return negative ? -inf : inf;
    // Compared with the sign still on, so "-NaN" does not match here and fails below for want of
    // digits.
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    // Rebuild a plain "digits[.digits][e±digits]" text without group separators for from_chars.
    std::string clean;
    size_t i = 0;
    int integerDigits = 0, fractionDigits = 0, leadingFractionZeros = 0;
    bool significantSeen = false;
    for (; i < body.size() && (IsDigit(body[i]) || (body[i] == ',' && integerDigits > 0)); ++i) {
        if (body[i] == ',') continue;
        clean += body[i];
        ++integerDigits;
        significantSeen |= body[i] != '0';
    }
    // Counts integer digits from the first non-zero one, so "0012" gives 2. This count and the
    // leading fraction zeros serve only to place the first significant digit when the conversion
    // goes out of range.
    int integerSignificant = 0;
    for (char c : clean) integerSignificant += (integerSignificant > 0 || c != '0') ? 1 : 0;
    if (i < body.size() && body[i] == '.') {
        clean += '.';
        for (++i; i < body.size() && IsDigit(body[i]); ++i) {
            clean += body[i];
            ++fractionDigits;
            if (!significantSeen && body[i] == '0') ++leadingFractionZeros;
            significantSeen |= body[i] != '0';
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "e5" do not.
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    int exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean += body[i++];
        size_t start = i;
        for (; i < body.size() && IsDigit(body[i]); ++i) clean += body[i];
        if (i == start) return std::nullopt;
        std::string_view exp(clean);
        exp = exp.substr(exp.find('e') + 1);
        if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
        if (std::from_chars(exp.data(), exp.data() + exp.size(), exponent).ec != std::errc()) {
            // An exponent beyond int: huge and positive overflows, huge and negative reads as zero.
            exponent =
                exp[0] == '-' ? std::numeric_limits<int>::min() / 2 : std::numeric_limits<int>::max() / 2;
        }
    }
    if (i != body.size()) return std::nullopt;

    double value = 0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars reports too large and too small with the same code and leaves the value
    // untouched. The power of ten of the first significant digit separates them: "123e400" gives 3
    // - 1 + 400 = 402 and is refused, "0.001e-400" gives -400 - 2 - 1 = -403 and reads as zero.
    if (ec == std::errc::result_out_of_range) {
        // Magnitude of the first significant digit tells underflow (zero) from overflow.
        long magnitude = integerSignificant > 0 ? long(integerSignificant) - 1 + exponent
                                                : long(exponent) - leadingFractionZeros - 1;
        if (magnitude >= 0) return std::nullopt;
        value = 0;
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    // The sign was kept out of the converted text, so "-0" comes back as negative zero.
    return negative ? -value : value;
}

std::optional<float> InvariantNumberFormat::ParseFloat(std::string_view text) {
    std::optional<double> value = ParseDouble(text);
    if (!value) return std::nullopt;
    float f = float(*value);
    // A finite double beyond the float range, such as 1e39, turns infinite in the cast and is
    // refused; a text that says "Infinity" passes.
    if (std::isinf(f) && !std::isinf(*value)) return std::nullopt;
    return f;
}

InvariantNumberFormat::IntegerResult InvariantNumberFormat::ParseInteger(std::string_view text,
                                                                         bool& negative,
                                                                         uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    magnitude = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return IntegerResult::Format;
    // All characters are checked before any arithmetic, so a long text with a stray letter is
    // reported as Format, not Overflow. Group separators are not accepted here.
    for (char c : text)
        if (!IsDigit(c)) return IntegerResult::Format;
    bool overflow = false;
    for (char c : text) {
        uint64_t digit = uint64_t(c - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap silently. With
        // 1844674407370955161 read so far, a next digit 5 just fits and a 6 overflows. After an
        // overflow the magnitude is no longer meaningful.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    return overflow ? IntegerResult::Overflow : IntegerResult::Ok;
}

}  // namespace KelvoGames::Serialization
