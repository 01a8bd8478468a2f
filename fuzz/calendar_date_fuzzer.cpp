// libFuzzer target: the stored visit date (MM/dd/yyyy HH:mm:ss) either reads as a moment that writes
// back as the same moment, or is refused; never a crash or an overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "framework/analytics/CalendarDaysVisitedProvider.h"

using KelvoGames::Analytics::CalendarDaysVisitedProvider;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto moment = CalendarDaysVisitedProvider::ParseDate(text)) {
        auto again = CalendarDaysVisitedProvider::ParseDate(CalendarDaysVisitedProvider::FormatDate(*moment));
        if (!again || *again != *moment) __builtin_trap();
    }
    return 0;
}
