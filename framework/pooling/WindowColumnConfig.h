#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace KelvoGames::PinObjects {

// One column of the pinned-objects window.
struct WindowColumnConfig {
    std::string name;
    int uniqueId = 0;

    WindowColumnConfig() : _identity(NextIdentity()) {}
    WindowColumnConfig(std::string name_, int uniqueId_)
        : name(std::move(name_)), uniqueId(uniqueId_), _identity(NextIdentity()) {}

    // Identity plus the name's hash, or 0 without a name: stable only within one run.
    int GetHashCode() const {
        return name.empty() ? 0 : int(uint32_t(_identity) + uint32_t(std::hash<std::string>{}(name)));
    }

private:
    static int NextIdentity() {
        static int next = 0;
        return ++next;
    }
    int _identity;
};

}  // namespace KelvoGames::PinObjects
