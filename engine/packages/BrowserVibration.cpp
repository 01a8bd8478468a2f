#include "engine/packages/BrowserVibration.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

void BrowserVibration::Vibrate(HapticType, float intensity, float, int milliseconds) {
    if (intensity <= 0) return;
    // A browser may refuse before the page has had a gesture; that is no error worth a log line.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        std::max(milliseconds, 1));
}

}  // namespace engine
