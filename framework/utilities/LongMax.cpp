/*
 * Scans linearly, starting from the lowest finite value of the type, which is what an empty span
 * returns.
 */
#include "framework/utilities/LongMax.h"

#include <limits>

namespace KelvoGames {

int64_t LongMax::Max(std::span<const int64_t> numbers) {
    int64_t max = std::numeric_limits<int64_t>::min();
    for (int64_t n : numbers)
        if (n > max) max = n;
    return max;
}

double LongMax::Max(std::span<const double> numbers) {
    double max = -std::numeric_limits<double>::max();
    // NaN never compares greater, so it is skipped.
    for (double n : numbers)
        if (n > max) max = n;
    return max;
}

}  // namespace KelvoGames
