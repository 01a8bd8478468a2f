#include "framework/persistence/PlayerPrefsUtils.h"

#include <charconv>

#include "engine/prefs/Prefs.h"

namespace KelvoGames::Serialization {

void PlayerPrefsUtils::ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey) {
    int value = engine::Prefs::GetInt(oldKey, -1);
    if (value == -1) return;
    engine::Prefs::DeleteKey(oldKey);
    // General format with 17 significant digits; every 32-bit integer comes out as its plain digits.
    char buffer[32];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, 17).ptr;
    engine::Prefs::SetString(newKey, std::string_view(buffer, size_t(end - buffer)));
}

}  // namespace KelvoGames::Serialization
