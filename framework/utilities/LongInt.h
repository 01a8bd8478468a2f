#pragma once
// LongInt: large numbers abbreviated for display: 1234 -> "1.23K", 12345 -> "12.3K",
// 123456 -> "123K", 1234567 -> "1.23M"; past "Q" the suffixes run "aa" ... "zz", then "??".
// Meant for values of at least 1; a negative value is shown as its magnitude with a '-' sign,
// and infinities and NaN as "Infinity", "-Infinity" and "NaN".

#include <array>
#include <string>

namespace KelvoGames {

class LongInt {
public:
    static const std::array<std::string, 33>& ShortNumbers();

    // Digits in front of the decimal point (1 for 0).
    static int Length(double value);
    static const std::string& Suffix(int length);

    // Three significant digits: 1.23K, 12.3K, 123K.
    static std::string MinifyDouble(double value);
    // The lead group and three more digits: 1.234M.
    static std::string Minify6DigitsDouble(double value);
    static std::string MinifyDoubleDollar(double value) { return "$" + MinifyDouble(value); }
};

}  // namespace KelvoGames
