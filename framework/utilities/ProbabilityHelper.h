#pragma once
// ProbabilityHelper<T>: picks a value at random from values with relative weights (they need not
// add up to 1). With weights w1..wn and a draw r in [0, sum], the pick is the first value whose
// running total exceeds r, found by subtracting weights in order: weight-0 values are never
// picked, a draw on a boundary goes to the later value, and a draw equal to the sum (or an empty
// or all-zero list) gives T's default value. A negative (or NaN) weight is kept as given, since it
// serves as an adjustment when lists are added, but counts as 0 when picking; setting one warns.
//
// Lists are walked by index with the length fixed when the walk starts.

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/utilities/ProbabilityPair.h"
#include "framework/utilities/ProbabilityValidator.h"

namespace KelvoGames::Probability {

template <class T>
class ProbabilityHelper {
public:
    const std::vector<ProbabilityPair<T>>& Pairs() const { return _probabilityPairs; }

    // Sum of the weights that can be picked.
    float Sum() const {
        float sum = 0;
        for (size_t i = 0, count = _probabilityPairs.size(); i < count; ++i)
            sum += PickWeight(_probabilityPairs[i].Probability());
        return sum;
    }

    // A weighted pick with the engine's random source.
    T GetRandomValue() const { return GetValueByProbability(engine::Random::Range(0.0f, Sum())); }

    T GetValueByProbability(float probability) const {
        for (size_t i = 0, count = _probabilityPairs.size(); i < count; ++i) {
            float weight = PickWeight(_probabilityPairs[i].Probability());
            if (probability < weight) return _probabilityPairs[i].Value();
            probability -= weight;
        }
        return T{};
    }

    void AddProbability(T value, float probability) {
        Validate(probability);
        _probabilityPairs.emplace_back(std::string(), std::move(value), probability);
    }
    void AddProbability(ProbabilityPair<T> pair) {
        Validate(pair.Probability());
        _probabilityPairs.push_back(std::move(pair));
    }

    // Sets the weight of the first pair with that value; a value without a pair is reported and
    // nothing changes.
    void SetProbability(const T& value, float probability) {
        Validate(probability);
        if (ProbabilityPair<T>* pair = Find(value))
            pair->SetProbability(probability);
        else
            engine::Log::Warning(
                "PROBABILITY: SetProbability for a value that has no weight; nothing changed");
    }
    void SetProbability(const ProbabilityPair<T>& pair) { SetProbability(pair.Value(), pair.Probability()); }

    bool HasProbabilityForValue(const T& value) const { return Find(value) != nullptr; }
    // The weight of the first pair with that value, 0 when none has it (it is never picked).
    float GetProbability(const T& value) const {
        const ProbabilityPair<T>* pair = Find(value);
        return pair ? pair->Probability() : 0.0f;
    }
    bool HasAnyProbability() const {
        for (size_t i = 0, count = _probabilityPairs.size(); i < count; ++i)
            if (PickWeight(_probabilityPairs[i].Probability()) > 0) return true;
        return false;
    }

    void Iterate(const std::function<void(const ProbabilityPair<T>&, int)>& action) const {
        for (size_t i = 0, count = _probabilityPairs.size(); i < count; ++i)
            action(_probabilityPairs[i], int(i));
    }

    // Weights blended pair by pair (by position): a + (b - a) * clamp01(t), values from `a`.
    static ProbabilityHelper Lerp(const ProbabilityHelper& a, const ProbabilityHelper& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return Combine(a, b, "Lerp", [t](float x, float y) { return x + (y - x) * t; });
    }
    // Weights added pair by pair (by position); a sum that is not positive becomes 0.
    friend ProbabilityHelper operator+(const ProbabilityHelper& a, const ProbabilityHelper& b) {
        return Combine(a, b, "Adding", [](float x, float y) { return x + y > 0 ? x + y : 0.0f; });
    }

private:
    template <class F>
    static ProbabilityHelper Combine(const ProbabilityHelper& a, const ProbabilityHelper& b, const char* what,
                                     F weight) {
        if (b._probabilityPairs.size() < a._probabilityPairs.size())
            throw engine::ArgumentException(std::string(what) +
                                            " weight lists needs the second list to have at least " +
                                            std::to_string(a._probabilityPairs.size()) + " pairs, it has " +
                                            std::to_string(b._probabilityPairs.size()));
        // Negative weights here come from the two lists, which warned when they were set.
        ProbabilityHelper out;
        for (size_t i = 0, count = a._probabilityPairs.size(); i < count; ++i)
            out._probabilityPairs.emplace_back(
                std::string(), a._probabilityPairs[i].Value(),
                weight(a._probabilityPairs[i].Probability(), b._probabilityPairs[i].Probability()));
        return out;
    }
    static float PickWeight(float probability) {
        return ProbabilityValidator::IsValidProbability(probability) ? probability : 0.0f;
    }
    static void Validate(float probability) {
        if (!ProbabilityValidator::IsValidProbability(probability))
            engine::Log::Warning("PROBABILITY: weight " + fmt::format("{}", probability) +
                                 " is not a valid weight (at least 0); it counts as 0 when picking");
    }
    ProbabilityPair<T>* Find(const T& value) {
        for (auto& pair : _probabilityPairs)
            if (pair.Value() == value) return &pair;
        return nullptr;
    }
    const ProbabilityPair<T>* Find(const T& value) const {
        for (const auto& pair : _probabilityPairs)
            if (pair.Value() == value) return &pair;
        return nullptr;
    }

    std::vector<ProbabilityPair<T>> _probabilityPairs;
};

}  // namespace KelvoGames::Probability
