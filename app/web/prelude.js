// Runs inside the game's script before main: the content folder and the player's data folder.
// The data folder is emscripten's IndexedDB-backed file system; what was kept is loaded before
// main opens the preference store, and Module.ragdollKeepData writes it back after each change.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.RAGDOLL_DUEL_CONTENT_DIR = '/content';
  ENV.RAGDOLL_DUEL_DATA_DIR = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('ragdoll-data');
  FS.syncfs(true, function (error) {
    // The game then starts with a fresh store, as on a first launch.
    if (error) err('ragdoll-duel: cannot load the kept data (' + error + '); starting afresh');
    removeRunDependency('ragdoll-data');
  });
});

// One write-back at a time; a change during one is taken by another right after it.
Module.ragdollStorage = { running: false, pending: false, written: 0, failed: 0 };
Module.ragdollKeepData = function () {
  var storage = Module.ragdollStorage;
  if (storage.running) {
    storage.pending = true;
    return;
  }
  storage.running = true;
  storage.pending = false;
  FS.syncfs(false, function (error) {
    storage.running = false;
    if (error) {
      storage.failed++;
      err('ragdoll-duel: cannot keep the data folder (' + error + ')');
    } else {
      storage.written++;
    }
    if (storage.pending) Module.ragdollKeepData();
  });
};

// The game's state as the page sees it (see app/web/BrowserPageState.cpp).
Module.ragdollState = function () {
  return JSON.parse(UTF8ToString(Module._ragdoll_page_state()));
};
