#pragma once
// The preference store's folder in the browser build lives in emscripten's IndexedDB-backed file
// system: the page mounts it and loads what was kept before main runs (app/web/prelude.js), and
// every change the store reports is written back. Only one write-back runs at a time; changes
// made during one are taken by the next.

namespace engine {

class BrowserStorage {
public:
    // Writes the data folder back after each change of the preference store.
    static void KeepPrefs();
};

}  // namespace engine
