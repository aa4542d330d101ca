// The game's saves in the browser. The game keeps them in a folder of its in-memory file system;
// this page fills the folder from IndexedDB before the game starts and copies it back after each
// commit of the game's store, telling the game when the copy is stored (only then does it say
// "saved"). A refused copy (storage full, site data cleared) shows a line to the player and is
// tried again until it is stored; the values stay in the game's memory meanwhile.
//
// One tab at a time owns the saves: a second tab says the game is open elsewhere, never reads or
// writes them, and starts once the first is closed.
//
// The database has the layout of emscripten's IDBFS, which kept the saves of earlier versions:
// one entry per file, keyed by its path, { timestamp, mode, contents }.
(function () {
  'use strict';
  var kDatabase = '/prefs';
  var kVersion = 21;
  var kStore = 'FILE_DATA';
  var kLock = 'escape-room-saves';
  var kRetryMs = 3000;

  var folder = null;
  var connection = null;   // a promise of the open database
  var latest = 0;          // number of the latest copy started
  var answered = 0;        // number of the latest copy whose outcome is known
  var failing = false;
  var retryTimer = 0;
  // The stored saves could not be read at the start: the page never writes over them.
  var unread = false;

  var line = document.createElement('div');
  line.className = 'escape-line';
  line.id = 'saves-line';
  line.hidden = true;
  document.body.appendChild(line);
  function showLine(text) {
    line.textContent = text;
    line.hidden = !text;
  }

  function openDatabase() {
    if (connection) return connection;
    var opening = new Promise(function (resolve, reject) {
      var request;
      try {
        request = indexedDB.open(kDatabase, kVersion);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () {
        var db = request.result;
        var files = db.objectStoreNames.contains(kStore) ? request.transaction.objectStore(kStore)
                                                           : db.createObjectStore(kStore);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () {
        var db = request.result;
        // A newer version of the game may need the database; this one lets go (its next copy
        // finds the connection closed and opens anew, as after site data cleared).
        db.onversionchange = function () { db.close(); };
        resolve(db);
      };
      request.onerror = function (e) {
        e.preventDefault();
        reject(request.error);
      };
      request.onblocked = function () { reject(new Error('the saves are held open by another version of the game')); };
    });
    // A failed opening is not kept: the next copy tries again.
    opening.catch(function () { if (connection === opening) connection = null; });
    connection = opening;
    return connection;
  }

  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0 && path.indexOf('/..') < 0 &&
           path.indexOf('/', folder.length + 1) < 0;
  }

  // Every stored entry, as [path, file] pairs.
  function readAll(db) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(kStore, 'readonly');
      var found = [];
      tx.objectStore(kStore).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        found.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () { resolve(found); };
      tx.onabort = function () { reject(tx.error); };
    });
  }

  // Writes the stored files of the folder into the game's file system.
  function fillFolder(found) {
    found.forEach(function (entry) {
      var path = entry[0], file = entry[1];
      // Only plain files right in the folder; anything else in the database is not ours.
      if (!inFolder(path) || !file || !(file.contents instanceof Uint8Array)) return;
      FS.writeFile(path, file.contents);
      var when = file.timestamp instanceof Date ? file.timestamp.getTime() : Date.now();
      FS.utime(path, when, when);
    });
  }

  // The folder's files as they are now. The store never deletes a file of its folder (a damaged one
  // is renamed aside and kept), so putting every file is the whole copy.
  function snapshot() {
    return FS.readdir(folder).filter(function (name) { return name !== '.' && name !== '..'; })
      .map(function (name) { return folder + '/' + name; })
      .filter(function (path) { return FS.isFile(FS.stat(path).mode); })
      .map(function (path) {
        var stat = FS.stat(path);
        return { path: path, entry: { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) } };
      });
  }

  // One transaction with every file, committed at once: the copy leaves the page in the same
  // task, so a page stopped right after a save still has it stored.
  function writeAll(db, files) {
    return new Promise(function (resolve, reject) {
      var tx = db.transaction(kStore, 'readwrite');
      tx.oncomplete = function () { resolve(); };
      tx.onabort = function () { reject(tx.error || new Error('the browser gave up the write')); };
      tx.onerror = function (e) { e.preventDefault(); };
      try {
        var store = tx.objectStore(kStore);
        files.forEach(function (f) { store.put(f.entry, f.path); });
      } catch (e) {
        // Never half a copy.
        tx.onabort = null;
        tx.abort();
        throw e;
      }
      if (tx.commit) tx.commit();
    });
  }

  function settled(number, stored, error) {
    if (number !== latest) return;
    answered = number;
    if (stored) {
      failing = false;
      clearTimeout(retryTimer);
      showLine('');
    } else if (unread) {
      failing = true;
      showLine('Your saved games could not be read, so this game is not saved over them. ' +
               'Reload the page to try again.');
    } else {
      failing = true;
      console.warn('escape-room: the save could not be stored (' + (error && (error.name || error)) + '); trying again');
      showLine('Your game could not be saved: the browser refused to store it' +
               (error && error.name === 'QuotaExceededError' ? ' (its storage is full)' : '') +
               '. It is kept here and saved as soon as the browser allows.');
      clearTimeout(retryTimer);
      retryTimer = setTimeout(copy, kRetryMs);
    }
    if (Module._escape_saves_settled) Module._escape_saves_settled(stored ? 1 : 0);
  }

  // Copies the folder to the database. Each copy holds the whole folder and copies commit in the
  // order they started, so the last one is what lasts; only its outcome is reported.
  function copy() {
    if (!folder) return;
    var number = ++latest;
    if (unread) {
      settled(number, false);
      return;
    }
    var files = snapshot();
    var attempt = function (again) {
      return openDatabase().then(function (db) { return writeAll(db, files); }).catch(function (e) {
        // A connection closed under the page (site data cleared, a newer version) is opened once
        // more at once.
        if (again && e && e.name === 'InvalidStateError') {
          connection = null;
          return attempt(false);
        }
        throw e;
      });
    };
    // A connection already open writes in this very task; a new one must be waited for.
    attempt(true).then(function () { settled(number, true); }, function (e) { settled(number, false, e); });
  }

  function retryNow() { if (failing && !unread) copy(); }

  function flush() {
    if (!folder) return;
    if (Module._escape_flush_saves) Module._escape_flush_saves();
    retryNow();
  }

  function elsewhere(shown) {
    var notice = document.getElementById('notice');
    notice.textContent = shown ? 'The game is open in another tab or window. It starts here once that one is closed.'
                               : 'Loading…';
    Module.escapeOpenElsewhere = shown;
  }

  function askToKeep() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); })
      .then(function (kept) { Module.escapeStorageKept = kept; }, function () {});
  }

  // The saves, taken and read while the program downloads, since the game's first frame waits for
  // them: the tab takes the saves (held until the page goes; a tab that finds them taken waits in
  // line for them) and reads what is stored, which the game's start then writes into its folder.
  var release = null;
  function held() { return new Promise(function (resolve) { release = resolve; }); }
  var stored = new Promise(function (resolve) {
    var take = function () {
      elsewhere(false);
      resolve(openDatabase().then(readAll));
      return held();
    };
    if (!navigator.locks) {
      resolve(openDatabase().then(readAll));
      return;
    }
    navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
      if (lock) return take();
      elsewhere(true);
      return navigator.locks.request(kLock, take);
    });
  });
  // Told when the game starts (load), not before.
  stored.catch(function () {});

  // Fills `path` with the saves and lets the game start; called by the game before its first frame.
  function load(path) {
    folder = path;
    FS.mkdir(folder);
    askToKeep();
    stored.then(fillFolder).catch(function (e) {
      // The game starts without its saves rather than not at all, and leaves them as they are.
      console.warn('escape-room: saved games cannot be read (' + (e && (e.name || e)) + ')');
      unread = true;
    }).then(function () { Module.escapePrefsReady = true; });
  }

  // Calls `done` once the latest copy is stored; a failing one is waited for while it is retried.
  function whenStored(done) {
    if (Module._escape_flush_saves) Module._escape_flush_saves();
    var check = function () {
      if (folder && !unread && (answered !== latest || failing)) return false;
      done();
      return true;
    };
    if (check()) return;
    var wait = setInterval(function () { if (check()) clearInterval(wait); }, 100);
  }

  // Once the game has ended and its last copy is stored, another tab may take the saves over.
  function ended() {
    whenStored(function () { if (release) release(); });
  }

  addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
    else retryNow();
  });
  addEventListener('online', retryNow);
  addEventListener('focus', retryNow);

  Module.escapeSaves = { load: load, copy: copy, whenStored: whenStored, ended: ended };
})();
