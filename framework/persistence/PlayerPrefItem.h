#pragma once
#include <cstdint>
#include <string>

namespace KelvoGames::Serialization {

// One preference-store entry of a GameStateCheckpoint, its value as text.
struct PlayerPrefItem {
    enum class PrefType : int32_t { String = 0, Int = 1, Float = 2 };

    // Display label for the tools: Key, ":" and a tab, then Value. Not used at run time.
    std::string Name;
    std::string Key;
    PrefType Type = PrefType::String;
    std::string Value;

    static PlayerPrefItem Make(std::string key, PrefType type, std::string value) {
        std::string name = key + ":\t" + value;
        return {std::move(name), std::move(key), type, std::move(value)};
    }
};

}  // namespace KelvoGames::Serialization
