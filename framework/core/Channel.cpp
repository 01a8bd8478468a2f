/*
 * Builds the text by walking the name table once and collecting the bits that found a name.
 */
#include "framework/core/Channel.h"

namespace KelvoGames {

std::string ToString(Channel channel) {
    const uint32_t bits = uint32_t(channel);
    std::string text;
    uint32_t named = 0;
    for (const auto& [member, name] : kChannelMembers) {
        if ((bits & uint32_t(member)) == 0) continue;
        named |= uint32_t(member);
        if (!text.empty()) text += ", ";
        text += name;
    }
    // 65538 is Info plus an unnamed bit: only 2 was collected, so the result is "65538", not
    // "Info". Zero matches no member and gives "0".
    if (named != bits || bits == 0) return std::to_string(bits);
    return text;
}

}  // namespace KelvoGames
