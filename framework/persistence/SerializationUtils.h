#pragma once
// SerializationUtils: the stored text of every value kind a persisted field may have, and back.
//
// Kinds and their C++ types:
//   text            std::string, or NullableString when "no text" must be told from ""
//                   ("Nil" is the text of no text; a std::string reads it as "")
//   bool            bool ("True" / "False")
//   integers        int8_t, uint8_t (byte), int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t
//   character       char16_t (one UTF-16 unit, stored as UTF-8)
//   decimal         Decimal
//   floating        float, double (fixed point, seven decimals)
//   engine values   Vector2, Vector3, Vector4, Quaternion, Color
//   collections     std::vector<T> (arrays) and std::list<T> (lists) of the kinds above, elements
//                   joined by "#"
// Every text is culture-independent: no locale is read or written anywhere.
//
// Failures: reading a float, double or decimal that does not parse logs an error and yields 0;
// an integer, bool or character that does not parse throws engine::FormatException (or
// engine::OverflowException when out of range); an engine value with too few parts throws
// engine::ArgumentOutOfRangeException. A kind outside the list does not compile, and through the
// type-erased std::any entry points throws engine::NotSupportedException.

#include <any>
#include <limits>
#include <list>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/persistence/Decimal.h"

namespace KelvoGames::Serialization {

using NullableString = std::optional<std::string>;

template <class T>
inline constexpr bool kIsStoredInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
    !std::is_same_v<T, wchar_t>;

template <class T>
inline constexpr bool kIsTextKind = std::is_same_v<T, std::string> || std::is_same_v<T, NullableString>;

template <class T>
concept SupportedValue = kIsTextKind<T> || kIsStoredInteger<T> || std::is_same_v<T, bool> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, Decimal> || std::is_same_v<T, double> ||
    std::is_same_v<T, float> || std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
    std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion> ||
    std::is_same_v<T, engine::Color>;

template <class T>
struct IsSupportedCollection : std::false_type {};
template <SupportedValue T>
struct IsSupportedCollection<std::vector<T>> : std::true_type {};
template <SupportedValue T>
struct IsSupportedCollection<std::list<T>> : std::true_type {};

template <class T>
concept SupportedCollection = IsSupportedCollection<T>::value;

class SerializationUtils {
public:
    static constexpr std::string_view StringFormat = "F7";
    static constexpr std::string_view CollectionElementsSeperator = "#";
    static constexpr std::string_view NullValue = "Nil";
    static constexpr std::string_view UndefinedPlayerPrefsKey = "Undefined";

    template <SupportedValue T>
    static std::string FromObjectToString(const T& value);
    // An empty std::any is the null value ("Nil").
    static std::string FromObjectToString(const std::any& value);

    template <SupportedValue T>
    static T FromStringToObject(std::string_view value);
    static std::any FromStringToObject(std::type_index type, std::string_view value);

    // Element texts joined by "#". An element whose text is empty, holds "#", or is a text "Nil"
    // would not read back as itself, so it is refused with engine::ArgumentException.
    template <std::ranges::input_range R>
    requires SupportedValue<std::ranges::range_value_t<R>>
    static std::string FromCollectionToString(const R& collection);
    template <SupportedValue T>
    static std::vector<T> FromStringToArray(std::string_view value);
    template <SupportedValue T>
    static std::list<T> FromStringToList(std::string_view value);

    static std::string FromVector2ToString(engine::Vector2 v);
    static std::string FromVector3ToString(engine::Vector3 v);
    static std::string FromVector4ToString(engine::Vector4 v);
    static std::string FromQuaternionToString(engine::Quaternion q);
    static std::string FromColorToString(engine::Color c);
    static engine::Vector2 FromStringToVector2(std::string_view value);
    static engine::Vector3 FromStringToVector3(std::string_view value);
    static engine::Vector4 FromStringToVector4(std::string_view value);
    static engine::Quaternion FromStringToQuaternion(std::string_view value);
    static engine::Color FromStringToColor(std::string_view value);

    // True for the nineteen kinds (both text types count as the text kind); false for collections.
    template <class T>
    static constexpr bool IsTypeSupported() {
        return SupportedValue<T>;
    }
    static bool IsTypeSupported(std::type_index type);

    // Whether `value` comes back as `serializedValue` from writing and reading: engine vectors and
    // colours by squared distance below 1e-10 after a round trip, quaternions by a dot product above
    // 0.999999 after a round trip, every other kind by plain equality.
    template <SupportedValue T>
    static bool CompareValueWithSerializedValue(const T& value, const T& serializedValue);

    // A readable name of a kind, for messages ("int32", "Vector3", ...).
    template <SupportedValue T>
    static const char* KindName();

    // The error thrown for a kind outside the list: "Type '<name>' is not supported.".
    [[noreturn]] static void ThrowNotSupported(const char* mangledTypeName);

private:
    static std::string WriteText(const NullableString& value);
    static std::string WriteBool(bool value);
    static std::string WriteSigned(int64_t value);
    static std::string WriteUnsigned(uint64_t value);
    static std::string WriteChar(char16_t value);
    static std::string WriteFloat(float value);
    static std::string WriteDouble(double value);
    static std::string WriteDecimal(const Decimal& value);

    static NullableString ReadText(std::string_view value);
    static bool ReadBool(std::string_view value);
    static int64_t ReadSigned(std::string_view value, int64_t min, int64_t max, const char* kind);
    static uint64_t ReadUnsigned(std::string_view value, uint64_t max, const char* kind);
    static char16_t ReadChar(std::string_view value);
    static float ReadFloat(std::string_view value);
    static double ReadDouble(std::string_view value);
    static Decimal ReadDecimal(std::string_view value);

