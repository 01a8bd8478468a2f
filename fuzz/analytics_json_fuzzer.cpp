// libFuzzer target: the JSON texts the analytics providers keep in their records (a session's
// parameter bag, the window of recent moments) either read or are refused with a reason, never a
// crash; what was read writes a text that reads back to the same contents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/EventDistributionInfo.h"

using namespace KelvoGames::Analytics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    AnalyticsParameters bag;
    if (AnalyticsParameters::FromJson(text, bag, error)) {
        AnalyticsParameters again;
        std::string written = bag.ToJson();
        if (!AnalyticsParameters::FromJson(written, again, error) || !again.TypedSectionsEqual(bag))
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal must say why
    }

    error.clear();
    EventDistributionInfo window;
    if (EventDistributionInfo::FromJson(text, window, error)) {
        EventDistributionInfo again;
        if (!EventDistributionInfo::FromJson(window.ToJson(), again, error) ||
            again.Placements() != window.Placements())
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
