// The browser build's stand-ins for floating-point to_chars / from_chars, compared with the
// complete standard library of the native build on the same values and texts.

#include "engine/compat/LibcxxCompat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <bit>

#include <gtest/gtest.h>

namespace engine::compat {
namespace {

// The unsigned integer as wide as T, as bit_cast needs equal sizes. It fits float and double only.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Builds the same list on every run: chosen values first, then random ones up to 3000. The
// generator's fixed seed makes a failure repeatable. Infinities are among the chosen values, NaN
// is not.
template <class T>
std::vector<T> Values() {
    using L = std::numeric_limits<T>;
    // Round, long, tiny, huge and the limits.
    std::vector<T> values{T(0), -T(0), T(1), T(-1), T(0.1), T(0.5), T(1.5), T(100), T(1e-5), T(0.001)};
    // The casts round to T, so float and double get different digits to write: 2/3 is 0.6666667 as
    // a float and 0.6666666666666666 as a double.
    for (T value :
         {T(123456.0), T(1e15), T(1e20), T(1.25e-7), T(3.14159265358979), T(2) / T(3), T(123456789012.0)})
        values.push_back(value);
    for (T value :
         {L::max(), L::lowest(), L::min(), L::denorm_min(), L::epsilon(), L::infinity(), -L::infinity()})
        values.push_back(value);
    // Values spread over every exponent, from random bit patterns.
    std::mt19937_64 generator(7);
    while (values.size() < 3000) {
        // For float the conversion keeps the low 32 bits of the generator's 64. Random bits make
        // every exponent equally likely, where evenly spread numbers would nearly all be large.
        const T value = std::bit_cast<T>(BitsOf<T>(generator()));
        // Patterns with all exponent bits set are infinity or NaN and are drawn again.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

template <class T, class Call>
void ExpectSameText(const char* what, T value, Call call) {
    // Room for the longest case: the lowest double in fixed format with 17 decimals takes 1 + 309
    // + 1 + 17 = 328 characters.
    char mine[512], theirs[512];
    const auto a = call(true, mine, mine + sizeof mine);
    const auto b = call(false, theirs, theirs + sizeof theirs);
    // Stops here on different codes, since the texts are then not comparable; the caller still
    // goes on to its next value.
    ASSERT_EQ(a.ec, b.ec) << what << " of " << std::string(theirs, b.ptr);
    // The writers add no terminating zero, so the returned pointer marks the end of each text.
    EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr))
        << what << " of the value with bits " << std::hex << std::bit_cast<BitsOf<T>>(value);
}

// Covers the three overloads: value alone, with a format, and with format and precision. That
// makes 1 + 3 * (1 + 5) = 19 comparisons for each value.
template <class T>
void CompareToChars() {
    for (const T value : Values<T>()) {
        ExpectSameText("plain", value, [&](bool m, char* f, char* l) {
            return m ? ToChars(f, l, value) : std::to_chars(f, l, value);
        });
        for (auto format :
             {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
            ExpectSameText("shortest in a format", value, [&](bool m, char* f, char* l) {
                return m ? ToChars(f, l, value, format) : std::to_chars(f, l, value, format);
            });
            for (int precision : {0, 1, 6, 16, 17}) {
                ExpectSameText("with a precision", value, [&](bool m, char* f, char* l) {
                    return m ? ToChars(f, l, value, format, precision)
                             : std::to_chars(f, l, value, format, precision);
                });
            }
        }
    }
}

TEST(LibcxxCompatTest, ToCharsWritesWhatTheStandardLibraryWrites) {
    CompareToChars<double>();
    CompareToChars<float>();
}

// The text needs eight characters and the buffer has four. On failure the pointer is the buffer's
// end, as with std::to_chars.
TEST(LibcxxCompatTest, ToCharsReportsATooSmallBuffer) {
    char buffer[4];
    const auto result = ToChars(buffer, buffer + sizeof buffer, 123456.5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

// Both readers start from 42, a value none of the listed texts spell, so a reader that writes its
// output on failure where the other leaves it alone is noticed.
template <class T>
void CompareFromChars(const std::string& text) {
    const T untouched = T(42);
    T mine = untouched, theirs = untouched;
    const auto a = FromChars(text.data(), text.data() + text.size(), mine);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    // Offsets show how much of the text was consumed, which matters for input such as 123abc,
    // where reading stops after the digits.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    // NaN is only checked for being NaN, whatever its sign or payload.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(mine)) << "'" << text << "'";
    } else {
        // Comparing bits tells -0 from 0, which == would not.
        EXPECT_EQ(std::bit_cast<BitsOf<T>>(mine), std::bit_cast<BitsOf<T>>(theirs))
            << "'" << text << "': " << mine << " against " << theirs;
    }
}

TEST(LibcxxCompatTest, FromCharsReadsWhatTheStandardLibraryReads) {
    // Besides plain numbers: incomplete exponents, where 1e reads as 1 and stops before the e; a
    // leading space or plus, which from_chars rejects; hex prefixes, of which only the 0 is read;
    // and values around the limits of both types.
    const std::vector<std::string> texts{"0",
                                         "-0",
                                         "1",
                                         "-1",
                                         "0.1",
                                         ".5",
                                         "5.",
                                         "1e5",
                                         "1E-5",
                                         "1e",
                                         "1e+",
                                         "1.5e3x",
                                         "123abc",
                                         "  1",
                                         "+1",
                                         "-",
                                         "",
                                         ".",
                                         "-.",
                                         "e5",
                                         "0x1p3",
                                         "-0x10",
                                         "0X",
                                         "inf",
                                         "-inf",
                                         "infinity",
                                         "INF",
                                         "infx",
                                         "nan",
                                         "-nan",
                                         "nan(123)",
                                         "1e400",
                                         "-1e400",
                                         "1e-400",
                                         "1e-310",
                                         "4.9e-324",
                                         "1.7976931348623157e308",
                                         "1.7976931348623159e308",
                                         "3.4028235e38",
                                         "3.5e38",
                                         "1e-45",
                                         "1e-50",
                                         "00012",
                                         "1,5",
                                         "9999999999999999999",
                                         "0.000000000000000000000000000001"};
    // Each text goes through both types because their ranges differ: 3.5e38 is an ordinary double
    // but too large for a float.
    for (const std::string& text : texts) {
        CompareFromChars<double>(text);
        CompareFromChars<float>(text);
    }
    // What the writer writes reads back as the same value.
    for (const double value : Values<double>()) {
        // Enough for the shortest form of a double, which takes at most 24 characters, as in
        // -2.2250738585072014e-308.
        char buffer[64];
        const auto written = ToChars(buffer, buffer + sizeof buffer, value);
        CompareFromChars<double>(std::string(buffer, written.ptr));
    }
}

}  // namespace
}  // namespace engine::compat
