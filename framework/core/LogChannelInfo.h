#pragma once
#include <string>

#include "engine/math/Color.h"
#include "framework/core/Channel.h"

namespace KelvoGames {

// One channel's entry in a LogChannelsConfiguration.
struct LogChannelInfo {
    std::string name;
    bool enabled = false;
    Channel channel = Channel::None;
    engine::Color color = engine::Color::white();

    bool operator==(const LogChannelInfo&) const = default;
};

}  // namespace KelvoGames
