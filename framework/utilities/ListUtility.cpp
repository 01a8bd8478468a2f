/*
 * Builds the shuffle generator once, on the first call, and hands out that same instance
 * afterwards.
 */
#include "framework/utilities/ListUtility.h"

#include <chrono>

#include "engine/time/Clock.h"

namespace KelvoGames {

engine::Xorshift128& ListUtility::RandomNumberGenerator() {
    static engine::Xorshift128 generator([] {
        const auto ticks =
            static_cast<uint64_t>(engine::Clock::Current().UtcNow().time_since_epoch().count());
        // Folds the high 32 bits into the seed instead of dropping them.
        return static_cast<uint32_t>(ticks ^ (ticks >> 32));
    }());
    return generator;
}

}  // namespace KelvoGames
