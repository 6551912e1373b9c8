// Keeping the game in the browser: one tab at a time plays it, it is saved and
// stored whenever the page is hidden or closed, and it goes out and comes in
// as a game.sav file (Module.exportSave, Module.importSave); its replay goes
// out gzipped (Module.exportReplay), and a replay file or the match itself
// is watched over it without touching it (Module.watchReplay,
// Module.watchMatch).
//
// What lives where: "game.sav", the match's story "game.history" and its
// replay "game.replay" beside it in IndexedDB (the /starhold folder that
// page.js mounts); a copy of all three made on leaving in localStorage,
// because IndexedDB may not finish writing while a page closes, forgotten once
// IndexedDB holds that save or a later one. The three go together: a replay
// older than its save could not lead to it, and the match's record would
// start again. The tab that plays holds the Web
// Lock "starhold-game"; tabs ask it for the game over a BroadcastChannel.
(function () {
  var GAME = 'starhold-game';                  // the Web Lock and the channel
  var PLAY_HERE = 'starhold-play-here';        // sessionStorage, across the reload
  var HAND_OVER = 'hand over';
  var RELOAD_GRACE_MS = 1000; // a reloaded page's old lock takes a moment to go
  var SAVE = 'game.sav';
  var HISTORY = 'game.history'; // written beside the save whenever it is
  var REPLAY = 'game.replay';   // likewise; stored blocks, as large as the replay itself
  // The leaving copy in localStorage: a key per file, the save's first.
  var LEAVING = [{file: SAVE, key: 'starhold-leaving-save'},
                 {file: HISTORY, key: 'starhold-leaving-history'},
                 {file: REPLAY, key: 'starhold-leaving-replay'}];
  var channel = new BroadcastChannel(GAME);
  var releaseGame = null;  // set while this tab holds the game
  var playing = false;     // the program runs here
  var handOverAsked = false;
  var framesAtLeaving = -1;
  var notice = null;

  // A box over the page with a line of text and at most one button.
  function tell(text, button, action) {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'keeping-notice';
      notice.setAttribute('role', 'alertdialog');
      notice.style.cssText = 'position:fixed;left:50%;top:40%;transform:translate(-50%,-50%);' +
          'max-width:30em;padding:1em 1.5em;background:#223;color:#eee;border:1px solid #667;' +
          'border-radius:6px;text-align:center;font:18px sans-serif;z-index:10';
      document.body.appendChild(notice);
    }
    notice.textContent = text;
    if (button) {
      var control = document.createElement('button');
      control.textContent = button;
      control.style.cssText = 'display:block;margin:0.8em auto 0;font:inherit;padding:0.3em 1em';
      control.addEventListener('click', action);
      notice.appendChild(control);
    }
    notice.hidden = false;
  }

  function dismiss() {
    if (notice) notice.hidden = true;
  }

  function elsewhere() {
    tell('Starhold is open in another tab', 'Play here', function () {
      // A tab whose program stopped cannot start it again; a reload starts
      // afresh and asks for the game at once.
      sessionStorage.setItem(PLAY_HERE, '1');
      location.reload();
    });
  }

  function encode(bytes) {
    var text = '';
    for (var k = 0; k < bytes.length; k += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
    }
    return btoa(text);
  }

  function decode(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var k = 0; k < binary.length; k++) bytes[k] = binary.charCodeAt(k);
    return bytes;
  }

  // Whatever stored the save, IndexedDB now holds the copy's save or a later one.
  Module['onSaveStored'] = function () {
    LEAVING.forEach(function (kept) { localStorage.removeItem(kept.key); });
  };

  // A save made on leaving that IndexedDB may not have got becomes game.sav,
  // with the story and the replay copied beside it.
  function restoreLeavingCopy() {
    if (localStorage.getItem(LEAVING[0].key) === null) return;
    LEAVING.forEach(function (kept) {
      var copy = localStorage.getItem(kept.key);
      if (copy !== null) FS.writeFile(kept.file, decode(copy));
    });
    Module['storeSave']();
  }

  // Saved as S saves, copied where it survives the page, and stored. Each
  // file's copy replaces the last or goes: an older copy must not come back
  // beside a newer save. The story and the replay are worth less than the
  // save: without room for them, the save's story starts again at its tick
  // and its replay records afresh from it.
  function keepOnLeaving() {
    if (!playing || Module['framesDrawn'] === framesAtLeaving) return;
    framesAtLeaving = Module['framesDrawn'];
    _starhold_save();
    if (!FS.analyzePath(SAVE).exists) return; // the program said why
    LEAVING.forEach(function (kept) {
      try {
        localStorage.setItem(kept.key, encode(FS.readFile(kept.file)));
      } catch (error) {
        localStorage.removeItem(kept.key);
        console.error(kept.file + ' could not be copied for leaving: ' + error);
      }
    });
    Module['storeSave']();
  }

  // With the lock: the freshest save is read, then the program may start.
  function play() {
    dismiss();
    FS.syncfs(true, function (error) {
      if (error) console.error('the saved game could not be read from the browser: ' + error);
      restoreLeavingCopy();
      removeRunDependency('the game');
    });
    return new Promise(function (resolve) { releaseGame = resolve; });
  }

  // The program saves and stops; the lock goes once the save is stored.
  function handOver() {
    playing = false;
    _starhold_hand_over();
    Module['storeSave'](function () {
      var release = releaseGame;
      releaseGame = null;
      release();
      elsewhere();
    });
  }

  function lockFailed(error) {
    if (error.name === 'TimeoutError') { // the grace for a reload ran out
      elsewhere();
    } else {
      tell('Starhold cannot keep its game in this browser: ' + error.message);
    }
  }

  channel.onmessage = function (event) {
    if (event.data !== HAND_OVER || !releaseGame) return;
    if (playing) {
      handOver();
    } else {
      handOverAsked = true; // still starting: hand over once it runs
    }
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepOnLeaving();
  });
  window.addEventListener('pagehide', keepOnLeaving);

  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    playing = true;
    if (handOverAsked) handOver();
  });

  // The program reads the save as it starts, so it waits for the game.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('the game');
    if (sessionStorage.getItem(PLAY_HERE)) {
      sessionStorage.removeItem(PLAY_HERE);
      tell('Moving the game to this tab\u2026');
      navigator.locks.request(GAME, play).catch(lockFailed);
      channel.postMessage(HAND_OVER);
    } else {
      navigator.locks.request(GAME, {signal: AbortSignal.timeout(RELOAD_GRACE_MS)}, play).catch(lockFailed);
    }
  });

  // Export and import need the program running here (or stopped by Escape),
  // and the game in play rather than a replay watched over it.
  function gameHere() {
    if (!releaseGame) elsewhere();
    return playing && !_starhold_web_watching();
  }

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // Downloads game.sav as stored, after saving as S does.
  Module['exportSave'] = function () {
    if (!gameHere()) return Promise.resolve(false);
    _starhold_save();
    return new Promise(function (resolve) {
      Module['storeSave'](function () {
        if (!FS.analyzePath(SAVE).exists) {
          tell('There is no saved game to export.', 'OK', dismiss);
          resolve(false);
          return;
        }
        download(new Blob([FS.readFile(SAVE)], {type: 'application/octet-stream'}), SAVE);
        resolve(true);
      });
    });
  };

  // Bytes through one of the browser's gzip streams ('CompressionStream' or
  // 'DecompressionStream'), which the program's own stored blocks lack.
  function throughGzip(bytes, Stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(new Stream('gzip'))).arrayBuffer();
  }

  // Saves as S does, then downloads the replay that leads to that save,
  // compressed, as starhold-YYYY-MM-DD.starhold-replay (the local date).
  Module['exportReplay'] = function () {
    if (!gameHere()) return Promise.resolve(false);
    _starhold_save();
    if (!FS.analyzePath(REPLAY).exists) return Promise.resolve(false); // the program said why
    return throughGzip(FS.readFile(REPLAY), DecompressionStream).then(function (raw) {
      return throughGzip(raw, CompressionStream);
    }).then(function (packed) {
      var day = new Date(), date = [day.getFullYear(), day.getMonth() + 1, day.getDate()].map(function (n) {
        return String(n).padStart(2, '0');
      });
      download(new Blob([packed], {type: 'application/gzip'}), 'starhold-' + date.join('-') + '.starhold-replay');
      return true;
    });
  };

  // A refusal in the player's words, the game unchanged; the program's
  // reason goes to the console.
  function refuse(words, detail) {
    console.error(words + ': ' + detail);
    tell(words + '. The game goes on unchanged.', 'OK', dismiss);
    return false;
  }

  // Opens a replay file in the viewer over the game, which stays saved and
  // comes back when the viewer closes. A file that is not a replay of these
  // rules changes nothing and the player is told so. Resolves to whether
  // the viewer opened.
  Module['watchReplay'] = function (file) {
    if (!gameHere()) return Promise.resolve(false);
    var words = file.name + ' is not a replay this version of Starhold can play';
    return file.arrayBuffer().then(function (packed) {
      return throughGzip(packed, DecompressionStream);
    }).then(function (raw) {
      var problem = programProblem(new Uint8Array(raw), _starhold_web_watch_replay);
      return problem ? refuse(words, problem) : true;
    }, function () { return refuse(words, 'not gzip, or damaged'); });
  };

  // Opens the match in play in the viewer from its start, from its own
  // recording (written beside the save as it is saved); the game comes back
  // when the viewer closes. Resolves to whether the viewer opened.
  Module['watchMatch'] = function () {
    if (!gameHere()) return Promise.resolve(false);
    var problem = _starhold_web_watch_match();
    return Promise.resolve(problem ? refuse('This match cannot be watched now', UTF8ToString(problem)) : true);
  };

  // Why the program's ASK(address, size) turns BYTES down; '' when it takes them.
  function programProblem(bytes, ask) {
    var at = _malloc(Math.max(bytes.length, 1));
    if (!at) return 'far too large';
    HEAPU8.set(bytes, at);
    var why = ask(at, bytes.length);
    var problem = why ? UTF8ToString(why) : '';
    _free(at);
    return problem;
  }

  // A valid save replaces the game (as L loads) and is stored at once; any
  // other file changes nothing and the player is told why. Resolves to
  // whether the game was replaced.
  Module['importSave'] = function (file) {
    if (!gameHere()) return Promise.resolve(false);
    return file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var problem = programProblem(bytes, _starhold_save_problem);
      if (problem) return refuse(file.name + ' is not a Starhold save', problem);
      FS.writeFile(SAVE, bytes);
      _starhold_load();
      return new Promise(function (resolve) {
        Module['storeSave'](function (error) { resolve(!error); });
      });
    }, function (error) { return refuse(file.name + ' could not be read', error.message); });
  };
})();
