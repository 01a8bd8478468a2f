#pragma once
// Channel: the subject areas of the framework logger, as a 32-bit flag set. `None` is a bit of its
// own (1), not zero. The text form of a value is its member name; a combined value lists its
// names in ascending order joined by ", ", and a value with bits that have no name is written as
// its decimal number.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace KelvoGames {

enum class Channel : uint32_t {
    None = 1,
    Info = 2,
    Warning = 4,
    Assert = 8,
    Enemy = 16,
    Analytics = 32,
    Player = 64,
    AI = 128,
    UI = 256,
    Level = 512,
    Ftue = 1024,
    Upgrades = 2048,
    Audio = 4096,
    Performance = 8192,
    Network = 16384,
    Input = 32768,
};

// Every member with its name, in ascending value order.
inline constexpr std::array<std::pair<Channel, const char*>, 16> kChannelMembers = {{
    {Channel::None, "None"},
    {Channel::Info, "Info"},
    {Channel::Warning, "Warning"},
    {Channel::Assert, "Assert"},
    {Channel::Enemy, "Enemy"},
    {Channel::Analytics, "Analytics"},
    {Channel::Player, "Player"},
    {Channel::AI, "AI"},
    {Channel::UI, "UI"},
    {Channel::Level, "Level"},
    {Channel::Ftue, "Ftue"},
    {Channel::Upgrades, "Upgrades"},
    {Channel::Audio, "Audio"},
    {Channel::Performance, "Performance"},
    {Channel::Network, "Network"},
    {Channel::Input, "Input"},
}};

constexpr Channel operator|(Channel a, Channel b) {
    return Channel(uint32_t(a) | uint32_t(b));
}
constexpr Channel operator&(Channel a, Channel b) {
    return Channel(uint32_t(a) & uint32_t(b));
}
constexpr Channel operator^(Channel a, Channel b) {
    return Channel(uint32_t(a) ^ uint32_t(b));
}
constexpr Channel operator~(Channel a) {
    return Channel(~uint32_t(a));
}
constexpr Channel& operator|=(Channel& a, Channel b) {
    return a = a | b;
}
constexpr Channel& operator&=(Channel& a, Channel b) {
    return a = a & b;
}
constexpr Channel& operator^=(Channel& a, Channel b) {
    return a = a ^ b;
}

std::string ToString(Channel channel);

}  // namespace KelvoGames
