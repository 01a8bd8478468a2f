#pragma once
#include <memory>
#include <string>

#include "framework/analytics/AnalyticsParameters.h"

namespace KelvoGames::Analytics {

// One analytics event as listeners receive it: its name and its parameter bag. The dispatcher
// makes a fresh bag per event; all listeners of that event share it and only read it.
struct AnalyticsEventData {
    AnalyticsEventData(std::string name, std::shared_ptr<AnalyticsParameters> parameters)
        : name(std::move(name)), parameters(std::move(parameters)) {}

    std::string name;
    std::shared_ptr<AnalyticsParameters> parameters;
};

}  // namespace KelvoGames::Analytics
