/*
 * Converts field values to text and back. Callers that know a type only at run time go through a
 * table of function pairs, whose entries call the typed templates; those pick the Write and Read
 * functions here, so both routes share one format. Engine values become bracketed lists of floats,
 * and number parsing is left to InvariantNumberFormat and Decimal. Collections are checked element
 * by element when written and cut at "#" when read.
 */
#include "framework/persistence/SerializationUtils.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/persistence/InvariantNumberFormat.h"

namespace KelvoGames::Serialization {

using engine::ArgumentException;
using engine::ArgumentOutOfRangeException;
using engine::FormatException;
using engine::OverflowException;

namespace {

// Not `"'" + std::string(text) + "'"`: GCC 12 warns falsely (-Wstringop-overflow) on literal + string.
std::string Quoted(std::string_view text) {
    return fmt::format("'{}'", text);
}

// N comes from the array itself, so the count can't disagree with the values. With an empty
// prefix, {1, 2.5} gives "(1.0000000, 2.5000000)".
template <size_t N>
std::string JoinFloats(const char* prefix, const float (&values)[N]) {
    std::string out = prefix;
    out += '(';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        out += InvariantNumberFormat::FloatToFixed7(values[i]);
    }
    return out + ')';
}

// The parts of "(a, b, ...)" after cutting `head` characters in front and one behind.
std::vector<std::string_view> CutAndSplit(std::string_view value, size_t head, size_t count,
                                          const char* kind) {
    // Room for the head and the closing character; without this check the length subtracted below
    // could wrap round.
    if (value.size() < head + 1)
        throw ArgumentOutOfRangeException("Can't read " + std::string(kind) +
                                          " from value: " + Quoted(value) + ": too short");
    // The cut characters are not compared with anything. "RGBA(1, 0, 0, 1)" with head 5 leaves "1,
    // 0, 0, 1", and the blank after each comma stays on its part.
    std::string_view inner = value.substr(head, value.size() - head - 1);
    // The parts are views into the caller's text and are valid only as long as it is.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t comma = inner.find(',', start);
        parts.push_back(
            inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Only too few parts are an error; extra ones are returned too, and the readers below ignore
    // them.
    if (parts.size() < count)
        throw ArgumentOutOfRangeException("Can't read " + std::string(kind) + " from value: " +
                                          Quoted(value) + ": expected " + std::to_string(count) + " parts");
    return parts;
}

// Type-erased write and read for one kind. Plain function pointers are enough because the lambdas
// that fill them capture nothing.
struct AnyCodec {
    std::string (*write)(const std::any&);
    std::any (*read)(std::string_view);
};

template <class T>
AnyCodec CodecOf() {
    return {[](const std::any& v) {
                // The cast can't fail for entries found through value.type(), and the reference
                // form avoids copying the value.
                return SerializationUtils::FromObjectToString<T>(std::any_cast<const T&>(v));
            },
            [](std::string_view text) { return std::any(SerializationUtils::FromStringToObject<T>(text)); }};
}

// Built on the first call and constant afterwards; the language makes that first initialisation
// thread-safe.
const std::unordered_map<std::type_index, AnyCodec>& Codecs() {
    static const std::unordered_map<std::type_index, AnyCodec> codecs = [] {
        std::unordered_map<std::type_index, AnyCodec> m;
        auto add = [&m]<class... Ts>() { (m.emplace(typeid(Ts), CodecOf<Ts>()), ...); };
        // Keep this list in step with the SupportedValue concept: a kind added only there works in
        // typed calls but is refused through std::any. Lookup is by exact type, so where int64_t
        // is long, a long long satisfies the concept yet isn't found here.
        add.template
        operator()<std::string, NullableString, bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t,
                   uint32_t, int64_t, uint64_t, Decimal, double, float, engine::Vector2, engine::Vector3,
                   engine::Vector4, engine::Quaternion, engine::Color>();
        return m;
    }();
    return codecs;
}

}  // namespace

void SerializationUtils::ThrowNotSupported(const char* mangledTypeName) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name goes into the message.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangledTypeName;
    throw engine::NotSupportedException("Type '" + name + "' is not supported.");
}

std::string SerializationUtils::FromObjectToString(const std::any& value) {
    // An empty std::any has no stored type to look up, so it must be handled before the table.
    if (!value.has_value()) return std::string(NullValue);
    auto it = Codecs().find(value.type());
    if (it == Codecs().end()) ThrowNotSupported(value.type().name());
    return it->second.write(value);
}

// The result holds exactly the requested type. For NullableString, "Nil" therefore gives a
// std::any holding an empty optional, not an empty std::any.
std::any SerializationUtils::FromStringToObject(std::type_index type, std::string_view value) {
    auto it = Codecs().find(type);
    if (it == Codecs().end()) ThrowNotSupported(type.name());
    return it->second.read(value);
}

