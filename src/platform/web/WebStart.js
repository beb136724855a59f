// Runs before the module's main(): the data folder (/data) is mounted on IndexedDB and read, so the
// game's first look at its saves finds them. Linked with --pre-js.
//
// Two tabs of the game must not overwrite each other's progress: the first asks the Web Locks API
// for the data and keeps it while it lives; a tab that cannot have it plays without storing
// (Module.storageOwner = false; the game says so). A record of IndexedDB that is not a file or a
// folder as IDBFS writes them (damaged by hand, by a crash of the browser or by another program)
// would stop the whole read; the tab that owns the saves drops it, and it reads as a missing file,
// which the game mends as on the desktop. Notes for the game's log wait in Module.storageNotes until main() reads them.

Module['storageNotes'] = [];
Module['storageOwner'] = true;
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  var DATA = '/data';
  var STORE = 'FILE_DATA';  // IDBFS's object store
  var notes = Module['storageNotes'];
  var note = function(warning, text) { notes.push({warning: warning, text: text}); };
  addRunDependency('tumbletap-storage');
  var finish = function() { removeRunDependency('tumbletap-storage'); };

  try {
    FS.mkdir(DATA);
  } catch (e) {}
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    Module['storageOwner'] = false;
    note(true, 'This browser keeps no saves (no IndexedDB); the game plays without saving');
    finish();
    return;
  }

  var lock = function(then) {
    if (!navigator.locks || !navigator.locks.request) return then(true);
    navigator.locks.request('tumbletap-data', {ifAvailable: true}, function(held) {
      then(!!held);
      // Held for the life of the tab; released when it closes.
      return held ? new Promise(function() {}) : undefined;
    }).catch(function() { then(true); });
  };

  var valid = function(record) {
    if (!record || typeof record !== 'object' || typeof record.mode !== 'number' ||
        !(record.timestamp instanceof Date || typeof record.timestamp === 'number')) {
      return false;
    }
    if (FS.isDir(record.mode)) return true;
    return FS.isFile(record.mode) && ArrayBuffer.isView(record.contents);
  };

  // Drops the records IDBFS could not read, then calls `then`.
  var mend = function(then) {
    var open;
    try {
      open = indexedDB.open(DATA);
    } catch (e) {
      return then(e);
    }
    open.onerror = function() { then(open.error); };
    open.onblocked = function() { then(null); };
    open.onsuccess = function() {
      var db = open.result;
      if (!db.objectStoreNames.contains(STORE)) {
        db.close();
        return then(null);
      }
      var transaction = db.transaction([STORE], 'readwrite');
      var store = transaction.objectStore(STORE);
      store.openCursor().onsuccess = function(event) {
        var cursor = event.target.result;
        if (!cursor) return;
        if (!valid(cursor.value)) {
          note(true, 'A damaged save record of this browser was dropped: ' + cursor.key);
          cursor.delete();
        }
        cursor.continue();
      };
      transaction.oncomplete = function() { db.close(); then(null); };
      transaction.onerror = function() { db.close(); then(transaction.error); };
    };
  };

  lock(function(owner) {
    Module['storageOwner'] = owner;
    // Only the tab that owns the saves mends them; another one changes nothing of them, not even a
    // damaged record (if that stops its read, it plays with fresh saves, and still stores nothing).
    var check = owner ? mend : function(then) { then(null); };
    check(function(mendError) {
      if (mendError) note(true, 'The saves of this browser could not be checked: ' + mendError);
      try {
        FS.mount(IDBFS, {}, DATA);
      } catch (e) {
        Module['storageOwner'] = false;
        note(true, 'The saves of this browser could not be opened (' + e + '); the game plays without saving');
        return finish();
      }
      FS.syncfs(true, function(error) {
        if (error) {
          // Storing now would delete what could not be read: play without saving instead.
          Module['storageOwner'] = false;
          note(true, 'The saves of this browser could not be read (' + error + '); the game plays without saving');
        }
        finish();
      });
    });
  });
});
