#pragma once
#include <string_view>

namespace KelvoGames::Serialization {

struct PlayerPrefsUtils {
    // One-time migration of a number kept as an integer entry to a text entry: when `oldKey` holds
    // an integer other than -1, it is removed and `newKey` gets the number as text ("42"). A
    // stored -1 can't be told from a missing entry and stays where it is.
    static void ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey);
};

}  // namespace KelvoGames::Serialization
