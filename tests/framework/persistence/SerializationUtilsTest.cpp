/*
 * Checks the conversion between values and their stored texts: the exact text written, the texts
 * accepted on reading, and the result of input that does not fit. Writing and reading are first
 * tested apart against fixed expectations, then ExpectRoundTrip joins the two directions. Finite
 * floating values are written with seven decimals, so tiny differences vanish in the text, which
 * the comparison test at the end takes into account. Failures split in two: integer, bool and
 * character texts throw, whereas floating texts are logged as errors and read as zero.
 */
#include "framework/persistence/SerializationUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "engine/log/Log.h"

namespace KelvoGames::Serialization {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using SU = SerializationUtils;

// The parse result is dereferenced unchecked, so pass only text that is a valid decimal. Going
// through text keeps every digit, which a double literal would not.
Decimal Dec(std::string_view text) {
    return *Decimal::Parse(text);
}

// Values near zero show the rounding at the seventh decimal: 4e-8 falls below half a unit and
// becomes 0.0000000, while 5e-8 becomes 0.0000001. A negative value that rounds to zero loses its
// sign, as -4e-8 does, but the decimal -0.00000005 rounds away from zero and keeps it.
TEST(SerializationUtilsTest, WritesTheStoredTextOfEveryKind) {
    struct Case {
        // The conversions run while the table is built, so an exception in one of them ends the
        // test before any pair is compared.
        std::string written, expected;
    };
    // Binary floating values are cut to their reliable digits before the decimals are padded.
    // 123.456f gives 123.4560000 rather than the 123.4560013 that its exact binary value would
    // round to, and the double 123456789.123456789 keeps 15 digits, 123456789.123457, followed by
    // one zero. Decimal has no such cut: its 20 whole digits stay and only the fraction is
    // rounded. An absent string becomes "Nil", while an empty one stays empty.
    const Case cases[] = {
        {SU::FromObjectToString(0.5f), "0.5000000"},
        {SU::FromObjectToString(-2.0f), "-2.0000000"},
        {SU::FromObjectToString(123.456f), "123.4560000"},
        {SU::FromObjectToString(1.5e20f), "150000000000000000000.0000000"},
        {SU::FromObjectToString(4e-8f), "0.0000000"},
        {SU::FromObjectToString(-4e-8f), "0.0000000"},
        {SU::FromObjectToString(5e-8f), "0.0000001"},
        {SU::FromObjectToString(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {SU::FromObjectToString(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {SU::FromObjectToString(0.1), "0.1000000"},
        {SU::FromObjectToString(123456789.123456789), "123456789.1234570"},
        {SU::FromObjectToString(true), "True"},
        {SU::FromObjectToString(false), "False"},
        {SU::FromObjectToString(uint8_t(255)), "255"},
        {SU::FromObjectToString(int8_t(-128)), "-128"},
        {SU::FromObjectToString(int16_t(-32768)), "-32768"},
        {SU::FromObjectToString(uint16_t(65535)), "65535"},
        {SU::FromObjectToString(int32_t(-7)), "-7"},
        {SU::FromObjectToString(uint32_t(4294967295u)), "4294967295"},
        {SU::FromObjectToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {SU::FromObjectToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {SU::FromObjectToString(u'A'), "A"},
        {SU::FromObjectToString(u'\u00e9'), "\xc3\xa9"},
        {SU::FromObjectToString(Dec("12345678901234567890.123456789")), "12345678901234567890.1234568"},
        {SU::FromObjectToString(Dec("-0.00000005")), "-0.0000001"},
        {SU::FromObjectToString(Dec("-0.00000001")), "0.0000000"},
        {SU::FromObjectToString(Decimal(42)), "42.0000000"},
        {SU::FromObjectToString(NullableString()), "Nil"},
        {SU::FromObjectToString(NullableString("")), ""},
        {SU::FromObjectToString(std::string("hello world")), "hello world"},
        {SU::FromObjectToString(Vector2(1, 2)), "(1.0000000, 2.0000000)"},
        {SU::FromObjectToString(Vector3(1, 2, 3)), "(1.0000000, 2.0000000, 3.0000000)"},
        {SU::FromObjectToString(Vector4(1, 2, 3, -4)), "(1.0000000, 2.0000000, 3.0000000, -4.0000000)"},
        {SU::FromObjectToString(Quaternion(0, 0, 0, 1)), "(0.0000000, 0.0000000, 0.0000000, 1.0000000)"},
        {SU::FromObjectToString(Color(1, 0, 0, 1)), "RGBA(1.0000000, 0.0000000, 0.0000000, 1.0000000)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

// Created with the default reference count, so the locale that receives the facet deletes it and
// the test must not.
struct DecimalCommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A single character of value 3, meaning groups of three digits: a stream using this facet
    // would print 1234 as 1.234.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SerializationUtilsTest, TextsDoNotDependOnTheDeviceLanguage) {
    // A global locale with a decimal comma (and the C locale of one, where installed) changes nothing.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalCommaPunct));
    // Copied into a string because later setlocale calls may overwrite the storage behind the
    // returned pointer.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // A locale that is not installed makes setlocale return null and change nothing. If both are
    // missing, the C++ global locale set above still exercises the comma.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(SU::FromObjectToString(1234.5f), "1234.5000000");
    EXPECT_EQ(SU::FromObjectToString(Dec("0.5")), "0.5000000");
    EXPECT_FLOAT_EQ(SU::FromStringToObject<float>("1,000.5"), 1000.5f);
    EXPECT_EQ(SU::FromStringToObject<Decimal>("1,000.5"), Dec("1000.5"));
    // Both settings are process-wide and have to be put back for later tests. The checks above use
    // EXPECT, which does not return on failure, so a mismatch cannot skip this.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

// Blanks around bool, integer, float and decimal texts are ignored, as is letter case in a bool.
// The comma counts as a thousands separator, so "1,000.5" is 1000.5 and never 1.
TEST(SerializationUtilsTest, ReadsTextsThePlatformWayWithoutLocale) {
    EXPECT_TRUE(SU::FromStringToObject<bool>(" TRUE "));
    EXPECT_FALSE(SU::FromStringToObject<bool>("fAlSe"));
    EXPECT_EQ(SU::FromStringToObject<int32_t>(" -42 "), -42);
    EXPECT_EQ(SU::FromStringToObject<int32_t>("+7"), 7);
    // A minus sign alone does not rule out an unsigned kind; the value decides, and zero fits.
    EXPECT_EQ(SU::FromStringToObject<uint8_t>("-0"), 0);
    EXPECT_EQ(SU::FromStringToObject<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_FLOAT_EQ(SU::FromStringToObject<float>("1,000.5"), 1000.5f);
    EXPECT_FLOAT_EQ(SU::FromStringToObject<float>(" -2.5e2 "), -250.0f);
    EXPECT_FLOAT_EQ(SU::FromStringToObject<float>(".5"), 0.5f);
    // Too small for a double, which reads as zero without being an error, unlike a value that is
    // too large.
    EXPECT_DOUBLE_EQ(SU::FromStringToObject<double>("1e-400"), 0.0);
    EXPECT_TRUE(std::isinf(SU::FromStringToObject<float>("-Infinity")));
    EXPECT_EQ(SU::FromStringToObject<Decimal>(" 1,000.25 "), Dec("1000.25"));
    // Decimal also takes a trailing sign.
    EXPECT_EQ(SU::FromStringToObject<Decimal>("5-"), Decimal(-5));
    // Two UTF-8 bytes that form one UTF-16 unit, so they fit a single char16_t.
    EXPECT_EQ(SU::FromStringToObject<char16_t>("\xc3\xa9"), u'\u00e9');
    EXPECT_EQ(SU::FromStringToObject<NullableString>("Nil"), std::nullopt);
    EXPECT_EQ(SU::FromStringToObject<NullableString>(""), NullableString(""));
    // A plain string cannot be absent, so the marker that gives nullopt two lines above gives an
    // empty string here.
    EXPECT_EQ(SU::FromStringToObject<std::string>("Nil"), "");
    EXPECT_EQ(SU::FromStringToObject<Color>("RGBA(1, 0.5, 0, 1)"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(SU::FromStringToObject<Vector3>("(1.0000000, 2.0000000, 3.0000000)"), Vector3(1, 2, 3));
}

// The exception tells the two faults apart: FormatException for text of the wrong shape,
// OverflowException for a well-formed number outside the range of the kind. So "-1" for an
// unsigned kind overflows, while "1.0000000", the way a float is written, is no integer text at
// all.
TEST(SerializationUtilsTest, IntegerBoolAndCharacterTextsThatDoNotParseThrow) {
    EXPECT_THROW(SU::FromStringToObject<int32_t>("1.0000000"), engine::FormatException);
    EXPECT_THROW(SU::FromStringToObject<int32_t>(""), engine::FormatException);
    EXPECT_THROW(SU::FromStringToObject<int32_t>("1 2"), engine::FormatException);
    EXPECT_THROW(SU::FromStringToObject<uint8_t>("256"), engine::OverflowException);
    EXPECT_THROW(SU::FromStringToObject<uint32_t>("-1"), engine::OverflowException);
    EXPECT_THROW(SU::FromStringToObject<int8_t>("-129"), engine::OverflowException);
    EXPECT_THROW(SU::FromStringToObject<int64_t>("9223372036854775808"), engine::OverflowException);
    EXPECT_THROW(SU::FromStringToObject<uint64_t>("99999999999999999999999"), engine::OverflowException);
    EXPECT_THROW(SU::FromStringToObject<bool>("yes"), engine::FormatException);
    EXPECT_THROW(SU::FromStringToObject<char16_t>("ab"), engine::FormatException);
    EXPECT_THROW(SU::FromStringToObject<char16_t>(""), engine::FormatException);
    // Four UTF-8 bytes encode a character beyond U+FFFF, which takes two UTF-16 units and cannot
    // fit in one char16_t.
    EXPECT_THROW(SU::FromStringToObject<char16_t>("\xf0\x9f\x98\x80"), engine::FormatException);
    // The one case here in the writing direction: 0xD800 is half of a surrogate pair and has no
    // UTF-8 form of its own.
    EXPECT_THROW(SU::FromObjectToString(char16_t(0xD800)), engine::ArgumentException);
}

TEST(SerializationUtilsTest, FloatingTextsThatDoNotParseAreLoggedAndReadAsZero) {
    engine::LogCapture log;
    EXPECT_EQ(SU::FromStringToObject<float>("abc"), 0.0f);
    // The largest float is about 3.4e38, so this is out of range and is handled like unreadable
    // text, not as infinity.
    EXPECT_EQ(SU::FromStringToObject<float>("1e39"), 0.0f);
    EXPECT_EQ(SU::FromStringToObject<double>("1.2.3"), 0.0);
    // Decimal takes no exponent, although the float reader accepts one in "-2.5e2".
    EXPECT_EQ(SU::FromStringToObject<Decimal>("1e3"), Decimal());
    // Asserted before the indexing below, which needs all four entries; they stand in the order of
    // the calls above.
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "Can't parse float from value: 'abc'");
    EXPECT_EQ(log.Entries()[1].message, "Can't parse float from value: '1e39'");
    EXPECT_EQ(log.Entries()[2].message, "Can't parse double from value: '1.2.3'");
    EXPECT_EQ(log.Entries()[3].message, "Can't parse decimal from value: '1e3'");
}

// The number of parts is checked apart from their content: too few parts throw, but a part that is
// no number follows the float rule, so it is logged and read as 0 while the other parts keep their
// values.
TEST(SerializationUtilsTest, EngineValueTextsWithTooFewPartsThrowAndBadPartsReadAsZero) {
    EXPECT_THROW(SU::FromStringToVector2("(1)"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SU::FromStringToVector3(""), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SU::FromStringToQuaternion("(1, 2, 3)"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SU::FromStringToColor("RGBA"), engine::ArgumentOutOfRangeException);
    engine::LogCapture log;
    EXPECT_EQ(SU::FromStringToVector2("(1, x)"), Vector2(1, 0));
    // The quoted part keeps its leading space, since the text is split at the comma without
    // trimming.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't parse float from value: ' x'"));
}

TEST(SerializationUtilsTest, CollectionsJoinElementsWithHashAndDropEmptyPieces) {
    EXPECT_EQ(SU::FromCollectionToString(std::vector<int32_t>{1, 2, 3}), "1#2#3");
    EXPECT_EQ(SU::FromCollectionToString(std::vector<int32_t>{}), "");
    EXPECT_EQ(SU::FromCollectionToString(std::list<Vector2>{{1, 2}, {3, 4}}),
              "(1.0000000, 2.0000000)#(3.0000000, 4.0000000)");
    EXPECT_EQ(SU::FromCollectionToString(std::vector<NullableString>{"a", std::nullopt}), "a#Nil");
    // The empty text stands for an empty collection in both directions, not for one empty element.
    EXPECT_TRUE(SU::FromStringToList<int32_t>("").empty());
    // The gap between the two hashes and the end after the last one are empty pieces; both are
    // dropped, leaving two elements.
    EXPECT_EQ(SU::FromStringToArray<std::string>("a##b#"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SU::FromStringToList<NullableString>("a#Nil"), (std::list<NullableString>{"a", std::nullopt}));
    EXPECT_EQ(SU::FromStringToArray<float>("0.5000000#-2.0000000"), (std::vector<float>{0.5f, -2.0f}));
}

// Each list would change on its way back. {"a", "", "b"} would return with two elements because
// empty pieces are dropped, "a#b" would split into two, and a plain "Nil" would read as an empty
// string. Writing therefore throws instead of storing a text that loses data.
TEST(SerializationUtilsTest, CollectionElementsThatWouldNotReadBackAreRefused) {
    for (auto bad : {std::vector<std::string>{"a", "", "b"}, std::vector<std::string>{"a#b"},
                     std::vector<std::string>{"Nil"}}) {
        EXPECT_THROW(SU::FromCollectionToString(bad), engine::ArgumentException) << bad.size();
    }
    // A character equal to the separator is refused for the same reason as a string containing it.
    EXPECT_THROW(SU::FromCollectionToString(std::vector<char16_t>{u'#'}), engine::ArgumentException);
}

// Suits only values that seven decimals can carry: 0.1234567 returns unchanged, but 1e-8f would
// come back as 0 and fail. T needs an operator==, and a failure prints the kind and the written
// text.
template <class T>
void ExpectRoundTrip(const T& value) {
    T back = SU::FromStringToObject<T>(SU::FromObjectToString(value));
    EXPECT_TRUE(back == value) << SU::KindName<T>() << " " << SU::FromObjectToString(value);
}

TEST(SerializationUtilsTest, EveryKindComesBackFromItsText) {
    ExpectRoundTrip(std::string("text with spaces"));
    ExpectRoundTrip(NullableString());
    // Begins with the marker without being it, so the marker has to match the whole text.
    ExpectRoundTrip(NullableString("Nilly"));
    ExpectRoundTrip(true);
    ExpectRoundTrip(uint8_t(200));
    ExpectRoundTrip(int8_t(-100));
    ExpectRoundTrip(u'\u20ac');
    ExpectRoundTrip(int16_t(-1234));
    ExpectRoundTrip(uint16_t(54321));
    ExpectRoundTrip(int32_t(-2147483647 - 1));
    ExpectRoundTrip(uint32_t(3000000000u));
    ExpectRoundTrip(int64_t(-1234567890123));
    ExpectRoundTrip(std::numeric_limits<uint64_t>::max());
    // Equal to -(2^96 - 1): all 29 digits must survive, more than a double can hold.
    ExpectRoundTrip(Dec("-79228162514264337593543950335"));
    ExpectRoundTrip(Dec("0.1234567"));
    ExpectRoundTrip(1234.5);
    ExpectRoundTrip(-0.25f);
    ExpectRoundTrip(Vector2(0.5f, -1));
    ExpectRoundTrip(Vector3(1, 2, 3));
    ExpectRoundTrip(Vector4(1, 2, 3, 4));
    ExpectRoundTrip(Quaternion::Euler(10, 20, 30));
    ExpectRoundTrip(Color(1, 0.25f, 0, 0.5f));
}

// With std::any or a type_info the kind is known only at run time, so an unsupported one is
// reported by an exception. An empty any counts as an absent value and gives "Nil".
TEST(SerializationUtilsTest, TypeErasedValuesOfOtherKindsAreNotSupported) {
    enum class Mode { A };
    EXPECT_EQ(SU::FromObjectToString(std::any(int32_t(3))), "3");
    EXPECT_EQ(SU::FromObjectToString(std::any()), "Nil");
    EXPECT_EQ(std::any_cast<Vector2>(SU::FromStringToObject(typeid(Vector2), "(1, 2)")), Vector2(1, 2));
    try {
        SU::FromObjectToString(std::any(Mode::A));
        FAIL() << "no error";
    } catch (const engine::NotSupportedException& e) {
        // rfind with position 0 matches only at the start. The type name in between differs from
        // compiler to compiler, so just the two ends of the message are checked.
        EXPECT_EQ(std::string(e.what()).rfind("Type '", 0), 0u);
        EXPECT_NE(std::string(e.what()).find("Mode' is not supported."), std::string::npos) << e.what();
    }
    // The text itself is a valid list for FromStringToList; the type-erased reader handles single
    // values only.
    EXPECT_THROW(SU::FromStringToObject(typeid(std::vector<int32_t>), "1#2"), engine::NotSupportedException);
    EXPECT_TRUE(SU::IsTypeSupported(typeid(uint16_t)));
    EXPECT_TRUE(SU::IsTypeSupported(typeid(Color)));
    EXPECT_FALSE(SU::IsTypeSupported(typeid(std::vector<int32_t>)));
    EXPECT_FALSE(SU::IsTypeSupported(typeid(Mode)));
    // The template form answers at compile time. Plain char is not a supported kind; char16_t is
    // the one used for characters.
    static_assert(SU::IsTypeSupported<Decimal>() && !SU::IsTypeSupported<std::list<int>>() &&
                  !SU::IsTypeSupported<char>());
}

// For vectors and colours the first value is judged by what its text would read back as. 1e-8f is
// written as 0.0000000 and so equals 0, whereas 0.001f is written as 0.0010000 and stays
// different. This lets a value match its stored copy despite digits the text cannot hold.
TEST(SerializationUtilsTest, ComparesValuesWithWhatTheirTextReadsBackAs) {
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(Vector3(1, 2, 3), Vector3(1, 2, 3)));
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(Vector3(1e-8f, 0, 0), Vector3(0, 0, 0)));
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(Vector2(0.001f, 0), Vector2(0, 0)));
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(Color(1e-8f, 0, 0, 1), Color(0, 0, 0, 1)));
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(Quaternion::identity(), Quaternion::identity()));
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(Quaternion::identity(), Quaternion::Euler(0, 0, 90)));
    // Plain equality for the other kinds, with no round trip.
    EXPECT_FALSE(SU::CompareValueWithSerializedValue(1e-8f, 0.0f));
    // Trailing zeros do not count: 1.50 and 1.5 are the same number.
    EXPECT_TRUE(SU::CompareValueWithSerializedValue(Dec("1.50"), Dec("1.5")));
}

}  // namespace
}  // namespace KelvoGames::Serialization
