#pragma once
// What the browser build's standard library (emscripten's libc++ 13) lacks of what the code uses:
// std::bit_cast, the coroutine types outside std::experimental, and to_chars / from_chars for
// floating-point numbers. cmake/Web.cmake includes
// this header before every source of that build. The conversions are built on the C library with
// the standard's meaning (to_chars with a precision is printf's %.*e, %.*f or %.*g by definition;
// without one it is the shortest text that reads back exactly), in engine::compat, where the
// native tests compare them with a complete standard library.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ENGINE_LIBCXX_COMPAT 1
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std

// The compiler finds the promise machinery in std::experimental by itself.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace engine::compat {

namespace detail {
template <class T>
T Parse(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

inline std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (text.size() > size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

inline std::string Printf(char conversion, int precision, double value) {
    const char format[] = {'%', '.', '*', conversion, '\0'};
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(size_t(size));
    return text;
}

// The fewest digits after the point, in scientific notation, that read back as `value`.
template <class T>
int ShortestScientificPrecision(T value) {
    constexpr int kMost = sizeof(T) == sizeof(float) ? 8 : 16;
    for (int precision = 0; precision < kMost; ++precision) {
        const std::string text = Printf('e', precision, double(value));
        if (Parse<T>(text.c_str(), nullptr) == value) return precision;
    }
    return kMost;
}

template <class T>
std::string NonFinite(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return std::signbit(value) ? "-inf" : "inf";
}

// The decimal exponent of `value` in scientific notation at `precision` (after rounding).
inline int ScientificExponent(double value, int precision) {
    const std::string text = Printf('e', precision, value);
    return std::atoi(text.c_str() + text.find('e') + 1);
}
}  // namespace detail

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) return detail::Copy(first, last, detail::NonFinite(value));
    if (precision < 0) precision = 6;
    const char conversion = format == std::chars_format::scientific ? 'e'
                            : format == std::chars_format::fixed    ? 'f'
                                                                    : 'g';
    return detail::Copy(first, last, detail::Printf(conversion, precision, double(value)));
}

namespace detail {
// The shortest text that reads back as `value`: in scientific or fixed notation, in the style %g
// would choose (general), or whichever of fixed and scientific is shorter, fixed on a tie (plain).
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format, bool plain) {
    if (!std::isfinite(value)) return Copy(first, last, NonFinite(value));
    const int digits = ShortestScientificPrecision(value);
    const std::string scientific = Printf('e', digits, double(value));
    if (!plain && format == std::chars_format::scientific) return Copy(first, last, scientific);
    // The same digits written out in full: as many after the point as the exponent leaves.
    const int exponent = ScientificExponent(double(value), digits);
    const std::string fixed = Printf('f', std::max(0, digits - exponent), double(value));
    // General picks the style as %g does at its default precision, 6.
    if (!plain && format == std::chars_format::general)
        return Copy(first, last, exponent < -4 || exponent >= 6 ? scientific : fixed);
    if (!plain) return Copy(first, last, fixed);
    return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}
}  // namespace detail

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format) {
    return detail::Shortest(first, last, value, format, false);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    return detail::Shortest(first, last, value, std::chars_format::general, true);
}

// from_chars for the general format: an optional minus, then digits with an optional point and
// exponent, or inf / infinity / nan. No blanks, no plus sign, no hexadecimal (strtod takes all
// three). Out of range (overflow, or underflow to zero) leaves `value` as it was.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last) return {first, std::errc::invalid_argument};
    const char c = *p;
    const bool digit = (c >= '0' && c <= '9') || c == '.';
    if (!digit && c != 'i' && c != 'I' && c != 'n' && c != 'N') return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    if (c == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
        // "0x1p3" is the number 0 followed by other text.
        value = *first == '-' ? -T(0) : T(0);
        return {p + 1, std::errc()};
    }
    char* end = nullptr;
    errno = 0;
    const T parsed = detail::Parse<T>(text.c_str(), &end);
    const size_t used = size_t(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {first + used, std::errc::result_out_of_range};
    value = parsed;
    return {first + used, std::errc()};
}

}  // namespace engine::compat

#ifdef ENGINE_LIBCXX_COMPAT
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return engine::compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return engine::compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return engine::compat::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return engine::compat::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return engine::compat::ToChars(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return engine::compat::ToChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return engine::compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return engine::compat::FromChars(first, last, value);
}
}  // namespace std
#endif
