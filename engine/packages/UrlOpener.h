#pragma once
// The platform's URL opener, limited to what the game opens: the store's app details page of this
// application, https://<store host>/store/apps/details?id=<application id>.
//
// Every URL is checked before it leaves the process: https, exactly the configured store host,
// that path, and one query key `id` holding an application id of letters, digits, dots and
// underscores. A URL that fails is logged and not opened. The system opener (xdg-open) is started
// directly with the URL as its one argument, never through a shell. Tests install a recording
// opener instead.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where the store page lives; settings of the platform, overridable by the game.
struct StoreSettings {
    std::string storeHost = "play.google.com";
    std::string applicationId = "com.kelvogames.ragdollduel";
};

class UrlOpener {
public:
    // Receives a URL that passed the checks; returns whether it was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    static StoreSettings& Settings();
    // The app details page built from the settings.
    static std::string StoreAppDetailsUrl();
    // Empty when `url` is an acceptable store page for `settings`, else the reason it is not.
    static std::string CheckStoreUrl(std::string_view url, const StoreSettings& settings);

    // Checks `url` against the settings and hands it to the installed opener. False (logged) when
    // it fails the checks or the opener could not start.
    static bool OpenURL(const std::string& url);

    static void SetOpener(Opener opener);
    // Back to the system opener.
    static void ResetOpener();
    // Starts xdg-open with `url` as its single argument and does not wait for it.
    static bool SystemOpen(const std::string& url);
};

}  // namespace engine
