// The page's half of the web platform layer, called from web/*.cpp (declared in
// web/page.h): the canvas and its drawing, keyboard and pointer events, the
// typeface's metrics, and keeping the saved game in the browser's storage.
//
// The game draws in CSS pixels on a display of its own size (the game area's
// size when the game was made, kept beside the save); the canvas shows that
// display whole, scaled to fit the game area, with a backing store of device
// pixels. One base scale takes the game's pixels to the backing store's.
var LibraryStarhold = {
  $starhold__postset:
    "Module['saveStored'] = function () { return starhold.saveStored(); };" +
    "Module['storeSave'] = function (done) { starhold.storeSave(done); };" +
    "Module['framesDrawn'] = 0;",
  $starhold: {
    canvas: null,
    context: null,
    display: {width: 0, height: 0}, // the game's display, in CSS pixels
    passDisplay: null,              // the display as the pass under way began
    base: 1,                        // backing-store pixels per display pixel
    transform: [1, 0, 0, 1, 0, 0],  // the game's own
    styles: {}, // fillStyle and strokeStyle strings by packed colour
    fonts: [],
    currentFont: '',
    savedNode: null,
    syncing: false,
    syncAgain: false,
    afterSync: [],
    stopped: false,

    // Allegro's default blender adds the colour as given to the destination
    // scaled by (1 - alpha); source-over with the colour divided by alpha
    // gives the same sum.
    style: function (r, g, b, a) {
      var key = ((Math.round(r * 255) * 256 + Math.round(g * 255)) * 256 + Math.round(b * 255)) * 256 +
                Math.round(a * 255);
      var style = starhold.styles[key];
      if (style === undefined) {
        var scale = a > 0 && a < 1 ? 255 / a : 255;
        var channel = function (v) { return Math.min(255, Math.round(v * scale)); };
        style = 'rgba(' + channel(r) + ',' + channel(g) + ',' + channel(b) + ',' + a + ')';
        starhold.styles[key] = style;
      }
      return style;
    },

    useFont: function (font) {
      if (starhold.currentFont !== font.css) {
        starhold.context.font = font.css;
        starhold.currentFont = font.css;
      }
    },

    // Allegro's key codes for KeyboardEvent.code values.
    keycodes: (function () {
      var codes = {Escape: 59, Backspace: 63, Tab: 64, Enter: 67, Space: 75,
                   NumpadSubtract: 88, NumpadAdd: 89, NumpadEnter: 91};
      for (var k = 0; k < 26; k++) codes['Key' + String.fromCharCode(65 + k)] = 1 + k;
      for (var d = 0; d < 10; d++) {
        codes['Digit' + d] = 27 + d;
        codes['Numpad' + d] = 37 + d;
      }
      return codes;
    })(),

    // Allegro's event types and button numbers.
    KEY_DOWN: 10, MOUSE_AXES: 20, MOUSE_BUTTON_DOWN: 21, MOUSE_BUTTON_UP: 22,
    BUTTONS: [1, 3, 2],      // DOM's primary, middle, secondary
    BUTTON_BITS: [1, 4, 2],  // the same buttons in PointerEvent.buttons
    LEFT: 1, RIGHT: 2,

    pushKey: function (code) { _starhold_web_push_event(starhold.KEY_DOWN, starhold.keycodes[code], 0, 0); },
    pointer: null, // where the game's pointer was last put
    pushMove: function (at) {
      starhold.pointer = at;
      _starhold_web_push_event(starhold.MOUSE_AXES, at[0], at[1], 0);
    },
    pushButton: function (type, at, button) { _starhold_web_push_event(type, at[0], at[1], button); },
    pushClick: function (at, button) {
      starhold.pushButton(starhold.MOUSE_BUTTON_DOWN, at, button);
      starhold.pushButton(starhold.MOUSE_BUTTON_UP, at, button);
    },

    // A mouse or pen button went down or up (the press, the release, or a
    // second button of a chord).
    buttonChange: function (event) {
      var button = starhold.BUTTONS[event.button];
      if (!button) return;
      var down = (event.buttons & starhold.BUTTON_BITS[event.button]) !== 0;
      starhold.pushButton(down ? starhold.MOUSE_BUTTON_DOWN : starhold.MOUSE_BUTTON_UP,
                          starhold.pointerOn(event), button);
    },

    // Touch. The finger is the pointer: it moves it wherever it goes. While the
    // fleet dispatch panel is open (its ◀ and ▶ act while the button is held)
    // a finger is the left button, down from touch to lift. Elsewhere a touch
    // is still undecided when it lands: lifted soon it is a left click there;
    // held still for LONG_PRESS_MS it is a right click there, on the lift;
    // moved further than SLOP_PX it is the left button held from where it
    // landed; a second finger while it is undecided makes a right click at
    // the first finger, on the lift.
    touch: {
      LONG_PRESS_MS: 500,
      SLOP_PX: 10, // CSS pixels a still finger may wander
      first: null, // {id, x, y, at, since, state: 'undecided' | 'held' | 'two-finger'}

      down: function (event) {
        var touch = starhold.touch, at = starhold.pointerOn(event);
        if (touch.first) {
          if (touch.first.state === 'undecided') touch.first.state = 'two-finger';
          return;
        }
        touch.first = {id: event.pointerId, x: event.clientX, y: event.clientY, at: at,
                       since: performance.now(), state: 'undecided'};
        starhold.pushMove(at);
        if (_starhold_web_dispatch_panel_open()) touch.hold();
      },

      hold: function () {
        starhold.touch.first.state = 'held';
        starhold.pushButton(starhold.MOUSE_BUTTON_DOWN, starhold.touch.first.at, starhold.LEFT);
      },

      move: function (event) {
        var first = starhold.touch.first;
        if (!first || first.id !== event.pointerId) return;
        if (first.state === 'undecided' &&
            Math.hypot(event.clientX - first.x, event.clientY - first.y) > starhold.touch.SLOP_PX &&
            performance.now() - first.since < starhold.touch.LONG_PRESS_MS) {
          starhold.touch.hold();
        }
        if (first.state === 'held') starhold.pushMove(starhold.pointerOn(event));
      },

      up: function (event) {
        var touch = starhold.touch, first = touch.first;
        if (!first || first.id !== event.pointerId) return;
        touch.first = null;
        if (first.state === 'held') {
          starhold.pushButton(starhold.MOUSE_BUTTON_UP, starhold.pointerOn(event), starhold.LEFT);
        } else if (first.state === 'two-finger') {
          starhold.pushClick(first.at, starhold.RIGHT);
        } else if (first.state === 'undecided') {
          var long = performance.now() - first.since >= touch.LONG_PRESS_MS;
          starhold.pushClick(first.at, long ? starhold.RIGHT : starhold.LEFT);
        }
      },

      // The browser took the touch over: a held button is let go where it is.
      cancel: function (event) {
        var first = starhold.touch.first;
        if (!first || first.id !== event.pointerId) return;
        starhold.touch.first = null;
        if (first.state === 'held') starhold.pushButton(starhold.MOUSE_BUTTON_UP, first.at, starhold.LEFT);
      },
    },

    // Whole display pixels, like Allegro's mouse coordinates.
    pointerOn: function (event) {
      var box = starhold.canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - box.left) * starhold.display.width / box.width),
              Math.floor((event.clientY - box.top) * starhold.display.height / box.height)];
    },

    // The window less the control strip, in CSS pixels.
    gameArea: function () {
      var strip = document.getElementById('strip');
      return {width: window.innerWidth, height: window.innerHeight - (strip ? strip.offsetHeight : 0)};
    },

    // Shows the display whole in the game area: uniformly scaled, centred,
    // with one backing-store pixel per device pixel.
    fit: function () {
      var canvas = starhold.canvas, display = starhold.display, area = starhold.gameArea();
      var scale = Math.min(area.width / display.width, area.height / display.height);
      var width = display.width * scale, height = display.height * scale;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.style.left = (area.width - width) / 2 + 'px';
      canvas.style.top = (area.height - height) / 2 + 'px';
      starhold.base = scale * (window.devicePixelRatio || 1);
      var backingWidth = Math.round(display.width * starhold.base);
      var backingHeight = Math.round(display.height * starhold.base);
      // Once the loop has stopped nothing redraws, so the last frame keeps its pixels.
      if (!starhold.stopped && (canvas.width !== backingWidth || canvas.height !== backingHeight)) {
        canvas.width = backingWidth; // which resets the context's state
        canvas.height = backingHeight;
        starhold.context.textBaseline = 'alphabetic';
        starhold.currentFont = '';
      }
      starhold.applyTransform();
    },

    applyTransform: function () {
      var t = starhold.transform, base = starhold.base;
      starhold.context.setTransform(base * t[0], base * t[1], base * t[2], base * t[3], base * t[4], base * t[5]);
    },

    // The display a saved game was made on lives beside it, "WIDTH HEIGHT".
    DISPLAY_FILE: 'game.display',

    keptDisplay: function () {
      try {
        if (!FS.analyzePath('game.sav').exists) return null;
        var size = FS.readFile(starhold.DISPLAY_FILE, {encoding: 'utf8'}).split(' ').map(Number);
        return size[0] > 0 && size[1] > 0 ? {width: size[0], height: size[1]} : null;
      } catch (e) {
        return null;
      }
    },

    // A save written during a pass belongs to the display the pass began
    // with: N saves the old game before the display takes the window's size.
    keepDisplay: function () {
      var display = starhold.passDisplay;
      FS.writeFile(starhold.DISPLAY_FILE, display.width + ' ' + display.height);
    },

    saveNode: function () {
      try {
        return FS.lookupPath('game.sav').node;
      } catch (e) {
        return null;
      }
    },

    saveStored: function () {
      return !starhold.syncing && starhold.savedNode === starhold.saveNode();
    },

    // Stores "game.sav" as it is now; DONE(error) follows once it is stored.
    // A save stored outside a pass (on leaving, handed over, imported)
    // belongs to the display shown now.
    storeSave: function (done) {
      if (starhold.passDisplay) starhold.keepDisplay();
      starhold.savedNode = starhold.saveNode();
      starhold.syncSaves(done);
    },

    // One write to IndexedDB at a time; a save made meanwhile is written after it.
    // The callbacks learn whether the last write failed; Module.onSaveStored,
    // if set, hears of every save stored.
    syncSaves: function (done) {
      if (done) starhold.afterSync.push(done);
      if (starhold.syncing) {
        starhold.syncAgain = true;
        return;
      }
      starhold.syncing = true;
      FS.syncfs(false, function (error) {
        if (error) console.error('the save could not be stored in the browser: ' + error);
        starhold.syncing = false;
        if (starhold.syncAgain) {
          starhold.syncAgain = false;
          starhold.syncSaves();
          return;
        }
        if (!error && Module['onSaveStored']) Module['onSaveStored']();
        var waiting = starhold.afterSync;
        starhold.afterSync = [];
        waiting.forEach(function (f) { f(error); });
      });
    },
  },

  starhold_js_game_area_width: function () { return Math.floor(starhold.gameArea().width); },
  starhold_js_game_area_height: function () { return Math.floor(starhold.gameArea().height); },
  starhold_js_kept_display_width: function () { var kept = starhold.keptDisplay(); return kept ? kept.width : 0; },
  starhold_js_kept_display_height: function () { var kept = starhold.keptDisplay(); return kept ? kept.height : 0; },

  // Also called again when the display takes a new size.
  starhold_js_create_display: function (width, height) {
    if (!starhold.canvas) {
      starhold.canvas = document.getElementById('display');
      starhold.context = starhold.canvas.getContext('2d', {alpha: false});
      window.addEventListener('resize', starhold.fit);
    }
    starhold.display = {width: width, height: height};
    if (!starhold.passDisplay) starhold.passDisplay = starhold.display;
    starhold.fit();
  },

  starhold_js_flip: function () { Module['framesDrawn'] += 1; },

  starhold_js_clear: function (r, g, b) {
    var context = starhold.context;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = starhold.style(r, g, b, 1);
    context.fillRect(0, 0, starhold.canvas.width, starhold.canvas.height);
    starhold.applyTransform();
  },

  starhold_js_use_transform: function (a, b, c, d, e, f) {
    starhold.transform = [a, b, c, d, e, f];
    if (starhold.context) starhold.applyTransform();
  },

  starhold_js_install_keyboard: function () {
    window.addEventListener('keydown', function (event) {
      if (event.ctrlKey || event.metaKey || event.altKey) return; // the browser's own shortcuts
      var keycode = starhold.keycodes[event.code];
      if (keycode === undefined) return;
      event.preventDefault(); // Tab, Backspace, Enter and the rest belong to the game
      if (!event.repeat) starhold.pushKey(event.code);
    });
  },

  // One path for mouse, pen and touch. Mouse and pen: presses count on the
  // canvas; moves and releases anywhere count while a button is held, as a
  // desktop window sees them. Touch: see starhold.touch.
  starhold_js_install_mouse: function () {
    var canvas = document.getElementById('display');
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    canvas.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      if (event.pointerType === 'touch') starhold.touch.down(event);
      else starhold.buttonChange(event);
    });
    canvas.addEventListener('pointermove', function (event) {
      if (event.pointerType === 'touch') return starhold.touch.move(event);
      if (event.button >= 0) return starhold.buttonChange(event); // another button of a chord
      starhold.pushMove(starhold.pointerOn(event));
    });
    canvas.addEventListener('pointerup', function (event) {
      if (event.pointerType === 'touch') starhold.touch.up(event);
      else starhold.buttonChange(event);
    });
    canvas.addEventListener('pointercancel', function (event) {
      if (event.pointerType === 'touch') starhold.touch.cancel(event);
    });
  },

  // Metrics as FreeType gives them for an em of the size: the ascent rounded
  // up, the line height rounded (web/page.js read the typeface's tables).
  // Returns the font's number, or -1 when the page has not loaded the file.
  starhold_js_load_font: function (filename, size) {
    var typeface = Module['typefaces'][UTF8ToString(filename)];
    if (!typeface) return -1;
    var em = size / typeface.unitsPerEm;
    starhold.fonts.push({
      css: size + 'px "' + typeface.family + '"',
      ascent: Math.ceil(typeface.ascender * em),
      lineHeight: Math.round((typeface.ascender - typeface.descender + typeface.lineGap) * em),
    });
    return starhold.fonts.length - 1;
  },

  starhold_js_font_line_height: function (font) { return starhold.fonts[font].lineHeight; },

  starhold_js_text_width: function (font, text) {
    starhold.useFont(starhold.fonts[font]);
    return Math.round(starhold.context.measureText(UTF8ToString(text)).width);
  },

  starhold_js_text: function (font, r, g, b, a, x, y, align, text) {
    var context = starhold.context, record = starhold.fonts[font];
    starhold.useFont(record);
    context.textAlign = align === 1 ? 'center' : align === 2 ? 'right' : 'left';
    context.fillStyle = starhold.style(r, g, b, a);
    context.fillText(UTF8ToString(text), x, y + record.ascent);
  },

  starhold_js_line: function (x1, y1, x2, y2, r, g, b, a, thickness) {
    var context = starhold.context;
    context.beginPath();
    context.moveTo(x1, y1);
    context.lineTo(x2, y2);
    context.lineWidth = thickness > 0 ? thickness : 1;
    context.strokeStyle = starhold.style(r, g, b, a);
    context.stroke();
  },

  starhold_js_circle: function (cx, cy, radius, r, g, b, a, thickness) {
    var context = starhold.context;
    context.beginPath();
    context.arc(cx, cy, radius, 0, 2 * Math.PI);
    context.lineWidth = thickness > 0 ? thickness : 1;
    context.strokeStyle = starhold.style(r, g, b, a);
    context.stroke();
  },

  starhold_js_disc: function (cx, cy, radius, r, g, b, a) {
    var context = starhold.context;
    context.beginPath();
    context.arc(cx, cy, radius, 0, 2 * Math.PI);
    context.fillStyle = starhold.style(r, g, b, a);
    context.fill();
  },

  starhold_js_rectangle: function (x1, y1, x2, y2, r, g, b, a) {
    var context = starhold.context;
    context.fillStyle = starhold.style(r, g, b, a);
    context.fillRect(x1, y1, x2 - x1, y2 - y1);
  },

  starhold_js_rounded_rectangle: function (x1, y1, x2, y2, rx, ry, r, g, b, a) {
    var context = starhold.context;
    context.beginPath();
    context.roundRect(x1, y1, x2 - x1, y2 - y1, [{x: rx, y: ry}]);
    context.fillStyle = starhold.style(r, g, b, a);
    context.fill();
  },

  starhold_js_triangle: function (x1, y1, x2, y2, x3, y3, r, g, b, a) {
    var context = starhold.context;
    context.beginPath();
    context.moveTo(x1, y1);
    context.lineTo(x2, y2);
    context.lineTo(x3, y3);
    context.fillStyle = starhold.style(r, g, b, a);
    context.fill();
  },

  // Vertices of ALLEGRO_VERTEX: x, y, z, u, v, then the colour's r, g, b, a.
  // A run of triangles of one colour is filled as one path, so the seams
  // between the triangles of a quad do not show through antialiasing.
  starhold_js_triangles: function (vertices, count) {
    var context = starhold.context, at = vertices >> 2, FLOATS = 9, runColour = '';
    for (var t = 0; t + 3 <= count; t += 3) {
      var first = at + t * FLOATS;
      var colour = starhold.style(HEAPF32[first + 5], HEAPF32[first + 6], HEAPF32[first + 7], HEAPF32[first + 8]);
      if (colour !== runColour) {
        if (runColour) context.fill();
        context.beginPath();
        context.fillStyle = colour;
        runColour = colour;
      }
      context.moveTo(HEAPF32[first], HEAPF32[first + 1]);
      context.lineTo(HEAPF32[first + FLOATS], HEAPF32[first + FLOATS + 1]);
      context.lineTo(HEAPF32[first + 2 * FLOATS], HEAPF32[first + 2 * FLOATS + 1]);
      context.closePath();
    }
    if (runColour) context.fill();
  },

  // After each pass: a new "game.sav" (every save makes a new file) goes to
  // the browser's storage.
  starhold_js_keep_saves: function () {
    var node = starhold.saveNode();
    if (node !== null && node !== starhold.savedNode) {
      starhold.savedNode = node;
      starhold.keepDisplay();
      starhold.syncSaves();
    }
    starhold.passDisplay = starhold.display;
  },

  // After the last pass: once the save is stored, the page says so.
  starhold_js_stopped: function () {
    starhold.stopped = true;
    starhold.storeSave(function () {
      var message = document.getElementById('message');
      message.textContent = 'Game saved. Reload to play on.';
      message.hidden = false;
      message.scrollIntoView();
    });
  },
};

autoAddDeps(LibraryStarhold, '$starhold');
mergeInto(LibraryManager.library, LibraryStarhold);
