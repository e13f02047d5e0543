// The browser side of the web storage: the writable folder lives in IndexedDB (IDBFS) and is
// copied there after every change the game makes, and when the page is hidden.
mergeInto(LibraryManager.library, {
  $CPStorage: {
    running: false,
    again: false,
    done: 0,   // syncs finished, for tests
    sync: function() {
      if (CPStorage.running) { CPStorage.again = true; return; }
      CPStorage.running = true;
      CPStorage.again = false;
      FS.syncfs(false, function(error) {
        if (error) err('storage: cannot save to the browser: ' + error);
        CPStorage.running = false;
        CPStorage.done++;
        if (CPStorage.again) CPStorage.sync();
      });
    }
  },

  cp_storage_load__deps: ['$CPStorage', '$IDBFS', 'cp_storage_loaded'],
  cp_storage_load: function(folder) {
    var path = UTF8ToString(folder);
    if (path.length > 1 && path.charAt(path.length - 1) === '/') path = path.slice(0, -1);
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    Module['cakeparadeStorage'] = CPStorage;
    FS.syncfs(true, function(error) {
      if (error) err('storage: ' + error);
      _cp_storage_loaded(error ? 0 : 1);
    });
  },

  cp_storage_sync__deps: ['$CPStorage'],
  cp_storage_sync: function() { CPStorage.sync(); }
});
