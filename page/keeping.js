// Keeping the game in the browser: one tab at a time plays it, it is saved and
// stored whenever the page is hidden or closed, and it goes out and comes in
// as a game.sav file (Module.exportSave, Module.importSave); its replay goes
// out gzipped (Module.exportReplay), and a replay file, the match itself or
// a replay link is watched over it without touching it (Module.watchReplay,
// Module.watchMatch, Module.watchLink, and a link the page is opened at);
// Module.share copies a link to the match, or to the replay watched at the
// moment shown.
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
      notice.setAttribute('aria-label', 'Starhold');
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
    else openedLink();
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

  // The match's replay as S saves it, compressed: what Export replay
  // downloads and Share links to; null when it was not written (the program
  // said why).
  function packedMatch() {
    _starhold_save();
    if (!FS.analyzePath(REPLAY).exists) return Promise.resolve(null);
    return throughGzip(FS.readFile(REPLAY), DecompressionStream).then(function (raw) {
      return throughGzip(raw, CompressionStream);
    });
  }

  // Saves as S does, then downloads the replay that leads to that save,
  // compressed, as starhold-YYYY-MM-DD.starhold-replay (the local date).
  Module['exportReplay'] = function () {
    if (!gameHere()) return Promise.resolve(false);
    return packedMatch().then(function (packed) {
      if (!packed) return false;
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
      var problem = askProgram(new Uint8Array(raw), _starhold_web_watch_replay);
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

  // The text the program's ASK(address, size) answers BYTES with ('' for
  // none): why it turns them down, or what it makes of them.
  function askProgram(bytes, ask) {
    var at = _malloc(Math.max(bytes.length, 1));
    if (!at) return 'far too large';
    HEAPU8.set(bytes, at);
    var why = ask(at, bytes.length);
    var problem = why ? UTF8ToString(why) : '';
    _free(at);
    return problem;
  }

  // Links (game/replay_link.h): the program reads and makes the fragment,
  // the browser's streams gzip.
  var LINK_DAMAGED = 'This link is cut short or damaged';
  var LINK_FOREIGN = 1, LINK_NOT_CHECKED = 2; // why the program refused a link's replay (page/main.cpp)

  // The gzip BYTES unpacked, refused past MOST bytes.
  function unpacked(bytes, most) {
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')).getReader();
    var pieces = [], size = 0;
    return reader.read().then(function more(piece) {
      if (piece.done) return new Blob(pieces).arrayBuffer();
      if ((size += piece.value.length) > most) throw new Error('unpacks to more than ' + most + ' bytes');
      pieces.push(piece.value);
      return reader.read().then(more);
    });
  }

  // Watches the replay of a link's FRAGMENT (from its '#') over the game, at
  // the link's moment. Resolves to whether the viewer opened.
  Module['watchLink'] = function (fragment) {
    if (!gameHere()) return Promise.resolve(false);
    var read; // what the program read: see starhold_web_read_link
    askProgram(new TextEncoder().encode(fragment + '\0'), function (at, size) {
      read = _starhold_web_read_link(at, size) >> 2;
    });
    if (HEAPU32[read]) return Promise.resolve(refuse(LINK_DAMAGED, UTF8ToString(HEAPU32[read])));
    var packed = HEAPU32[read + 1];
    return unpacked(HEAPU8.slice(packed, packed + HEAPU32[read + 2]), HEAPU32[read + 3]).then(function (raw) {
      var problem = askProgram(new Uint8Array(raw), _starhold_web_watch_link);
      if (!problem) return true;
      // A daily result that does not check says why in the player's words.
      if (HEAPU32[read + 4] === LINK_NOT_CHECKED) return refuse(problem, 'the daily result refused');
      return refuse(HEAPU32[read + 4] === LINK_FOREIGN ? 'This link is not a replay this version of Starhold can play'
                                                       : LINK_DAMAGED, problem);
    }, function (error) { return refuse(LINK_DAMAGED, 'not gzip, or damaged: ' + error.message); });
  };

  // The page opened at a link (or sent to one) watches it; the address then
  // drops the fragment, so a reload plays on rather than watching again.
  function openedLink() {
    if (location.hash.length < 2) return;
    var fragment = location.hash;
    history.replaceState(null, '', location.href.split('#')[0]);
    Module['watchLink'](fragment);
  }
  window.addEventListener('hashchange', function () {
    if (location.hash.length > 1) location.reload(); // the game saved on leaving, as ever
  });

  // Copies a link to the match in play (saved as S saves it), or while a
  // replay is watched to that replay at the moment shown. Where the clipboard
  // is refused the link shows selected, to copy by hand. Resolves to whether
  // it was copied.
  Module['share'] = function () {
    var watching = _starhold_web_watching();
    if (!gameHere() && !watching) return Promise.resolve(false);
    var shown = watching && _starhold_web_watched_replay() >> 2;
    return (watching ? throughGzip(HEAPU8.slice(HEAPU32[shown], HEAPU32[shown] + HEAPU32[shown + 1]), CompressionStream)
                     : packedMatch()).then(function (packed) {
      var fragment = packed ? askProgram(new Uint8Array(packed), _starhold_web_link_fragment) : '';
      if (fragment[0] !== '#') return refuse('This match cannot be shared now', packed ? 'too long for a link' : 'not saved');
      var link = location.href.split('#')[0] + fragment;
      return Promise.resolve(link).then(function () { // no navigator.clipboard off HTTPS and 127.0.0.1: refused too
        return navigator.clipboard.writeText(link);
      }).then(function () { return true; }, function (error) {
        console.log('the link shows, the clipboard refused: ' + error);
        tell('Copy this link to share the match:', 'OK', dismiss);
        var field = notice.insertBefore(document.createElement('input'), notice.lastChild);
        field.id = 'share-link';
        field.readOnly = true;
        field.value = link;
        field.style.cssText = 'display:block;width:100%';
        field.select();
        return false;
      });
    });
  };

  // A valid save replaces the game (as L loads) and is stored at once; any
  // other file changes nothing and the player is told why. Resolves to
  // whether the game was replaced.
  Module['importSave'] = function (file) {
    if (!gameHere()) return Promise.resolve(false);
    return file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var problem = askProgram(bytes, _starhold_save_problem);
      if (problem) return refuse(file.name + ' is not a Starhold save', problem);
      FS.writeFile(SAVE, bytes);
      _starhold_load();
      return new Promise(function (resolve) {
        Module['storeSave'](function (error) { resolve(!error); });
      });
    }, function (error) { return refuse(file.name + ' could not be read', error.message); });
  };
})();
