/*
 * Holds a number as a 128-bit integer mantissa and a count of decimals, and turns it to and from
 * text without going through binary floating point. Parsing collects the digits as text, decides
 * how many decimals fit, and only then builds the mantissa; writing hands the mantissa's digits to
 * InvariantNumberFormat, which places the point and rounds.
 */
#include "framework/persistence/Decimal.h"

#include <algorithm>

#include "framework/persistence/InvariantNumberFormat.h"

namespace KelvoGames::Serialization {

namespace {

// Exact for n up to 38, the largest power of ten that fits in Int128.
Int128 PowerOfTen(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

Int128 Abs(Int128 v) {
    return v < 0 ? -v : v;
}

std::string Digits(Int128 magnitude) {
    if (magnitude == 0) return "0";
    std::string out;
    for (; magnitude > 0; magnitude /= 10) out.insert(out.begin(), char('0' + int(magnitude % 10)));
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<Decimal> Decimal::FromParts(Int128 mantissa, int scale) {
    if (scale < 0 || scale > kMaxScale || Abs(mantissa) >= PowerOfTen(kMaxDigits)) return std::nullopt;
    return Decimal(mantissa, scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = InvariantNumberFormat::Trim(text);
    bool negative = false, signSeen = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        signSeen = true;
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = text.back() == '-';
        signSeen = true;
        text.remove_suffix(1);
    }
    // A blank may sit between a sign and the digits only on the outside, as the text was trimmed.
    if (signSeen && (text.empty() || IsBlank(text.front()) || IsBlank(text.back()))) return std::nullopt;

    std::string integer, fraction;
    size_t i = 0;
    // A comma needs a digit before it but its position is not checked otherwise: "1,2,3" reads as
    // 123, while ",5" is refused.
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && !integer.empty()));
         ++i)
        if (text[i] != ',') integer += text[i];
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) fraction += text[i];
    if (i != text.size() || integer.size() + fraction.size() == 0) return std::nullopt;

    // Leading zeros must not use up the 38 digits. For all zeros the search gives npos, which min
    // turns into the full length, so "000" becomes empty.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    // The integer part takes its digits first: with 20 integer digits at most 18 decimals are
    // kept, and with 39 the result is -1, which is refused.
    int keep = std::min<int>({int(fraction.size()), kMaxScale, kMaxDigits - int(integer.size())});
    if (keep < 0) return std::nullopt;
    // The first dropped digit decides alone; as the sign is applied last, rounding up the
    // magnitude means away from zero.
    bool roundUp = keep < int(fraction.size()) && fraction[size_t(keep)] >= '5';
    fraction.resize(size_t(keep));

    Int128 mantissa = 0;
    for (char c : integer + fraction) mantissa = mantissa * 10 + (c - '0');
    if (roundUp) ++mantissa;
    // The carry can add a digit: 38 nines followed by ".5" round to 10^38, one digit too many.
    if (mantissa >= PowerOfTen(kMaxDigits)) return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, keep);
}

std::string Decimal::ToFixedString(int decimals) const {
    return InvariantNumberFormat::FixedFromDigits(_mantissa < 0, Digits(Abs(_mantissa)), -_scale, decimals);
}

double Decimal::ToDouble() const {
    // Through the exact text, so the result is the double nearest to the decimal.
    return *InvariantNumberFormat::ParseDouble(ToFixedString(_scale));
}

// Bringing both mantissas to one scale could overflow, hence the split. Division truncates toward
// zero, so both parts keep the sign and negatives order correctly: -1.5 gives (-1, -5×10^27),
// below -1.2 with (-1, -2×10^27).
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Integer part, then the fraction widened to 28 digits: both fit in 128 bits for any scale.
    auto split = [](const Decimal& d) {
        Int128 unit = PowerOfTen(d.scale());
        return std::pair{d.mantissa() / unit,
                         (d.mantissa() % unit) * PowerOfTen(Decimal::kMaxScale - d.scale())};
    };
    auto [ai, af] = split(a);
    auto [bi, bf] = split(b);
    if (ai != bi) return ai < bi ? std::strong_ordering::less : std::strong_ordering::greater;
    if (af != bf) return af < bf ? std::strong_ordering::less : std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace KelvoGames::Serialization
