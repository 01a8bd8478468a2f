/*
 * Keeps the per-channel log settings as a flat list and looks entries up by a linear search on the
 * channel value. Reset builds the list from the known channels; the lookups, bulk switch and
 * repair then work on whatever entries it holds.
 */
#include "framework/core/LogChannelsConfiguration.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "framework/utilities/ListUtility.h"

namespace KelvoGames {
namespace {
std::string NoEntry(Channel channel) {
    return "LOGGER: the log channels configuration has no entry for channel " + ToString(channel);
}
}  // namespace

// Returns a copy, so changing the result has no effect until it is handed to SetChannelInfo.
LogChannelInfo LogChannelsConfiguration::GetChannelInfo(Channel channel) const {
    auto it = std::find_if(_channelInfos.begin(), _channelInfos.end(),
                           [channel](const LogChannelInfo& info) { return info.channel == channel; });
    if (it == _channelInfos.end()) throw engine::ArgumentOutOfRangeException(NoEntry(channel));
    return *it;
}

// The whole entry is overwritten, its channel included: passing an info with another channel value
// makes the entry answer to that channel instead.
void LogChannelsConfiguration::SetChannelInfo(Channel channel, const LogChannelInfo& channelInfo) {
    auto it = std::find_if(_channelInfos.begin(), _channelInfos.end(),
                           [channel](const LogChannelInfo& info) { return info.channel == channel; });
    if (it == _channelInfos.end()) throw engine::ArgumentOutOfRangeException(NoEntry(channel));
    *it = channelInfo;
}

void LogChannelsConfiguration::Iterate(const std::function<void(const LogChannelInfo&)>& action) const {
    ListUtility::Iterate(_channelInfos, action);
}

void LogChannelsConfiguration::Enable(bool isEnabled) {
    for (LogChannelInfo& info : _channelInfos) info.enabled = isEnabled;
}

void LogChannelsConfiguration::Reset() {
    _channelInfos.clear();
    for (const auto& [channel, name] : kChannelMembers)
        _channelInfos.push_back({name, true, channel, engine::Color::white()});
}

void LogChannelsConfiguration::OnValidate() {
    for (LogChannelInfo& info : _channelInfos)
        if (info.color.a == 0) info.color = engine::Color::white();
}

bool LogChannelsConfiguration::IsValidChannelName(std::string_view name) {
    // Explicit ASCII ranges keep the result independent of the locale. "_a1" passes and "1a" fails
    // on its first character.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name.front())) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace KelvoGames
