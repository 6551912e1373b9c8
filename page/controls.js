// The game page's control strip: a button for each thing only a key or a
// right click does, each pushing the very input the key or click would; the
// help dialog, which F1 and H open too; and on a first visit the game's hint,
// gone once the game has run.
var LibraryStarholdControls = {
  $controls__deps: ['$starhold'],
  $controls: {
    STARTED_KEY: 'starhold-started', // localStorage: the game has run here once
    SETTINGS_KEY: 'starhold-settings', // localStorage: the settings' key=value text
    shown: {},

    byId: function (id) { return document.getElementById(id); },

    // What a right click on empty space does: on the map it pauses, paused it
    // resumes. The pointer goes to a place over no star for the click and then
    // back. While a star is picked or a panel is open the control waits, as a
    // right click there would do something else.
    resumeOrPause: function () {
      var empty = _starhold_web_empty_point();
      if (empty < 0) return;
      var at = [empty % 65536, Math.floor(empty / 65536)], pointer = starhold.pointer;
      starhold.pushMove(at);
      starhold.pushClick(at, starhold.RIGHT);
      if (pointer) starhold.pushMove(pointer);
    },

    // A refusal (no user gesture the browser accepts) leaves the page as it is.
    toggleFullScreen: function () {
      var change = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
      change.catch(function (error) { console.error('full screen: ' + error.message); });
    },

    fullScreenChanged: function () {
      controls.byId('full-screen').textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
      starhold.fit();
    },

    // Help opens at its top, not where its focused Close button lies, with
    // the help of what is shown now: the game, or the replay watched.
    openHelp: function () {
      var help = controls.byId('help-dialog');
      controls.fillHelp();
      help.showModal();
      help.scrollTop = 0;
    },

    // F1 and H open the page's one help, as the strip's Help does, and close
    // it again; the game never sees them.
    helpKey: function (event) {
      if ((event.code !== 'F1' && event.code !== 'KeyH') || event.ctrlKey || event.metaKey || event.altKey) return;
      var help = controls.byId('help-dialog');
      if (!help.open && starhold.pageDialogOpen()) return; // a notice takes every key
      if (!help.open && event.code === 'KeyH' && _starhold_web_search_open()) return; // a letter of a name
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.repeat) return;
      if (help.open) help.close(); else controls.openHelp();
    },

    // F6, the browsers' key for moving between the parts of a page, moves the
    // keys between the map and the control strip; the game never sees it.
    stripKey: function (event) {
      if (event.code !== 'F6' || event.ctrlKey || event.metaKey || event.altKey) return;
      if (starhold.pageDialogOpen()) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (controls.onStrip(document.activeElement)) {
        Module.displayCanvas.focus();
        return;
      }
      var first = Array.prototype.find.call(controls.byId('strip').querySelectorAll('button, input'), function (c) {
        return c.offsetParent !== null && !c.disabled;
      });
      if (first) first.focus();
    },

    onStrip: function (element) {
      return controls.byId('strip').contains(element) || controls.byId('more-menu').contains(element);
    },

    // The keys a focused control of the strip works by are its own, not the
    // game's; Escape there goes back to the map. The rest stay the game's.
    CONTROL_KEYS: ['Enter', 'NumpadEnter', 'Space', 'Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
                   'Home', 'End', 'Escape'],
    keyOnStrip: function (event) {
      if (controls.CONTROL_KEYS.indexOf(event.code) < 0) return;
      event.stopPropagation();
      if (event.code !== 'Escape') return;
      event.preventDefault();
      Module.displayCanvas.focus();
    },

    // A line over the strip for a moment: what a control just did.
    CONFIRMATION_MS: 2000,
    confirmationTimer: 0,
    confirm: function (text) {
      var line = controls.byId('confirmation');
      line.textContent = text;
      line.hidden = false;
      clearTimeout(controls.confirmationTimer);
      controls.confirmationTimer = setTimeout(function () { line.hidden = true; }, controls.CONFIRMATION_MS);
    },

    // Confirms once the promise says the thing was done.
    confirmWhen: function (done, text) {
      done.then(function (ok) { if (ok) controls.confirm(text); });
    },

    importChosen: function () {
      var input = controls.byId('import-file');
      if (input.files.length) controls.confirmWhen(Module['importSave'](input.files[0]), 'Imported ' + input.files[0].name);
      input.value = '';
    },

    replayChosen: function () {
      var input = controls.byId('replay-file');
      if (input.files.length) controls.confirmWhen(Module['watchReplay'](input.files[0]), 'Watching ' + input.files[0].name);
      input.value = '';
    },

    // What stands for the game in play, put away while a replay is watched
    // over it: the viewer takes every key, and the game is kept as saved.
    // Slower and Faster stay: the viewer's − and + set the replay's speed;
    // so do Marks, which C shows there too.
    GAME_CONTROLS: ['resume-pause', 'whole-galaxy', 'speed-figure', 'autopilot', 'save', 'load', 'new-game',
                    'standings', 'mute', 'export', 'import', 'export-replay', 'watch-replay', 'watch-match'],

    // The program's help (the text the desktop's help view draws) as the
    // dialog's text: the intro as a paragraph, a table under each heading;
    // the touch section first where the finger is the pointer.
    fillHelp: function () {
      var into = controls.byId('help-text'), table = null, intro = [];
      var touchFirst = window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
      into.textContent = '';
      UTF8ToString(_starhold_web_help_text(touchFirst)).split('\n').forEach(function (line) {
        var parts = line.split('\t');
        if (parts[0] === 'P') {
          intro.push(parts[1]);
        } else if (parts[0] === 'H') {
          var heading = document.createElement('h3');
          heading.textContent = parts[1];
          into.appendChild(heading);
          table = into.appendChild(document.createElement('table'));
        } else if (parts[0] === 'R') {
          var row = table.insertRow();
          row.insertCell().textContent = parts[1];
          row.insertCell().textContent = parts[2];
        }
      });
      var paragraph = document.createElement('p');
      paragraph.textContent = intro.join(' ');
      into.insertBefore(paragraph, into.firstChild);
    },

    // The strip folds: below the width all its controls need, those marked
    // data-fold go into the More menu, the highest mark first, until the rest
    // fit; each keeps its place in the order of the strip.
    folding: null, // {item, place}: each foldable control and the marker of its place in the strip

    fold: function () {
      var strip = controls.byId('strip'), menu = controls.byId('more-menu'), more = controls.byId('more');
      if (!controls.folding) {
        controls.folding = Array.prototype.map.call(strip.querySelectorAll('[data-fold]'), function (item) {
          var place = document.createComment(item.id);
          item.parentNode.insertBefore(place, item);
          return {item: item, place: place};
        });
      }
      var folding = controls.folding;
      // Only what the menu holds moves back: a control moved while a press on it
      // is down (the game's state changing under the pointer) would lose its click.
      folding.forEach(function (f) {
        if (f.place.nextSibling !== f.item) f.place.parentNode.insertBefore(f.item, f.place.nextSibling);
      });
      more.hidden = true;
      var overflows = function () { return strip.scrollWidth > strip.clientWidth; };
      if (overflows()) {
        more.hidden = false;
        var marks = folding.map(function (f) { return Number(f.item.dataset.fold); });
        // Controls of one mark go together (Slower and Faster).
        for (var mark = Math.max.apply(null, marks); mark > 0 && overflows(); mark--) {
          folding.forEach(function (f) { if (Number(f.item.dataset.fold) === mark) f.item.remove(); });
        }
        folding.forEach(function (f) { if (!f.item.isConnected) menu.appendChild(f.item); });
      } else {
        controls.showMenu(false);
      }
    },

    showMenu: function (open) {
      controls.byId('more-menu').hidden = !open;
      controls.byId('more').setAttribute('aria-expanded', open ? 'true' : 'false');
    },

    // Updates an element only when what it shows changes, and the strip's
    // folding, which follows the widths of what it shows.
    show: function (key, value, apply) {
      if (controls.shown[key] === value) return;
      controls.shown[key] = value;
      apply(value);
      controls.fold();
    },
  },

  starhold_js_install_controls__deps: ['$controls'],
  starhold_js_install_controls: function () {
    var actions = {
      'resume-pause': controls.resumeOrPause,
      'speed-down': function () { starhold.pushKey('NumpadSubtract'); },
      'speed-up': function () { starhold.pushKey('NumpadAdd'); },
      'autopilot': function () { starhold.pushKey('KeyD'); },
      // The game's own notice says what Save and Load did, as for their keys.
      'save': function () { starhold.pushKey('KeyS'); },
      'load': function () { starhold.pushKey('KeyL'); },
      'new-game': function () { starhold.pushKey('KeyN'); },
      'standings': function () { starhold.pushKey('KeyG'); },
      'marks': function () { starhold.pushKey('KeyC'); },
      'mute': function () { starhold.pushKey('KeyM'); },
      'whole-galaxy': function () { starhold.pushKey('Home'); },
      'full-screen': controls.toggleFullScreen,
      'help': controls.openHelp,
      'export': function () { controls.confirmWhen(Module['exportSave'](), 'Exported game.sav'); },
      'import': function () { controls.byId('import-file').click(); },
      'export-replay': function () { controls.confirmWhen(Module['exportReplay'](), 'Exported the replay'); },
      'watch-replay': function () { controls.byId('replay-file').click(); },
      'watch-match': function () { controls.confirmWhen(Module['watchMatch'](), 'Watching this match'); },
      'share': function () { controls.confirmWhen(Module['share'](), 'Link copied'); },
      'back-to-game': function () { starhold.pushKey('Escape'); },
      'more': function () { controls.showMenu(controls.byId('more-menu').hidden); },
    };
    Object.keys(actions).forEach(function (id) {
      var button = controls.byId(id);
      button.addEventListener('click', function (event) {
        if (id !== 'more') controls.showMenu(false);
        actions[id]();
        if (event.detail > 0) button.blur(); // a click, not a key: the keys stay the game's
      });
    });
    window.addEventListener('keydown', controls.helpKey, true); // before the game's keys
    window.addEventListener('keydown', controls.stripKey, true);
    controls.byId('strip').addEventListener('keydown', controls.keyOnStrip);
    controls.byId('more-menu').addEventListener('keydown', controls.keyOnStrip);
    try {
      var kept = localStorage.getItem(controls.SETTINGS_KEY);
      if (kept !== null) {
        var size = lengthBytesUTF8(kept) + 1, at = _malloc(size);
        stringToUTF8(kept, at, size);
        _starhold_web_use_settings(at);
        _free(at);
      }
    } catch (e) {} // storage refused: the defaults
    window.addEventListener('resize', controls.fold);
    controls.fold();
    controls.byId('import-file').addEventListener('change', controls.importChosen);
    controls.byId('replay-file').addEventListener('change', controls.replayChosen);
    var volume = controls.byId('volume');
    volume.addEventListener('input', function () { _starhold_web_set_volume(Number(volume.value)); });
    volume.addEventListener('change', function () { volume.blur(); }); // the keys stay the game's
    volume.value = /volume=(\d+)/.exec(UTF8ToString(_starhold_web_settings()))[1];
    var help = controls.byId('help-dialog');
    controls.byId('help-close').addEventListener('click', function () { help.close(); });
    // Closed, the help hands the keys back to the map, not to the control that opened it.
    help.addEventListener('close', function () { Module.displayCanvas.focus(); });
    // A tap or click on the dimmed page around the help closes it, as Escape does.
    help.addEventListener('click', function (event) {
      var box = help.getBoundingClientRect();
      if (event.target === help && (event.clientX < box.left || event.clientX > box.right ||
                                    event.clientY < box.top || event.clientY > box.bottom)) help.close();
    });
    // Touching the map puts the More menu away; the touch acts on the map as ever.
    Module.displayCanvas.addEventListener('pointerdown', function () { controls.showMenu(false); });
    document.addEventListener('fullscreenchange', controls.fullScreenChanged);
    controls.byId('full-screen').hidden = !document.fullscreenEnabled; // phones without it
    var started = false;
    try {
      started = localStorage.getItem(controls.STARTED_KEY) !== null;
    } catch (e) {} // storage refused: the hint shows each visit
    if (!started) _starhold_web_show_first_start_hint();
    controls.fold();
  },

  starhold_js_show_state__deps: ['$controls'],
  starhold_js_show_state: function (gameSpeed, paused, autopilot, onMap, marks, muted, watching) {
    controls.show('speed', gameSpeed, function (v) { controls.byId('speed').textContent = v; });
    controls.show('paused', paused, function (v) {
      controls.byId('resume-pause').textContent = v ? 'Resume' : 'Pause';
      if (v) return;
      try {
        localStorage.setItem(controls.STARTED_KEY, '1');
      } catch (e) {}
    });
    controls.show('onMap', onMap, function (v) { controls.byId('resume-pause').disabled = !v; });
    controls.show('autopilot', autopilot, function (v) {
      controls.byId('autopilot').setAttribute('aria-pressed', v ? 'true' : 'false');
    });
    controls.show('marks', marks, function (v) {
      controls.byId('marks').setAttribute('aria-pressed', v ? 'true' : 'false');
    });
    controls.show('muted', muted, function (v) {
      controls.byId('mute').setAttribute('aria-pressed', v ? 'true' : 'false');
    });
    controls.show('watching', watching, function (v) {
      controls.GAME_CONTROLS.forEach(function (id) { controls.byId(id).hidden = !!v; });
      controls.byId('back-to-game').hidden = !v;
    });
    // The settings are kept whenever one of them changes.
    controls.show('settings', marks + ' ' + muted + ' ' + controls.byId('volume').value, function () {
      try {
        localStorage.setItem(controls.SETTINGS_KEY, UTF8ToString(_starhold_web_settings()));
      } catch (e) {}
    });
  },
};

autoAddDeps(LibraryStarholdControls, '$controls');
mergeInto(LibraryManager.library, LibraryStarholdControls);
