// The JavaScript half of the web platform layer, called from platform/web/*.cpp
// (declared in canvas.h): the canvas and its drawing, keyboard and pointer
// events, and the typeface's metrics. Allegro's numbers come from its headers
// (allegro_constants.js, made at build time).
//
// The game draws in CSS pixels on a display of its own size (the game area's
// size when the game was made, or the size the page kept beside its save:
// Module.keptDisplay); the canvas shows that display whole, scaled to fit the
// game area, with a backing store of device pixels. One base scale takes the
// game's pixels to the backing store's.
var LibraryStarhold = {
  $starhold__deps: ['$allegro'],
  $starhold__postset: "Module['framesDrawn'] = 0;",
  $starhold: {
    canvas: null,
    context: null,
    display: {width: 0, height: 0}, // the game's display, in CSS pixels
    base: 1,                        // backing-store pixels per display pixel
    transform: [1, 0, 0, 1, 0, 0],  // the game's own
    styles: {}, // fillStyle and strokeStyle strings by packed colour
    fonts: [],
    currentFont: '',
    stopped: false, // set by the page once the program draws no more

    // Allegro's default blender adds the colour as given to the destination
    // scaled by (1 - alpha); source-over with the colour divided by alpha
    // gives the same sum.
    colourKey: function (r, g, b, a) {
      return ((Math.round(r * 255) * 256 + Math.round(g * 255)) * 256 + Math.round(b * 255)) * 256 +
             Math.round(a * 255);
    },

    style: function (r, g, b, a) {
      var key = starhold.colourKey(r, g, b, a);
      var style = starhold.styles[key];
      if (style === undefined) {
        var scale = a > 0 && a < 1 ? 255 / a : 255;
        var channel = function (v) { return Math.min(255, Math.round(v * scale)); };
        style = 'rgba(' + channel(r) + ',' + channel(g) + ',' + channel(b) + ',' + a + ')';
        starhold.styles[key] = style;
      }
      return style;
    },

    // Round shapes (star bodies, fleet rings) are drawn once each into a
    // sheet, at the canvas's current scale and centred on a whole pixel, and
    // their pixels kept. A large batch of them is then blended here, pixel by
    // pixel, into a layer as big as the canvas, which goes onto the canvas in
    // one drawImage: the canvas spends several microseconds on each shape it
    // traces, far more than this copying. A shape centred on a whole pixel
    // covers the same pixels wherever it lies, and blending the batch in a
    // layer first gives the sum the canvas gives (source-over is associative),
    // but for rounding. Cells are packed in shelves; the sheet starts afresh
    // when the scale changes.
    roundSheet: {canvas: null, context: null, scale: 0, cells: null, x: 0, y: 0, shelf: 0},
    ROUND_SHEET_SIZE: 1024,
    ROUND_SHEET_LARGEST: 64, // device pixels from centre to edge; larger shapes are drawn directly
    layer: {canvas: null, context: null, image: null, pixels: null},
    // A batch goes through the layer when the canvas would take longer to
    // trace its shapes than to take the layer's part they cover: measured on
    // Chromium's software canvas, a shape costs about as much as this many
    // pixels of layer.
    LAYER_PIXELS_PER_SHAPE: 2000,

    // A circle about (x, y) traced in the context and stroked with the
    // thickness, or filled when the thickness is 0.
    traceRoundShape: function (context, x, y, radius, thickness, style) {
      context.beginPath();
      context.arc(x, y, radius, 0, 2 * Math.PI);
      if (thickness > 0) {
        context.lineWidth = thickness;
        context.strokeStyle = style;
        context.stroke();
      } else {
        context.fillStyle = style;
        context.fill();
      }
    },

    // The sheet's cell holding the shape at the scale, drawn on first use:
    // {half, side, pixels} with `side` rows of RGBA pixels (not premultiplied)
    // about the centre at (half, half). Null when the sheet has no room left.
    roundSheetCell: function (scale, radius, thickness, r, g, b, a) {
      var sheet = starhold.roundSheet, SIZE = starhold.ROUND_SHEET_SIZE;
      if (sheet.scale !== scale) {
        if (!sheet.canvas) {
          sheet.canvas = document.createElement('canvas');
          sheet.canvas.width = sheet.canvas.height = SIZE;
          sheet.context = sheet.canvas.getContext('2d', {willReadFrequently: true});
        }
        sheet.context.setTransform(1, 0, 0, 1, 0, 0);
        sheet.context.clearRect(0, 0, SIZE, SIZE);
        sheet.cells = new Map();
        sheet.scale = scale;
        sheet.x = sheet.y = sheet.shelf = 0;
      }
      // The outer edge lies thickness / 2 beyond the radius; one more pixel
      // for antialiasing and one for rounding.
      var half = Math.ceil((radius + thickness / 2) * scale) + 2;
      var side = 2 * half + 1;
      var whole = radius === Math.floor(radius) && thickness === Math.floor(thickness) && thickness < 16;
      if (half > starhold.ROUND_SHEET_LARGEST || !whole) return null;
      var key = starhold.colourKey(r, g, b, a) * 1048576 + radius * 16 + thickness;
      var cell = sheet.cells.get(key);
      if (cell !== undefined) return cell;
      if (sheet.x + side > SIZE) {
        sheet.x = 0;
        sheet.y += sheet.shelf;
        sheet.shelf = 0;
      }
      if (sheet.y + side > SIZE) return null;
      sheet.context.setTransform(scale, 0, 0, scale, sheet.x + half, sheet.y + half);
      starhold.traceRoundShape(sheet.context, 0, 0, radius, thickness, starhold.style(r, g, b, a));
      var image = sheet.context.getImageData(sheet.x, sheet.y, side, side);
      cell = {half: half, side: side, pixels: new Uint32Array(image.data.buffer)};
      sheet.x += side;
      sheet.shelf = Math.max(sheet.shelf, side);
      sheet.cells.set(key, cell);
      return cell;
    },

    // The layer, as big as the canvas and transparent.
    layerForCanvas: function () {
      var layer = starhold.layer, width = starhold.canvas.width, height = starhold.canvas.height;
      if (!layer.image || layer.image.width !== width || layer.image.height !== height) {
        layer.canvas = new OffscreenCanvas(width, height);
        layer.context = layer.canvas.getContext('2d');
        layer.image = new ImageData(width, height);
        layer.pixels = new Uint32Array(layer.image.data.buffer);
      }
      return layer;
    },

    // Source-over of one pixel onto another, both RGBA not premultiplied.
    blendPixel: function (source, under) {
      var sa = source >>> 24, ua = ((under >>> 24) * (255 - sa)) / 255, oa = sa + ua;
      var r = ((source & 255) * sa + (under & 255) * ua) / oa;
      var g = (((source >>> 8) & 255) * sa + ((under >>> 8) & 255) * ua) / oa;
      var b = (((source >>> 16) & 255) * sa + ((under >>> 16) & 255) * ua) / oa;
      return (((oa + 0.5) << 24) | ((b + 0.5) << 16) | ((g + 0.5) << 8) | (r + 0.5)) >>> 0;
    },

    // Blends the cells, each centred on its device pixel (centres[2k], centres[2k + 1]),
    // into the layer within the box, and puts that part of the layer on the canvas.
    drawThroughLayer: function (cells, centres, count, left, top, right, bottom) {
      var layer = starhold.layerForCanvas(), pixels = layer.pixels, width = layer.image.width;
      left = Math.max(left, 0);
      top = Math.max(top, 0);
      right = Math.min(right, width);
      bottom = Math.min(bottom, layer.image.height);
      if (right <= left || bottom <= top) return;
      for (var y = top; y < bottom; y++) pixels.fill(0, y * width + left, y * width + right);
      for (var k = 0; k < count; k++) {
        var cell = cells[k], side = cell.side, from = cell.pixels;
        var x0 = centres[2 * k] - cell.half, y0 = centres[2 * k + 1] - cell.half;
        var q0 = Math.max(0, left - x0), q1 = Math.min(side, right - x0);
        var r0 = Math.max(0, top - y0), r1 = Math.min(side, bottom - y0);
        for (var row = r0; row < r1; row++) {
          var at = (y0 + row) * width + x0, own = row * side;
          for (var q = q0; q < q1; q++) {
            var source = from[own + q];
            if (source === 0) continue;
            var under = pixels[at + q];
            pixels[at + q] = source >>> 24 === 255 || under === 0 ? source : starhold.blendPixel(source, under);
          }
        }
      }
      layer.context.putImageData(layer.image, 0, 0, left, top, right - left, bottom - top);
      starhold.context.drawImage(layer.canvas, left, top, right - left, bottom - top,
                                 left, top, right - left, bottom - top);
    },

    useFont: function (font) {
      if (starhold.currentFont !== font.css) {
        starhold.context.font = font.css;
        starhold.currentFont = font.css;
      }
    },

    // Allegro's key codes by KeyboardEvent.code, made on first use.
    keycodeTable: null,
    keycodes: function () {
      if (!starhold.keycodeTable) {
        var codes = {Escape: allegro.KEY_ESCAPE, Backspace: allegro.KEY_BACKSPACE, Tab: allegro.KEY_TAB,
                     Enter: allegro.KEY_ENTER, Space: allegro.KEY_SPACE, NumpadSubtract: allegro.KEY_PAD_MINUS,
                     NumpadAdd: allegro.KEY_PAD_PLUS, NumpadEnter: allegro.KEY_PAD_ENTER};
        for (var k = 0; k < 26; k++) {
          var letter = String.fromCharCode(65 + k);
          codes['Key' + letter] = allegro['KEY_' + letter];
        }
        for (var d = 0; d < 10; d++) {
          codes['Digit' + d] = allegro['KEY_' + d];
          codes['Numpad' + d] = allegro['KEY_PAD_' + d];
        }
        starhold.keycodeTable = codes;
      }
      return starhold.keycodeTable;
    },

    // Allegro's button numbers.
    BUTTONS: [1, 3, 2],      // DOM's primary, middle, secondary
    BUTTON_BITS: [1, 4, 2],  // the same buttons in PointerEvent.buttons
    LEFT: 1, RIGHT: 2,

    pushKey: function (code) { _starhold_web_push_event(allegro.EVENT_KEY_DOWN, starhold.keycodes()[code], 0, 0); },
    pointer: null, // where the game's pointer was last put
    pushMove: function (at) {
      starhold.pointer = at;
      _starhold_web_push_event(allegro.EVENT_MOUSE_AXES, at[0], at[1], 0);
    },
    pushButton: function (type, at, button) { _starhold_web_push_event(type, at[0], at[1], button); },
    pushClick: function (at, button) {
      starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_DOWN, at, button);
      starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_UP, at, button);
    },

    // A mouse or pen button went down or up (the press, the release, or a
    // second button of a chord).
    buttonChange: function (event) {
      var button = starhold.BUTTONS[event.button];
      if (!button) return;
      var down = (event.buttons & starhold.BUTTON_BITS[event.button]) !== 0;
      starhold.pushButton(down ? allegro.EVENT_MOUSE_BUTTON_DOWN : allegro.EVENT_MOUSE_BUTTON_UP,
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
        starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_DOWN, starhold.touch.first.at, starhold.LEFT);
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
          starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_UP, starhold.pointerOn(event), starhold.LEFT);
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
        if (first.state === 'held') starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_UP, first.at, starhold.LEFT);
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

    // The display the page kept for its saved game, or null.
    keptDisplay: function () { return Module['keptDisplay'] ? Module['keptDisplay']() : null; },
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
      var keycode = starhold.keycodes()[event.code];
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
  // up, the line height rounded (page/page.js read the typeface's tables).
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
    context.textAlign = align === allegro.ALIGN_CENTRE ? 'center' : align === allegro.ALIGN_RIGHT ? 'right' : 'left';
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
    starhold.traceRoundShape(starhold.context, cx, cy, radius, thickness > 0 ? thickness : 1, starhold.style(r, g, b, a));
  },

  starhold_js_disc: function (cx, cy, radius, r, g, b, a) {
    starhold.traceRoundShape(starhold.context, cx, cy, radius, 0, starhold.style(r, g, b, a));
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

  // Vertices of ALLEGRO_VERTEX, FLOATS floats each, the colour's r, g, b, a
  // from float COLOUR on (primitives.cpp measures both on the record).
  // Each pair of triangles of one colour (a quad, as the links are) is filled
  // as one path, so the seam between them does not show through
  // antialiasing. Not more in one path: the canvas's time for a path grows
  // with the edges it crosses on each row, and long thin quads across the
  // whole map cross each other a lot.
  starhold_js_triangles: function (vertices, count, FLOATS, COLOUR) {
    var context = starhold.context, at = vertices >> 2, runColour = '';
    for (var t = 0; t + 3 <= count; t += 3) {
      var first = at + t * FLOATS;
      var colour = starhold.style(HEAPF32[first + COLOUR], HEAPF32[first + COLOUR + 1], HEAPF32[first + COLOUR + 2], HEAPF32[first + COLOUR + 3]);
      if (colour !== runColour || t % 6 === 0) {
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

  // PageRoundShape records (canvas.h): x, y, radius, thickness, r, g, b, a.
  // Under a transform that only scales evenly and moves, a batch large enough
  // goes through the layer, each shape on the whole device pixel nearest its
  // centre; otherwise the shapes are traced one by one.
  starhold_js_round_shapes: function (shapes, count) {
    var context = starhold.context, at = shapes >> 2, FLOATS = 8;
    var m = context.getTransform();
    var cells = [], centres = new Int32Array(2 * count);
    var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    if (m.b === 0 && m.c === 0 && m.a === m.d && m.a > 0 && count > 1) {
      for (var k = 0; k < count; k++) {
        var first = at + k * FLOATS;
        var cell = starhold.roundSheetCell(m.a, HEAPF32[first + 2], HEAPF32[first + 3], HEAPF32[first + 4],
                                           HEAPF32[first + 5], HEAPF32[first + 6], HEAPF32[first + 7]);
        if (!cell) break;
        var x = Math.round(m.a * HEAPF32[first] + m.e), y = Math.round(m.d * HEAPF32[first + 1] + m.f);
        cells.push(cell);
        centres[2 * k] = x;
        centres[2 * k + 1] = y;
        left = Math.min(left, x - cell.half);
        top = Math.min(top, y - cell.half);
        right = Math.max(right, x + cell.half + 1);
        bottom = Math.max(bottom, y + cell.half + 1);
      }
    }
    if (cells.length === count && count * starhold.LAYER_PIXELS_PER_SHAPE >= (right - left) * (bottom - top)) {
      context.setTransform(1, 0, 0, 1, 0, 0);
      starhold.drawThroughLayer(cells, centres, count, left, top, right, bottom);
      context.setTransform(m);
      return;
    }
    for (var s = 0; s < count; s++) {
      var shape = at + s * FLOATS;
      starhold.traceRoundShape(context, HEAPF32[shape], HEAPF32[shape + 1], HEAPF32[shape + 2], HEAPF32[shape + 3],
                               starhold.style(HEAPF32[shape + 4], HEAPF32[shape + 5], HEAPF32[shape + 6],
                                              HEAPF32[shape + 7]));
    }
  },
};

autoAddDeps(LibraryStarhold, '$starhold');
mergeInto(LibraryManager.library, LibraryStarhold);
