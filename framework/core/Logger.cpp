/*
 * Filters messages by a channel bit mask, tags them and passes them to the platform log and then
 * to subscribers. The mask lives in the Logger instance, while the configuration, tag colours and
 * event live in a file-local state object. Refresh derives mask and colours from the
 * configuration, and Send, the common end of Log and Assert, reads both.
 */
#include "framework/core/Logger.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"

namespace KelvoGames {
namespace {
struct LoggerState {
    std::shared_ptr<LogChannelsConfiguration> configuration;
    std::map<Channel, std::string> colours;
    engine::Event<Channel, Priority, const std::string&> onLog;
};

// Built on first use, so logging from another file's static initialiser finds it constructed.
LoggerState& State() {
    static LoggerState state;
    return state;
}

// Rounds by hand, independent of the floating-point rounding mode. 0.5 scales to 127.5; the floor
// 127 is odd, so the tie goes up to 128.
int ColourByte(float component) {
    const float scaled = component * 255.0f;
    if (!(scaled > 0)) return 0;  // also NaN
    if (scaled >= 255) return 255;
    float whole = std::floor(scaled);
    const float rest = scaled - whole;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0)) whole += 1;
    return int(whole);
}
}  // namespace

Logger& Logger::Instance() {
    static Logger logger;
    return logger;
}

void Logger::Init(std::shared_ptr<LogChannelsConfiguration> logChannelsConfigurationParam) {
    State().configuration = std::move(logChannelsConfigurationParam);
    Refresh();
}

// Mask and colours are derived copies: editing the configuration has no effect until this runs,
// and running it discards changes made through AddChannel, RemoveChannel and the like.
void Logger::Refresh() {
    LoggerState& s = State();
    s.colours.clear();
    Instance().m_Channels = Channel::None;
    if (!s.configuration) {
        engine::Log::Warning(
            "LOGGER: no channel configuration given; every channel but None is off until Init gets one");
        return;
    }
    s.configuration->Iterate([&s](const LogChannelInfo& info) {
        if (!info.enabled) return;
        AddChannel(info.channel);
        if (!s.colours.emplace(info.channel, ColourText(info.color)).second)
            throw engine::DuplicateKeyException(ToString(info.channel));
    });
}

void Logger::ResetChannels() {
    Instance().m_Channels = kAllChannels;
}
void Logger::AddChannel(Channel channelToAdd) {
    Instance().m_Channels |= channelToAdd;
}
void Logger::RemoveChannel(Channel channelToRemove) {
    Instance().m_Channels &= ~channelToRemove;
}
void Logger::ToggleChannel(Channel channelToToggle) {
    Instance().m_Channels ^= channelToToggle;
}
void Logger::SetChannels(Channel channelsToSet) {
    Instance().m_Channels = channelsToSet;
}
bool Logger::IsChannelActive(Channel channelToCheck) {
    // Comparing with the argument, not with zero, demands all its bits: with mask 1, checking 3
    // gives 1 and fails.
    return (Instance().m_Channels & channelToCheck) == channelToCheck;
}

void Logger::Log(Channel logChannel, std::string_view message, const engine::Object* context) {
    Send(logChannel, Priority::Info, std::string(message), context);
}

void Logger::Log(Channel logChannel, Priority priority, std::string_view message,
                 const engine::Object* context) {
    Send(logChannel, priority, std::string(message), context);
}

void Logger::Assert(bool condition, std::string_view message, const engine::Object* context) {
    if (condition) return;
    // Still subject to the mask, so with the Assert channel off a failed condition leaves no
    // trace. Execution continues after the call either way.
    Send(Channel::Assert, Priority::FatalError, CompositeFormat::FormatArgs("Assert Failed: {0}", message),
         context);
}

void Logger::Send(Channel channel, Priority priority, const std::string& message,
                  const engine::Object* context) {
    if (!IsChannelActive(channel)) return;
    LoggerState& s = State();
    const std::string channelText = ToString(channel);
    std::string colour = "black";
    // The lookup uses the exact channel value, so a combination of channels needs an entry of its
    // own. The report goes straight to the platform log, since sending it through Send could
    // recurse.
    if (auto it = s.colours.find(channel); it != s.colours.end())
        colour = it->second;
    else
        engine::Log::Error(CompositeFormat::FormatArgs("Please add colour for channel {0}", channelText));

    // Fatal errors get a plain tag without colour markup, though a missing colour has been
    // reported for them by now.
    const std::string text = priority == Priority::FatalError
                                 ? CompositeFormat::FormatArgs("[{0}] {1}", channelText, message)
                                 : CompositeFormat::FormatArgs("<b><color={0}>[{1}] </color></b> {2}", colour,
                                                               channelText, message);
    switch (priority) {
        case Priority::Info:
            engine::Log::Info(text, context);
            break;
        case Priority::Warning:
            engine::Log::Warning(text, context);
            break;
        default:
            engine::Log::Error(text, context);
            break;
    }
    s.onLog.Raise(channel, priority, text);
}

engine::Event<Channel, Priority, const std::string&>& Logger::OnLog() {
    return State().onLog;
}

const std::shared_ptr<LogChannelsConfiguration>& Logger::logChannelsConfiguration() {
    return State().configuration;
}

// Refers to the live map, which Refresh and Clear empty; copy what must outlast them.
const std::map<Channel, std::string>& Logger::channelToColour() {
    return State().colours;
}

std::string Logger::ColourText(engine::Color color) {
    // Two upper-case hex digits per component: (1, 0.5, 0, 1) becomes "#FF8000FF".
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ColourByte(color.r), ColourByte(color.g),
                       ColourByte(color.b), ColourByte(color.a));
}

// OnLog subscribers are kept; they go on receiving messages afterwards.
void Logger::Clear() {
    LoggerState& s = State();
    s.configuration.reset();
    s.colours.clear();
    ResetChannels();
}

}  // namespace KelvoGames