bool SerializationUtils::IsTypeSupported(std::type_index type) {
    return Codecs().contains(type);
}

// ---- writing ----

std::string SerializationUtils::WriteText(const NullableString& value) {
    return value ? *value : std::string(NullValue);
}
std::string SerializationUtils::WriteBool(bool value) {
    return value ? "True" : "False";
}
std::string SerializationUtils::WriteSigned(int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars can't run out of
    // room and its error code needs no check.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
std::string SerializationUtils::WriteUnsigned(uint64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
std::string SerializationUtils::WriteChar(char16_t value) {
    uint32_t c = value;
    // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF)
        throw ArgumentException("A lone UTF-16 surrogate (" + std::to_string(c) +
                                ") can't be stored as text");
    // One UTF-16 unit needs at most three bytes. For example 0xE9 becomes C3 A9, and 0x20AC
    // becomes E2 82 AC.
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}
std::string SerializationUtils::WriteFloat(float value) {
    return InvariantNumberFormat::FloatToFixed7(value);
}
std::string SerializationUtils::WriteDouble(double value) {
    return InvariantNumberFormat::DoubleToFixed7(value);
}
std::string SerializationUtils::WriteDecimal(const Decimal& value) {
    return value.ToFixedString(7);
}

std::string SerializationUtils::FromVector2ToString(engine::Vector2 v) {
    const float parts[] = {v.x, v.y};
    return JoinFloats("", parts);
}
std::string SerializationUtils::FromVector3ToString(engine::Vector3 v) {
    const float parts[] = {v.x, v.y, v.z};
    return JoinFloats("", parts);
}
std::string SerializationUtils::FromVector4ToString(engine::Vector4 v) {
    const float parts[] = {v.x, v.y, v.z, v.w};
    return JoinFloats("", parts);
}
std::string SerializationUtils::FromQuaternionToString(engine::Quaternion q) {
    const float parts[] = {q.x, q.y, q.z, q.w};
    return JoinFloats("", parts);
}
std::string SerializationUtils::FromColorToString(engine::Color c) {
    const float parts[] = {c.r, c.g, c.b, c.a};
    // The prefix and the bracket make up the five characters that FromStringToColor cuts off.
    return JoinFloats("RGBA", parts);
}

// ---- reading ----

NullableString SerializationUtils::ReadText(std::string_view value) {
    // Only the exact text counts as no text; "nil" and the empty string are returned as they are.
    if (value == NullValue) return std::nullopt;
    return std::string(value);
}

bool SerializationUtils::ReadBool(std::string_view value) {
    std::string_view t = InvariantNumberFormat::Trim(value);
    // Setting bit 0x20 turns "T" (0x54) into "t" (0x74), so either case matches. The word passed
    // in must be lower case.
    auto is = [t](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (size_t i = 0; i < t.size(); ++i)
            if ((t[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    throw FormatException("Can't parse bool from value: " + Quoted(value));
}

int64_t SerializationUtils::ReadSigned(std::string_view value, int64_t min, int64_t max, const char* kind) {
    bool negative = false;
    uint64_t magnitude = 0;
    auto result = InvariantNumberFormat::ParseInteger(value, negative, magnitude);
    if (result == InvariantNumberFormat::IntegerResult::Format)
        throw FormatException("Can't parse " + std::string(kind) + " from value: " + Quoted(value));
    // The lower bound is built without negating min, which would overflow for the smallest
    // int64_t. For min -128 it is 127 + 1 = 128, so -128 passes and -129 doesn't.
    bool inRange = result == InvariantNumberFormat::IntegerResult::Ok &&
                   (negative ? magnitude <= uint64_t(-(min + 1)) + 1 : magnitude <= uint64_t(max));
    if (!inRange) throw OverflowException("Value " + Quoted(value) + " is out of range for " + kind);
    // Subtracting in unsigned arithmetic wraps to the right bit pattern, even for a magnitude of
    // 2^63, which has no positive int64_t.
    return negative ? int64_t(0 - magnitude) : int64_t(magnitude);
}

uint64_t SerializationUtils::ReadUnsigned(std::string_view value, uint64_t max, const char* kind) {
    bool negative = false;
    uint64_t magnitude = 0;
    auto result = InvariantNumberFormat::ParseInteger(value, negative, magnitude);
    if (result == InvariantNumberFormat::IntegerResult::Format)
        throw FormatException("Can't parse " + std::string(kind) + " from value: " + Quoted(value));
    // A minus sign is accepted only on zero; "-1" is reported as out of range, not as malformed.
    bool inRange = result == InvariantNumberFormat::IntegerResult::Ok && magnitude <= max &&
                   (!negative || magnitude == 0);
    if (!inRange) throw OverflowException("Value " + Quoted(value) + " is out of range for " + kind);
    return magnitude;
}

char16_t SerializationUtils::ReadChar(std::string_view value) {
    auto fail = [&] {
        return FormatException("Can't parse char from value: " + Quoted(value) + ": expected one character");
    };
    // A zero character is stored as one zero byte, so empty text never stands for it.
    if (value.empty()) throw fail();
    auto byte = [&](size_t i) { return uint32_t(uint8_t(value[i])); };
    uint32_t c = byte(0);
    // The lead byte gives the length. Continuation bytes and four-byte leads get 0 and are
    // refused, since characters above 0xFFFF don't fit one unit. Nothing is trimmed, because a
    // blank is itself a character.
    size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || value.size() != length) throw fail();
    if (length > 1) {
        c &= length == 2 ? 0x1F : 0x0F;
        for (size_t i = 1; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) throw fail();
            // Each further byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233.
            c = (c << 6) | (byte(i) & 0x3F);
        }
        // A longer form than needed, such as C0 80 for zero, is refused, as are surrogates, which
        // WriteChar never produces.
        bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF)) throw fail();
    }
    return char16_t(c);
}

float SerializationUtils::ReadFloat(std::string_view value) {
    if (auto f = InvariantNumberFormat::ParseFloat(value)) return *f;
    engine::Log::Error("Can't parse float from value: " + Quoted(value));
    // The caller can't tell this zero from a stored one; in a vector, only the unreadable part
    // becomes zero.
    return 0;
}

double SerializationUtils::ReadDouble(std::string_view value) {
    if (auto d = InvariantNumberFormat::ParseDouble(value)) return *d;
    engine::Log::Error("Can't parse double from value: " + Quoted(value));
    return 0;
}

Decimal SerializationUtils::ReadDecimal(std::string_view value) {
    if (auto d = Decimal::Parse(value)) return *d;
    engine::Log::Error("Can't parse decimal from value: " + Quoted(value));
    return Decimal();
}

engine::Vector2 SerializationUtils::FromStringToVector2(std::string_view value) {
    auto p = CutAndSplit(value, 1, 2, "Vector2");
    return {ReadFloat(p[0]), ReadFloat(p[1])};
}
engine::Vector3 SerializationUtils::FromStringToVector3(std::string_view value) {
    auto p = CutAndSplit(value, 1, 3, "Vector3");
    return {ReadFloat(p[0]), ReadFloat(p[1]), ReadFloat(p[2])};
}
engine::Vector4 SerializationUtils::FromStringToVector4(std::string_view value) {
    auto p = CutAndSplit(value, 1, 4, "Vector4");
    return {ReadFloat(p[0]), ReadFloat(p[1]), ReadFloat(p[2]), ReadFloat(p[3])};
}
engine::Quaternion SerializationUtils::FromStringToQuaternion(std::string_view value) {
    // Read in the order they were written, x, y, z, w, with no normalising here.
    auto p = CutAndSplit(value, 1, 4, "Quaternion");
    return {ReadFloat(p[0]), ReadFloat(p[1]), ReadFloat(p[2]), ReadFloat(p[3])};
}
engine::Color SerializationUtils::FromStringToColor(std::string_view value) {
    auto p = CutAndSplit(value, 5, 4, "Color");
    return {ReadFloat(p[0]), ReadFloat(p[1]), ReadFloat(p[2]), ReadFloat(p[3])};
}

// ---- collections ----

void SerializationUtils::CheckCollectionElement(std::string_view text, size_t index, bool isNonNullText) {
    // Empty elements are refused because SplitCollection skips them: "a", "" and "b" would be
    // stored as "a##b" and come back as two elements. The flag lets a missing text be stored as
    // "Nil" while refusing a real text that reads the same.
    std::string problem;
    if (text.empty())
        problem = "it is empty";
    else if (text.find(CollectionElementsSeperator) != std::string_view::npos)
        problem = "it contains \"#\"";
    else if (isNonNullText && text == NullValue)
        problem = "the text \"Nil\" reads back as no text";
    if (!problem.empty())
        throw ArgumentException("Collection element " + std::to_string(index) + " " + Quoted(text) +
                                " can't be stored: " + problem);
}

std::vector<std::string_view> SerializationUtils::SplitCollection(std::string_view value) {
    std::vector<std::string_view> pieces;
    // The last piece moves start to one past the size, which ends the loop. Empty input makes one
    // pass and yields no pieces, so an empty collection reads back as empty.
    for (size_t start = 0; start <= value.size();) {
        size_t hash = value.find(CollectionElementsSeperator, start);
        size_t end = hash == std::string_view::npos ? value.size() : hash;
        if (end > start) pieces.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace KelvoGames::Serialization
