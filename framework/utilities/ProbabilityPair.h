#pragma once
#include <functional>
#include <string>

namespace KelvoGames::Probability {

// A value with its relative weight. Two pairs are equal when their values and weights are; the
// name is only a label for the tools.
template <class T>
class ProbabilityPair {
public:
    ProbabilityPair() = default;
    ProbabilityPair(std::string name, T value, float probability)
        : name(std::move(name)), _value(std::move(value)), _probability(probability) {}

    const std::string& Name() const { return name; }
    const T& Value() const { return _value; }
    float Probability() const { return _probability; }
    void SetProbability(float probability) { _probability = probability; }

    bool operator==(const ProbabilityPair& other) const {
        return _value == other._value && _probability == other._probability;
    }

    size_t GetHashCode() const requires requires(const T& v) { std::hash<T>{}(v); }
    { return std::hash<T>{}(_value)*31u ^ std::hash<float>{}(_probability); }

private:
    std::string name;
    T _value{};
    float _probability = 0;
};

}  // namespace KelvoGames::Probability
