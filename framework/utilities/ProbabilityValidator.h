#pragma once

namespace KelvoGames::Probability {

struct ProbabilityValidator {
    // A weight that can be picked or ignored (zero). Negative weights are still accepted in
    // weight lists: they serve as adjustments that are added to another list.
    static constexpr bool IsValidProbability(float probability) { return probability >= 0; }
};

}  // namespace KelvoGames::Probability