    static void CheckCollectionElement(std::string_view text, size_t index, bool isNonNullText);
    static std::vector<std::string_view> SplitCollection(std::string_view value);
};

// ---- templates ----

template <SupportedValue T>
const char* SerializationUtils::KindName() {
    if constexpr (kIsTextKind<T>)
        return "text";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char16_t>)
        return "char";
    else if constexpr (std::is_same_v<T, Decimal>)
        return "decimal";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return "Vector2";
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return "Vector3";
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return "Vector4";
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return "Quaternion";
    else if constexpr (std::is_same_v<T, engine::Color>)
        return "Color";
    else if constexpr (std::is_signed_v<T>) {
        constexpr const char* names[] = {"sbyte", "int16", "", "int32", "", "", "", "int64"};
        return names[sizeof(T) - 1];
    } else {
        constexpr const char* names[] = {"byte", "uint16", "", "uint32", "", "", "", "uint64"};
        return names[sizeof(T) - 1];
    }
}

template <SupportedValue T>
std::string SerializationUtils::FromObjectToString(const T& value) {
    if constexpr (std::is_same_v<T, NullableString>)
        return WriteText(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return WriteBool(value);
    else if constexpr (std::is_same_v<T, char16_t>)
        return WriteChar(value);
    else if constexpr (std::is_same_v<T, Decimal>)
        return WriteDecimal(value);
    else if constexpr (std::is_same_v<T, double>)
        return WriteDouble(value);
    else if constexpr (std::is_same_v<T, float>)
        return WriteFloat(value);
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return FromVector2ToString(value);
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return FromVector3ToString(value);
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return FromVector4ToString(value);
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return FromQuaternionToString(value);
    else if constexpr (std::is_same_v<T, engine::Color>)
        return FromColorToString(value);
    else if constexpr (std::is_signed_v<T>)
        return WriteSigned(int64_t(value));
    else
        return WriteUnsigned(uint64_t(value));
}

template <SupportedValue T>
T SerializationUtils::FromStringToObject(std::string_view value) {
    if constexpr (std::is_same_v<T, NullableString>)
        return ReadText(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return ReadText(value).value_or(std::string());
    else if constexpr (std::is_same_v<T, bool>)
        return ReadBool(value);
    else if constexpr (std::is_same_v<T, char16_t>)
        return ReadChar(value);
    else if constexpr (std::is_same_v<T, Decimal>)
        return ReadDecimal(value);
    else if constexpr (std::is_same_v<T, double>)
        return ReadDouble(value);
    else if constexpr (std::is_same_v<T, float>)
        return ReadFloat(value);
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return FromStringToVector2(value);
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return FromStringToVector3(value);
    else if constexpr (std::is_same_v<T, engine::Vector4>)
        return FromStringToVector4(value);
    else if constexpr (std::is_same_v<T, engine::Quaternion>)
        return FromStringToQuaternion(value);
    else if constexpr (std::is_same_v<T, engine::Color>)
        return FromStringToColor(value);
    else if constexpr (std::is_signed_v<T>)
        return T(
            ReadSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), KindName<T>()));
    else
        return T(ReadUnsigned(value, std::numeric_limits<T>::max(), KindName<T>()));
}

template <std::ranges::input_range R>
requires SupportedValue<std::ranges::range_value_t<R>> std::string SerializationUtils::FromCollectionToString(
    const R& collection) {
    using T = std::ranges::range_value_t<R>;
    std::string out;
    size_t index = 0;
    for (const auto& element : collection) {
        std::string text = FromObjectToString<T>(T(element));
        bool isNonNullText = false;
        if constexpr (std::is_same_v<T, NullableString>)
            isNonNullText = T(element).has_value();
        else if constexpr (std::is_same_v<T, std::string>)
            isNonNullText = true;
        CheckCollectionElement(text, index, isNonNullText);
        if (index++ > 0) out += CollectionElementsSeperator;
        out += text;
    }
    return out;
}

template <SupportedValue T>
std::vector<T> SerializationUtils::FromStringToArray(std::string_view value) {
    std::vector<T> out;
    for (std::string_view piece : SplitCollection(value)) out.push_back(FromStringToObject<T>(piece));
    return out;
}

template <SupportedValue T>
std::list<T> SerializationUtils::FromStringToList(std::string_view value) {
    std::list<T> out;
    for (std::string_view piece : SplitCollection(value)) out.push_back(FromStringToObject<T>(piece));
    return out;
}

template <SupportedValue T>
bool SerializationUtils::CompareValueWithSerializedValue(const T& value, const T& serializedValue) {
    if constexpr (std::is_same_v<T, engine::Quaternion>) {
        engine::Quaternion back = FromStringToObject<T>(FromObjectToString(value));
        return engine::Quaternion::Dot(back, serializedValue) > 0.999999f;
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        engine::Color d = FromStringToObject<T>(FromObjectToString(value)) - serializedValue;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    } else if constexpr (std::is_same_v<T, engine::Vector2> || std::is_same_v<T, engine::Vector3> ||
                         std::is_same_v<T, engine::Vector4>) {
        return (FromStringToObject<T>(FromObjectToString(value)) - serializedValue).sqrMagnitude() <
               9.99999944e-11f;
    } else {
        return value == serializedValue;
    }
}

}  // namespace KelvoGames::Serialization
