// Runs before the module's main(): the data folder (/data, in the module's memory) is filled from
// IndexedDB, so the game's first look at its saves finds them; afterwards Module.ttStore copies the
// folder's changes back (WebGlue.js's tt_storage_sync). Linked with --pre-js.
//
// The records keep the layout the game has always stored: database "/data" (version 21), object
// store FILE_DATA, one record a file or folder keyed by its path ({timestamp, mode, contents}).
//
// Two tabs of the game must not overwrite each other's progress: the first asks the Web Locks API
// for the data and keeps it while it lives; a tab that cannot have it plays without storing
// (Module.storageState 'other-tab'; the game says so) and waits for the lock: when the owning tab
// closes, it takes saving over and stores the files it has saved since it started. A record that is not a file or a
// folder as the game writes them (damaged by hand, by a crash of the browser or by another program)
// is dropped by the owning tab and reads as a missing file, which the game mends as on the desktop;
// a file whose folder has no record is skipped and left where it is. Notes for the game's log wait
// in Module.storageNotes until main() reads them.

Module['storageNotes'] = [];
Module['storageOwner'] = true;
Module['storageState'] = 'owner';  // 'owner', 'other-tab' or 'unavailable'
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  var DATA = '/data';
  var STORE = 'FILE_DATA';
  var VERSION = 21;
  var notes = Module['storageNotes'];
  var note = function(warning, text) { notes.push({warning: warning, text: text}); };
  var describe = function(error) {
    if (!error) return 'the browser gave no reason';
    if (error.name || error.message) return (error.name ? error.name + ': ' : '') + (error.message || '');
    return String(error);
  };

  // The store: one connection, opened again when the browser closed it (site data cleared, the
  // database deleted) and closed when another page wants to change or delete the database.
  var store = {
    db: null,
    fresh: false,     // the connection is new since the last write: every file is written again
    known: {},        // path -> timestamp (ms) of what the database holds, as this tab wrote or read it
    looked: 0,        // when the last write looked at the folder: a file changed in that very
                      // millisecond may have changed again after the look, so it is written again
    skipped: {},      // records left alone because they could not be read
    open: function(then) {
      if (store.db) return then(null, store.db);
      var request;
      try {
        request = indexedDB.open(DATA, VERSION);
      } catch (e) {
        return then(e);
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        var files = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
                                                         : db.createObjectStore(STORE);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function() {
        var db = request.result;
        var drop = function() {
          if (store.db === db) store.db = null;
        };
        db.onversionchange = function() { db.close(); drop(); };
        db.onclose = drop;
        store.db = db;
        store.fresh = true;
        then(null, db);
      };
      request.onerror = function(event) {
        event.preventDefault();
        then(request.error);
      };
      request.onblocked = function() {
        // Another connection of an older version holds on; the open goes on when it closes.
      };
    },
    // A write transaction, opened again once when the connection turns out to be closing.
    transaction: function(then, again) {
      store.open(function(error, db) {
        if (error) return then(error);
        try {
          then(null, db.transaction([STORE], 'readwrite'));
        } catch (e) {
          if (store.db === db) store.db = null;
          if (again || e.name !== 'InvalidStateError') return then(e);
          store.transaction(then, true);
        }
      });
    },
    // Every file and folder under /data with its time of change.
    local: function() {
      var entries = {};
      var walk = function(folder) {
        FS.readdir(folder).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = folder + '/' + name;
          var stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            entries[path] = {mode: stat.mode, timestamp: stat.mtime};
            walk(path);
          } else if (FS.isFile(stat.mode)) {
            entries[path] = {mode: stat.mode, timestamp: stat.mtime};
          }
        });
      };
      walk(DATA);
      return entries;
    },
    // Copies the folder's changes to the database; then(error) once the browser has kept them (or not).
    write: function(then) {
      var entries, looked = Date.now();
      try {
        entries = store.local();
      } catch (e) {
        return then(e);
      }
      store.transaction(function(error, transaction) {
        if (error) return then(error);
        var ended = false;
        var end = function(result) {
          if (ended) return;
          ended = true;
          then(result);
        };
        if (store.fresh) store.known = {};
        var files = transaction.objectStore(STORE);
        transaction.oncomplete = function() {
          store.fresh = false;
          var known = {};
          Object.keys(entries).forEach(function(path) { known[path] = entries[path].timestamp.getTime(); });
          store.known = known;
          store.looked = looked;
          end(null);
        };
        transaction.onabort = function() {
          end(transaction.error || new DOMException('The browser ended the write before it was kept', 'AbortError'));
        };
        transaction.onerror = function() {};  // each failed request aborts the transaction: onabort says why
        try {
          Object.keys(entries).sort().forEach(function(path) {
            var entry = entries[path];
            var time = entry.timestamp.getTime();
            if (store.known[path] === time && time < store.looked) return;
            var record = {timestamp: entry.timestamp, mode: entry.mode};
            if (FS.isFile(entry.mode)) record.contents = FS.readFile(path);
            files.put(record, path);
          });
          // What this tab stored or read and the folder no longer has (a file renamed aside) goes too;
          // records it never had (skipped, or another tab's) stay.
          Object.keys(store.known).forEach(function(path) {
            if (!entries[path] && !store.skipped[path]) files.delete(path);
          });
        } catch (e) {
          try {
            transaction.abort();
          } catch (ignored) {}
          end(e);
        }
      });
    },
  };
  Module['ttStore'] = store;

  var valid = function(record) {
    if (!record || typeof record !== 'object' || typeof record.mode !== 'number' ||
        !(record.timestamp instanceof Date || typeof record.timestamp === 'number')) {
      return false;
    }
    if (FS.isDir(record.mode)) return true;
    return FS.isFile(record.mode) && ArrayBuffer.isView(record.contents);
  };

  // Reads every record into the folder; the owner drops the damaged ones in the same pass.
  var read = function(owner, then) {
    store.open(function(error, db) {
      if (error) return then(error);
      var transaction;
      try {
        transaction = db.transaction([STORE], owner ? 'readwrite' : 'readonly');
      } catch (e) {
        return then(e);
      }
      var records = [];
      transaction.objectStore(STORE).openCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        if (!valid(cursor.value)) {
          if (owner) {
            note(true, 'A damaged save record of this browser was dropped: ' + cursor.key);
            cursor.delete();
          }
        } else {
          records.push({path: String(cursor.key), record: cursor.value});
        }
        cursor.continue();
      };
      transaction.oncomplete = function() {
        records.sort(function(a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
        records.forEach(function(item) {
          var path = item.path, record = item.record;
          if (path === DATA) return;  // the folder itself
          var parent = path.substring(0, path.lastIndexOf('/'));
          if (path.indexOf(DATA + '/') !== 0 || !FS.analyzePath(parent).exists) {
            store.skipped[path] = true;
            note(true, 'A save record of this browser could not be read and is skipped: ' + path +
                           (path.indexOf(DATA + '/') !== 0 ? ' lies outside ' + DATA : ' (its folder has no record)'));
            return;
          }
          try {
            if (FS.isDir(record.mode)) {
              if (!FS.analyzePath(path).exists) FS.mkdir(path, record.mode);
            } else {
              FS.writeFile(path, record.contents);
              FS.chmod(path, record.mode);
            }
            var time = record.timestamp instanceof Date ? record.timestamp.getTime() : record.timestamp;
            FS.utime(path, time, time);
            store.known[path] = FS.stat(path).mtime.getTime();
          } catch (e) {
            store.skipped[path] = true;
            note(true, 'A save record of this browser could not be read and is skipped: ' + path + ' (' + describe(e) + ')');
          }
        });
        store.fresh = false;
        store.looked = Date.now();
        then(null);
      };
      transaction.onabort = function() { then(transaction.error || new Error('the read was ended')); };
    });
  };

  // A tab that plays without saving takes saving over once the owning tab has gone.
  var waitForTheOwner = function() {
    navigator.locks.request('tumbletap-data', function() {
      Module['storageOwner'] = true;
      Module['storageState'] = 'owner';
      // What this tab has saved since it started is stored; what it has not touched stays as the
      // other tab left it.
      if (Module['storageAsked'] && Module['_tt_on_storage_owner']) Module['_tt_on_storage_owner']();
      if (Module['showMessage']) Module['showMessage']('The other tab has closed: this one saves your progress now.', false);
      return new Promise(function() {});
    }).catch(function() {});
  };

  var lock = function(then) {
    if (!navigator.locks || !navigator.locks.request) return then(true);
    navigator.locks.request('tumbletap-data', {ifAvailable: true}, function(held) {
      then(!!held);
      // Held for the life of the tab; released when it closes.
      return held ? new Promise(function() {}) : undefined;
    }).catch(function() { then(true); });
  };

  addRunDependency('tumbletap-storage');
  var finish = function() { removeRunDependency('tumbletap-storage'); };
  try {
    FS.mkdir(DATA);
  } catch (e) {}
  var unavailable = function(text) {
    Module['storageOwner'] = false;
    Module['storageState'] = 'unavailable';
    Module['storageNotice'] = 'Your progress cannot be saved in this browser: ' + text + '.';
    note(true, 'The saves of this browser cannot be used (' + text + '); the game plays without saving');
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    unavailable('it keeps no saves (no IndexedDB)');
    return finish();
  }
  lock(function(owner) {
    Module['storageOwner'] = owner;
    Module['storageState'] = owner ? 'owner' : 'other-tab';
    // Only the tab that owns the saves mends them; another one changes nothing of them.
    read(owner, function(error) {
      if (error) {
        // Storing now could replace what could not be read: play without saving instead.
        unavailable('they could not be read: ' + describe(error));
      } else if (!owner) {
        waitForTheOwner();
      }
      finish();
    });
  });
});
