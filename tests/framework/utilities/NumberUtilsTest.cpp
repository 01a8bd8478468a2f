/*
 * Pins down the exact texts that numbers turn into and the values that texts parse back to, mostly
 * through tables of input and expected result. Short forms cut digits off, while the grouped form
 * below a million rounds, so the two must not be swapped. The last test covers the small numeric
 * helpers and the maximum of a list, including their results for infinities and empty lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/utilities/LongInt.h"
#include "framework/utilities/LongMax.h"
#include "framework/utilities/NumberUtils.h"

using namespace KelvoGames;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(LongIntTest, AbbreviatesLargeNumbers) {
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "0"},           {7, "7"},         {999, "999"},      {1000, "1.00K"},    {1150, "1.15K"},
        {1234, "1.23K"},    {12345, "12.3K"}, {123456, "123K"},  {999999, "999K"},   {1000000, "1.00M"},
        {1234567, "1.23M"}, {2.5e9, "2.50B"}, {1e12, "1.00T"},   {4.56e15, "4.56Q"}, {1e18, "1.00aa"},
        {1e95, "100zz"},    {1e96, "1.00??"}, {1e300, "1.00??"}, {-1234, "-1.23K"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(LongInt::MinifyDouble(value), text) << value;
    EXPECT_EQ(LongInt::MinifyDoubleDollar(12345), "$12.3K");
    // The longer form keeps three decimals, also cut: 1.234567 million gives 1.234. Numbers under
    // 1000 get no decimals.
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1234567), "1.234M");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1000005), "1.000M");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(512), "512");
    EXPECT_EQ(LongInt::ShortNumbers().size(), 33u);
    EXPECT_EQ(LongInt::MinifyDouble(kInf), "Infinity");
}

// No double holds these powers of ten exactly; the text must still be the one the number reads as.
TEST(LongIntTest, AbbreviatesNumbersBeyondExactPowersOfTen) {
    const std::vector<std::pair<double, const char*>> cases = {
        {1e22, "10.0bb"},
        {1e23, "100bb"},
        {1.5e23, "150bb"},
        {1e24, "1.00cc"},
        {1e27, "1.00dd"},
        {2.5e29, "250dd"},
        {9.999999999999999e35, "999ff"},
        {1e36, "1.00gg"},
        {1e50, "100kk"},
        {1.7976931348623157e308, "179??"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(LongInt::MinifyDouble(value), text) << value;
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1e27), "1.000dd");
    EXPECT_EQ(LongInt::Minify6DigitsDouble(1e23), "100.000bb");
    // The double nearest to 1e23 lies slightly below it, so counting the digits of its exact value
    // would give 23.
    EXPECT_EQ(LongInt::Length(1e23), 24);
}

TEST(NumberUtilsTest, TextsIndependentOfTheLocale) {
    // Up to 17 significant digits are written, which is why 0.1 shows its tail. Exponents take
    // over below 0.0001 and from 1e17, with a sign when negative and at least two digits.
    const std::vector<std::pair<double, const char*>> g17 = {
        {0, "0"},
        {123, "123"},
        {0.1, "0.10000000000000001"},
        {-2.5, "-2.5"},
        {0.0001, "0.0001"},
        {0.00001, "1.0000000000000001E-05"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {1e22, "1E+22"},
        {-0.0000002384185791015625, "-2.384185791015625E-07"},
        {kInf, "Infinity"},
    };
    for (auto& [value, text] : g17) EXPECT_EQ(NumberUtils::DToStr(value), text) << value;

    // Grouping applies below one million and short forms from there on. The test uses the signed
    // value, so -1234567.4 is still grouped, and a negative that rounds to zero loses its minus.
    const std::vector<std::pair<double, const char*>> minified = {
        {0, "0"},    {999.4, "999"},        {1234.5, "1,235"},  {-1234567.4, "-1,234,567"},
        {-0.3, "0"}, {999999.4, "999,999"}, {1000000, "1.00M"}, {25e6, "25.0M"},
    };
    for (auto& [value, text] : minified) EXPECT_EQ(NumberUtils::DToStrMinified(value), text) << value;
}

TEST(NumberUtilsTest, StrToDParsesOrReports) {
    // Null and empty text count as zero, but a lone space is an error, as the list of bad inputs
    // below shows.
    EXPECT_EQ(NumberUtils::StrToD(""), 0);
    EXPECT_EQ(NumberUtils::StrToD(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(NumberUtils::StrToD(" 1,234.5 "), 1234.5);
    EXPECT_EQ(NumberUtils::StrToD("-2e3"), -2000);
    EXPECT_EQ(NumberUtils::StrToD("+.5"), 0.5);
    EXPECT_EQ(NumberUtils::StrToD("1e999"), kInf);
    EXPECT_EQ(NumberUtils::StrToD("-Infinity"), -kInf);
    EXPECT_TRUE(std::isnan(NumberUtils::StrToD("NaN")));
    EXPECT_EQ(NumberUtils::StrToD(NumberUtils::DToStr(0.1)), 0.1) << "DToStr round-trips";
    // Commas are accepted as group separators in the whole part, but not at the start or after the
    // decimal point.
    for (const char* bad : {"abc", "1.2.3", "12x", " ", "1.5,0", ",5"})
        EXPECT_THROW(NumberUtils::StrToD(bad), engine::FormatException) << bad;
}

TEST(NumberUtilsTest, SmallHelpers) {
    EXPECT_EQ(NumberUtils::Capture(kInf), std::numeric_limits<double>::max());
    EXPECT_EQ(NumberUtils::Capture(-kInf), std::numeric_limits<double>::max()) << "positive in both cases";
    EXPECT_EQ(NumberUtils::Capture(-5), -5);
    EXPECT_TRUE(NumberUtils::IsInfinity(-kInf));
    EXPECT_FALSE(NumberUtils::IsInfinity(1e308));
    EXPECT_EQ(NumberUtils::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(NumberUtils::Remap(15, 10, 20, 0, 100), 50);
    // 30 lies two range widths above 10, so the result is 0 + 2 × 100.
    EXPECT_FLOAT_EQ(NumberUtils::Remap(30, 10, 20, 0, 100), 200) << "not clamped";

    EXPECT_EQ(LongMax::Max(std::vector<int64_t>{3, -9, 42, 7}), 42);
    EXPECT_EQ(LongMax::Max(std::vector<int64_t>{}), std::numeric_limits<int64_t>::min());
    // An all-negative list shows that the search does not start from zero. An empty list gives the
    // lowest value of its type.
    EXPECT_EQ(LongMax::Max(std::vector<double>{-3.5, -1.25}), -1.25);
    EXPECT_EQ(LongMax::Max(std::vector<double>{}), -1.7976931348623157e308);
}

}  // namespace
