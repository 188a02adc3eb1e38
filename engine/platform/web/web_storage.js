// The saves' folder of the browser build (engine/platform/web/web_storage.h): /data on IDBFS,
// read from IndexedDB before main() runs and copied back after every change. Linked into the
// program as a --pre-js, so it runs before the runtime starts.
(function() {
  var storage = {
    problem: "",          // why the browser does not keep the folder; "" when it does
    enabled: false,       // copying into IndexedDB works
    saving: false,        // a copy is running
    again: false,         // something changed while it ran
    lastSaved: "",        // what the folder looked like at the last copy that began
    saves: 0,             // copies that completed
    failures: 0,
    // True when every change so far is in IndexedDB (tests wait for it before a reload).
    idle: function() {
      return !storage.saving && !storage.again && storage.signature() === storage.lastSaved;
    },
  };

  // Names, sizes and change times of every file in the folder: cheap in memory, and enough to
  // tell that SQLite wrote something.
  storage.signature = function() {
    var parts = [];
    var walk = function(path) {
      var names;
      try {
        names = FS.readdir(path);
      } catch (error) {
        return;
      }
      names.sort().forEach(function(name) {
        if (name === "." || name === "..") return;
        var full = path + "/" + name;
        var stat = FS.stat(full);
        if (FS.isDir(stat.mode)) {
          walk(full);
        } else {
          parts.push(full + ":" + stat.size + ":" + stat.mtime.getTime());
        }
      });
    };
    walk("/data");
    return parts.join("|");
  };

  storage.fail = function(error) {
    var reason = (error && (error.message || error.name || String(error))) || "refused";
    storage.failures += 1;
    if (!storage.problem) {
      storage.problem = "the browser refused to keep the saves (" + reason + ")";
      if (Module.zorvikPage) Module.zorvikPage.storageRefused(storage.problem);
    }
    console.warn("zorvik: saving into IndexedDB failed: " + reason);
  };

  storage.save = function() {
    if (!storage.enabled) return;
    if (storage.saving) {
      storage.again = true;
      return;
    }
    storage.saving = true;
    storage.again = false;
    storage.lastSaved = storage.signature();
    FS.syncfs(false, function(error) {
      storage.saving = false;
      if (error) {
        storage.fail(error);
      } else {
        storage.saves += 1;
      }
      if (storage.again) storage.save();
    });
  };

  storage.saveIfChanged = function() {
    if (!storage.enabled) return;
    if (storage.saving) {
      if (storage.signature() !== storage.lastSaved) storage.again = true;
      return;
    }
    if (storage.signature() !== storage.lastSaved) storage.save();
  };

  Module.zorvikStorage = storage;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir("/data");
    if (typeof indexedDB === "undefined" || !indexedDB) {
      storage.problem = "this browser keeps no IndexedDB here (private browsing?)";
      return;
    }
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("zorvik-storage");
    var done = false;
    var finish = function(error) {
      if (done) return;
      done = true;
      if (error) {
        storage.problem = "the browser refused to open the saves (" +
                          (error.message || error.name || String(error)) + ")";
      } else {
        storage.enabled = true;
        storage.lastSaved = storage.signature();
      }
      removeRunDependency("zorvik-storage");
    };
    // A browser that never answers (a blocked database) must not keep the game from starting.
    setTimeout(function() {
      finish(new Error("IndexedDB did not answer"));
    }, 15000);
    try {
      FS.syncfs(true, finish);
    } catch (error) {
      finish(error);
    }
  });
  // Leaving the page (a closed tab, a phone putting the browser away): one last copy.
  var leave = function() {
    storage.saveIfChanged();
  };
  addEventListener("pagehide", leave);
  document.addEventListener("visibilitychange", function() {
    if (document.hidden) leave();
  });
})();
