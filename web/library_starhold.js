// The page's half of the web platform layer, called from web/*.cpp (declared in
// web/page.h): the canvas and its drawing, keyboard and mouse events, the
// typeface's metrics, and keeping the saved game in the browser's storage.
var LibraryStarhold = {
  $starhold__postset:
    "Module['saveStored'] = function () { return starhold.saveStored(); };" +
    "Module['storeSave'] = function (done) { starhold.storeSave(done); };" +
    "Module['framesDrawn'] = 0;",
  $starhold: {
    canvas: null,
    context: null,
    transform: [1, 0, 0, 1, 0, 0],
    styles: {}, // fillStyle and strokeStyle strings by packed colour
    fonts: [],
    currentFont: '',
    savedNode: null,
    syncing: false,
    syncAgain: false,
    afterSync: [],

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
    BUTTONS: [1, 3, 2], // DOM's primary, middle, secondary

    // Whole canvas pixels, like Allegro's mouse coordinates.
    pointerOn: function (event) {
      var canvas = starhold.canvas, box = canvas.getBoundingClientRect();
      return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
              Math.floor((event.clientY - box.top) * canvas.height / box.height)];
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
    storeSave: function (done) {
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

  starhold_js_window_width: function () { return window.innerWidth; },
  starhold_js_window_height: function () { return window.innerHeight; },

  starhold_js_create_display: function (width, height) {
    var canvas = document.getElementById('display');
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    starhold.canvas = canvas;
    starhold.context = canvas.getContext('2d', {alpha: false});
    starhold.context.textBaseline = 'alphabetic';
  },

  starhold_js_flip: function () { Module['framesDrawn'] += 1; },

  starhold_js_clear: function (r, g, b) {
    var context = starhold.context;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = starhold.style(r, g, b, 1);
    context.fillRect(0, 0, starhold.canvas.width, starhold.canvas.height);
    context.setTransform.apply(context, starhold.transform);
  },

  starhold_js_use_transform: function (a, b, c, d, e, f) {
    starhold.transform = [a, b, c, d, e, f];
    if (starhold.context) starhold.context.setTransform(a, b, c, d, e, f);
  },

  starhold_js_install_keyboard: function () {
    window.addEventListener('keydown', function (event) {
      if (event.ctrlKey || event.metaKey || event.altKey) return; // the browser's own shortcuts
      var keycode = starhold.keycodes[event.code];
      if (keycode === undefined) return;
      event.preventDefault(); // Tab, Backspace, Enter and the rest belong to the game
      if (!event.repeat) _starhold_web_push_event(starhold.KEY_DOWN, keycode, 0, 0);
    });
  },

  // Presses count on the canvas; moves and releases anywhere count while a
  // button is held, as a desktop window sees them.
  starhold_js_install_mouse: function () {
    var canvas = document.getElementById('display');
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    canvas.addEventListener('mousedown', function (event) {
      var at = starhold.pointerOn(event);
      event.preventDefault();
      _starhold_web_push_event(starhold.MOUSE_BUTTON_DOWN, at[0], at[1], starhold.BUTTONS[event.button] || 0);
    });
    window.addEventListener('mouseup', function (event) {
      if (!starhold.canvas) return;
      var at = starhold.pointerOn(event);
      _starhold_web_push_event(starhold.MOUSE_BUTTON_UP, at[0], at[1], starhold.BUTTONS[event.button] || 0);
    });
    window.addEventListener('mousemove', function (event) {
      if (!starhold.canvas || (event.target !== starhold.canvas && event.buttons === 0)) return;
      var at = starhold.pointerOn(event);
      _starhold_web_push_event(starhold.MOUSE_AXES, at[0], at[1], 0);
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
    if (node === null || node === starhold.savedNode) return;
    starhold.savedNode = node;
    starhold.syncSaves();
  },

  // After the last pass: once the save is stored, the page says so.
  starhold_js_stopped: function () {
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
