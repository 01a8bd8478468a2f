/*
 * OpenURL passes on only a URL that matches the configured store host and application id piece by
 * piece. It logs a refusal with its reason and otherwise calls the current opener, which is
 * SystemOpen until SetOpener replaces it. Settings and opener are process-wide statics built on
 * first use. SystemOpen does no checking of its own, so game code goes through OpenURL.
 */
#include "engine/packages/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

UrlOpener::Opener& CurrentOpener() {
    static UrlOpener::Opener opener = UrlOpener::SystemOpen;
    return opener;
}

// The allowed set has no '&', '#', '%' or '/', so an id that passes cannot carry a second query
// key, a fragment or an escape.
bool IsApplicationId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

StoreSettings& UrlOpener::Settings() {
    static StoreSettings settings;
    return settings;
}

std::string UrlOpener::StoreAppDetailsUrl() {
    const StoreSettings& s = Settings();
    return "https://" + s.storeHost + "/store/apps/details?id=" + s.applicationId;
}

// The settings are checked first because the URL is then compared against them. The URL is
// consumed from the front: scheme, host, page, id.
std::string UrlOpener::CheckStoreUrl(std::string_view url, const StoreSettings& settings) {
    if (!IsHostName(settings.storeHost)) return "the configured store host is not a host name";
    if (!IsApplicationId(settings.applicationId))
        return "the configured application id may hold only letters, digits, dots and underscores";
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme) return "not an https URL";
    std::string_view rest = url.substr(scheme.size());
    size_t slash = rest.find('/');
    // The host is everything up to the first slash and must match exactly, case included, so an
    // added port or user part is refused.
    if (slash == std::string_view::npos || rest.substr(0, slash) != settings.storeHost)
        return "not the store host " + settings.storeHost;
    rest = rest.substr(slash);
    constexpr std::string_view page = "/store/apps/details?id=";
    if (rest.substr(0, page.size()) != page) return "not the store's app details page";
    // Everything left counts as the id, so 'abc&hl=en' fails on the '&'.
    std::string_view id = rest.substr(page.size());
    if (!IsApplicationId(id)) return "the app id may hold only letters, digits, dots and underscores";
    if (id != settings.applicationId) return "not this application's page";
    return {};
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (std::string reason = CheckStoreUrl(url, Settings()); !reason.empty()) {
        Log::Error("URL: refusing to open '" + url + "': " + reason);
        return false;
    }
    Opener& opener = CurrentOpener();
    // An empty opener gives false here instead of a call that would throw.
    return opener && opener(url);
}

void UrlOpener::SetOpener(Opener opener) {
    CurrentOpener() = std::move(opener);
}
void UrlOpener::ResetOpener() {
    CurrentOpener() = SystemOpen;
}

bool UrlOpener::SystemOpen(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // The page has no programs to start: the browser opens the store page in a new tab.
    const int opened = EM_ASM_INT(
        {
            var tab = window.open(UTF8ToString($0), '_blank');
            if (tab) tab.opener = null;
            return tab ? 1 : 0;
        },
        url.c_str());
    if (!opened) {
        Log::Error("URL: the browser did not open " + url);
        return false;
    }
    Log::Info("URL: opening " + url);
    return true;
#else
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below. Zero means the child
    // was created, not that a page was shown.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("URL: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    Log::Info("URL: opening " + url);
    // Reap the opener when it ends, without holding up the frame.
    std::thread([pid]() {
        int status = 0;
        // A signal can interrupt the wait, so EINTR retries it; a child never waited for would
        // stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace engine
