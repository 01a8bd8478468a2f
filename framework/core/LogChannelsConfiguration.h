#pragma once
// LogChannelsConfiguration: which logger channels are enabled and their tag colours; the data the
// Logger is initialised with.

#include <functional>
#include <string_view>
#include <vector>

#include "framework/core/LogChannelInfo.h"

namespace KelvoGames {

class LogChannelsConfiguration {
public:
    static constexpr const char* FileName = "LogChannelsConfiguration";

    const std::vector<LogChannelInfo>& ChannelInfos() const { return _channelInfos; }
    std::vector<LogChannelInfo>& ChannelInfos() { return _channelInfos; }

    // The first entry for the channel; engine::ArgumentOutOfRangeException when there is none.
    virtual LogChannelInfo GetChannelInfo(Channel channel) const;
    // Replaces the first entry for the channel; engine::ArgumentOutOfRangeException when there is none.
    virtual void SetChannelInfo(Channel channel, const LogChannelInfo& channelInfo);
    virtual void Iterate(const std::function<void(const LogChannelInfo&)>& action) const;
    virtual void Enable(bool isEnabled);
    // One enabled, white entry per channel, in ascending value order.
    virtual void Reset();
    // After editing: an entry left fully transparent gets opaque white, so its tag stays readable.
    virtual void OnValidate();
    virtual ~LogChannelsConfiguration() = default;

    // The names editing tools accept for a channel: ^[a-zA-Z_][a-zA-Z0-9_]*$.
    static bool IsValidChannelName(std::string_view name);

private:
    std::vector<LogChannelInfo> _channelInfos;
};

}  // namespace KelvoGames
