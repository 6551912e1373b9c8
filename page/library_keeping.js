// Keeping the game in the browser, after the passes of the loop (declared in
// page/page.h): each new "game.sav" goes to the browser's storage with the
// display it was made on beside it. keeping.js does the rest: saving on
// leaving, one tab at a time, export and import.
var LibraryKeeping = {
  $keeping__deps: ['$starhold'],
  $keeping__postset:
    "Module['saveStored'] = function () { return keeping.saveStored(); };" +
    "Module['storeSave'] = function (done) { keeping.storeSave(done); };" +
    "Module['keptDisplay'] = function () { return keeping.keptDisplay(); };",
  $keeping: {
    passDisplay: null, // the display as the pass under way began
    savedNode: null,
    syncing: false,
    syncAgain: false,
    afterSync: [],

    // The display a saved game was made on lives beside it, "WIDTH HEIGHT".
    DISPLAY_FILE: 'game.display',

    keptDisplay: function () {
      try {
        if (!FS.analyzePath('game.sav').exists) return null;
        var size = FS.readFile(keeping.DISPLAY_FILE, {encoding: 'utf8'}).split(' ').map(Number);
        return size[0] > 0 && size[1] > 0 ? {width: size[0], height: size[1]} : null;
      } catch (e) {
        return null;
      }
    },

    // A save written during a pass belongs to the display the pass began
    // with: N saves the old game before the display takes the window's size.
    keepDisplay: function () {
      var display = keeping.passDisplay;
      FS.writeFile(keeping.DISPLAY_FILE, display.width + ' ' + display.height);
    },

    saveNode: function () {
      try {
        return FS.lookupPath('game.sav').node;
      } catch (e) {
        return null;
      }
    },

    saveStored: function () {
      return !keeping.syncing && keeping.savedNode === keeping.saveNode();
    },

    // Stores "game.sav" as it is now; DONE(error) follows once it is stored.
    // A save stored outside a pass (on leaving, handed over, imported)
    // belongs to the display shown now.
    storeSave: function (done) {
      if (keeping.passDisplay) keeping.keepDisplay();
      keeping.savedNode = keeping.saveNode();
      keeping.syncSaves(done);
    },

    // One write to IndexedDB at a time; a save made meanwhile is written after it.
    // The callbacks learn whether the last write failed; Module.onSaveStored,
    // if set, hears of every save stored.
    syncSaves: function (done) {
      if (done) keeping.afterSync.push(done);
      if (keeping.syncing) {
        keeping.syncAgain = true;
        return;
      }
      keeping.syncing = true;
      FS.syncfs(false, function (error) {
        if (error) console.error('the save could not be stored in the browser: ' + error);
        keeping.syncing = false;
        if (keeping.syncAgain) {
          keeping.syncAgain = false;
          keeping.syncSaves();
          return;
        }
        if (!error && Module['onSaveStored']) Module['onSaveStored']();
        var waiting = keeping.afterSync;
        keeping.afterSync = [];
        waiting.forEach(function (f) { f(error); });
      });
    },
  },

  // Before the first pass: the display it begins with.
  starhold_js_passes_begin: function () { keeping.passDisplay = starhold.display; },

  // After each pass: a new "game.sav" (every save makes a new file) goes to
  // the browser's storage.
  starhold_js_keep_saves: function () {
    var node = keeping.saveNode();
    if (node !== null && node !== keeping.savedNode) {
      keeping.savedNode = node;
      keeping.keepDisplay();
      keeping.syncSaves();
    }
    keeping.passDisplay = starhold.display;
  },

  // After the last pass: once the save is stored, the page says so.
  starhold_js_stopped: function () {
    starhold.stopped = true;
    keeping.storeSave(function () {
      var message = document.getElementById('message');
      message.textContent = 'Game saved. Reload to play on.';
      message.hidden = false;
      message.scrollIntoView();
    });
  },
};

autoAddDeps(LibraryKeeping, '$keeping');
mergeInto(LibraryManager.library, LibraryKeeping);
