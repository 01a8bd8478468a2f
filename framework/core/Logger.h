#pragma once
// Logger: the framework's channelled log. A message on a channel that is not in the mask is
// dropped; the rest go to the platform log (Info as information, Warning as warning, Error and
// FatalError as error) with a coloured channel tag, and to the OnLog subscribers.
//
// Init(configuration) builds the mask and the tag colours from the enabled entries. Before it,
// every channel passes and, no colour being known, each message also reports the missing colour.
// The shipped game never calls Init and logs nothing through here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "framework/core/Channel.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/LogChannelsConfiguration.h"
#include "framework/core/Priority.h"

namespace engine {
class Object;
}

namespace KelvoGames {

class Logger {
public:
    static constexpr Channel kAllChannels = Channel(0xFFFFFFFFu);

    // The single logger object, made on first use with every channel on.
    static Logger& Instance();

    static void Init(std::shared_ptr<LogChannelsConfiguration> logChannelsConfigurationParam);
    // Mask = None plus every enabled entry's channel; the colour of each enabled entry recorded.
    // Without a configuration only None stays on, with a warning.
    // Two enabled entries for one channel throw engine::DuplicateKeyException at the second, and
    // what was gathered before it stays.
    static void Refresh();
    static void ResetChannels();
    static void AddChannel(Channel channelToAdd);
    static void RemoveChannel(Channel channelToRemove);
    static void ToggleChannel(Channel channelToToggle);
    static void SetChannels(Channel channelsToSet);
    // True when every bit of the argument is active.
    static bool IsChannelActive(Channel channelToCheck);

    static void Log(Channel logChannel, std::string_view message, const engine::Object* context = nullptr);
    static void Log(Channel logChannel, Priority priority, std::string_view message,
                    const engine::Object* context = nullptr);
    // `message` is a composite format ("{0}", "{1}") filled with the arguments before tagging.
    template <class Arg, class... Args>
    static void Log(Channel logChannel, std::string_view message, const engine::Object* context,
                    const Arg& arg, const Args&... args) {
        Send(logChannel, Priority::Info, CompositeFormat::FormatArgs(message, arg, args...), context);
    }
    template <class Arg, class... Args>
    static void Log(Channel logChannel, Priority priority, std::string_view message,
                    const engine::Object* context, const Arg& arg, const Args&... args) {
        Send(logChannel, priority, CompositeFormat::FormatArgs(message, arg, args...), context);
    }
    // On false: "Assert Failed: <message>" on channel Assert with priority FatalError.
    static void Assert(bool condition, std::string_view message, const engine::Object* context = nullptr);

    // (channel, priority, final text) of every message that passes the mask.
    static engine::Event<Channel, Priority, const std::string&>& OnLog();

    static const std::shared_ptr<LogChannelsConfiguration>& logChannelsConfiguration();
    static const std::map<Channel, std::string>& channelToColour();
    // "#RRGGBBAA": each component times 255, rounded half to even, clamped to 0..255.
    static std::string ColourText(engine::Color color);
    // Back to the state before any Init: no configuration, no colours, every channel on.
    static void Clear();

    Channel m_Channels = kAllChannels;

private:
    Logger() = default;
    static void Send(Channel channel, Priority priority, const std::string& message,
                     const engine::Object* context);
};

}  // namespace KelvoGames
