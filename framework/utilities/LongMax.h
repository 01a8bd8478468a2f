#pragma once
#include <cstdint>
#include <span>

namespace KelvoGames {

class LongMax {
public:
    // The largest value; the smallest 64-bit integer for no values.
    static int64_t Max(std::span<const int64_t> numbers);
    // The largest value; -1.7976931348623157e308 for no values.
    static double Max(std::span<const double> numbers);
};

}  // namespace KelvoGames
