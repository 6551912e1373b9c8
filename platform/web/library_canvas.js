// The JavaScript half of the web platform layer, called from platform/web/*.cpp
// (declared in canvas.h): the canvas and its drawing, keyboard and pointer
// events, and the typeface's metrics. Allegro's numbers come from its headers
// (allegro_constants.js, made at build time). It reads nothing of the page
// but what the page hands it on Module before the program starts: the canvas
// (displayCanvas), the control strip the game area leaves out (controlStrip),
// and the hooks it asks the interface through (holdTouchAtOnce, pointsAtFleet,
// panAndZoom, keptDisplay, typefaces).
//
// The game draws in CSS pixels on a display of its own size (the game area's
// size when the game was made, or the size the page kept beside its save:
// Module.keptDisplay); the canvas shows that display whole, scaled to fit the
// game area, with a backing store of device pixels. One base scale takes the
// game's pixels to the backing store's.
//
// The platform's JavaScript is a file per concern, each adding its part to
// the one starhold object: this file (the canvas, its state and the
// primitives), library_frame.js (drawing by changes), library_sheets.js (the
// map's shapes and numbers from sheets), library_input.js (keys, pointer and
// touch) and library_fitting.js (the canvas in the game area).
var LibraryCanvas = {
  $starhold__deps: ['$allegro', '$starholdFrame', '$starholdSheets', '$starholdInput', '$starholdFitting'],
  $starhold__postset: "Object.assign(starhold, starholdFrame, starholdSheets, starholdInput, starholdFitting); Module['framesDrawn'] = 0;",
  $starhold: {
    refreshing: false, // the program's frame runs at each refresh of the screen
    canvas: null,
    context: null,
    display: {width: 0, height: 0}, // the game's display, in CSS pixels
    base: 1,                        // backing-store pixels per display pixel
    transform: [1, 0, 0, 1, 0, 0],  // the game's own
    styles: {}, // fillStyle and strokeStyle strings by packed colour
    fonts: [],
    currentFont: '',
    stopped: false, // set by the page once the program draws no more
    fingerPoints: false, // the last press on the canvas was a finger's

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

    // Under a transform that only scales evenly and moves, what it does to a
    // point in backing-store pixels; deviceScale is 0 under any other.
    deviceScale: 1, deviceX: 0, deviceY: 0,

    // The primitives the canvas fills and strokes itself, by kind. A call is
    // its kind followed by its arguments (colours as r, g, b, a from 0 to 1);
    // its painter(context, c, at) draws the call at AT in C onto CONTEXT
    // under the transform the context has. The clear covers the whole canvas
    // whatever the transform.
    CLEAR: 0, LINE: 1, ROUND: 2, RECTANGLE: 3, ROUNDED_RECTANGLE: 4, TRIANGLES: 5,
    SHAPE: 6, // a round shape of the map: x, y, radius, thickness, r, g, b, a (see roundShape)
    TEXT: 7,  // font, r, g, b, a, x, y, align, the text's place in the frame's texts (see text)
    VERTEX_FIELDS: 6, // x, y, r, g, b, a
    painters: [
      function clear(context, c, at) { // r, g, b
        context.save();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.fillStyle = starhold.style(c[at + 1], c[at + 2], c[at + 3], 1); // opaque, as Allegro clears
        context.fillRect(0, 0, context.canvas.width, context.canvas.height);
        context.restore();
      },
      function line(context, c, at) { // x1, y1, x2, y2, r, g, b, a, thickness
        context.beginPath();
        context.moveTo(c[at + 1], c[at + 2]);
        context.lineTo(c[at + 3], c[at + 4]);
        context.lineWidth = c[at + 9];
        context.strokeStyle = starhold.styleAt(c, at + 5);
        context.stroke();
      },
      function round(context, c, at) { // x, y, radius, thickness (0: filled), r, g, b, a
        starhold.traceRoundShape(context, c[at + 1], c[at + 2], c[at + 3], c[at + 4], starhold.styleAt(c, at + 5));
      },
      function rectangle(context, c, at) { // x1, y1, x2, y2, r, g, b, a
        context.fillStyle = starhold.styleAt(c, at + 5);
        context.fillRect(c[at + 1], c[at + 2], c[at + 3] - c[at + 1], c[at + 4] - c[at + 2]);
      },
      function roundedRectangle(context, c, at) { // x1, y1, x2, y2, rx, ry, r, g, b, a
        context.beginPath();
        context.roundRect(c[at + 1], c[at + 2], c[at + 3] - c[at + 1], c[at + 4] - c[at + 2],
                          [{x: c[at + 5], y: c[at + 6]}]);
        context.fillStyle = starhold.styleAt(c, at + 7);
        context.fill();
      },
      // count, then count vertices of VERTEX_FIELDS. Each pair of triangles
      // of one colour (a quad, as the links are) is filled as one path, so
      // the seam between them does not show through antialiasing. Not more
      // in one path: the canvas's time for a path grows with the edges it
      // crosses on each row, and long thin quads across the whole map cross
      // each other a lot.
      function triangles(context, c, at) {
        var count = c[at + 1], runColour = '';
        for (var t = 0; t + 3 <= count; t += 3) {
          var first = at + 2 + t * starhold.VERTEX_FIELDS, second = first + starhold.VERTEX_FIELDS;
          var third = second + starhold.VERTEX_FIELDS;
          var colour = starhold.styleAt(c, first + 2);
          if (colour !== runColour || t % 6 === 0) {
            if (runColour) context.fill();
            context.beginPath();
            context.fillStyle = colour;
            runColour = colour;
          }
          context.moveTo(c[first], c[first + 1]);
          context.lineTo(c[second], c[second + 1]);
          context.lineTo(c[third], c[third + 1]);
          context.closePath();
        }
        if (runColour) context.fill();
      },
    ],

    // The style of the colour r, g, b, a at AT in C.
    styleAt: function (c, at) { return starhold.style(c[at], c[at + 1], c[at + 2], c[at + 3]); },

    // The call being made: its kind and arguments.
    call: null,
    callLength: 0,

    // ARRAY, or when it is missing or shorter than LENGTH, a longer Float64Array
    // starting with its first KEPT values.
    floatsAtLeast: function (array, length, kept) {
      if (array && array.length >= length) return array;
      var longer = new Float64Array(Math.max(2 * length, 256));
      if (array && kept) longer.set(array.subarray(0, kept));
      return longer;
    },

    // The call array, made ready for a call of the kind with COUNT arguments.
    argumentsFor: function (kind, count) {
      starhold.call = starhold.floatsAtLeast(starhold.call, count + 1, 0);
      starhold.call[0] = kind;
      starhold.callLength = count + 1;
      return starhold.call;
    },

    // A call of the kind with the arguments that follow it.
    primitive: function (kind) {
      var call = starhold.argumentsFor(kind, arguments.length - 1);
      for (var k = 1; k < arguments.length; k++) call[k] = arguments[k];
      starhold.recordCall();
    },

    // Draws the primitive call at AT in C onto the canvas.
    drawPrimitive: function (c, at) {
      starhold.drawPending();
      starhold.painters[c[at]](starhold.context, c, at);
    },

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

    fillText: function (font, style, x, y, align, text) {
      var context = starhold.context, record = starhold.fonts[font];
      starhold.useFont(record);
      context.textAlign = align === allegro.ALIGN_CENTRE ? 'center' : align === allegro.ALIGN_RIGHT ? 'right' : 'left';
      context.fillStyle = style;
      context.fillText(text, x, y + record.ascent);
    },

    useFont: function (font) {
      if (starhold.currentFont !== font.css) {
        starhold.context.font = font.css;
        starhold.currentFont = font.css;
      }
    },

    // The context takes the game's transform T after the base scale.
    useTransform: function (t) { starhold.useTransformOn(starhold.context, t); },
    useTransformOn: function (context, t) {
      var base = starhold.base;
      context.setTransform(base * t[0], base * t[1], base * t[2], base * t[3], base * t[4], base * t[5]);
    },

    applyTransform: function () {
      var t = starhold.transform, base = starhold.base;
      starhold.useTransform(t);
      var even = t[1] === 0 && t[2] === 0 && t[0] === t[3] && t[0] > 0;
      starhold.deviceScale = even ? base * t[0] : 0;
      starhold.deviceX = base * t[4];
      starhold.deviceY = base * t[5];
    },
  },

  // Also called again when the display takes a new size.
  starhold_js_create_display: function (width, height) {
    if (!starhold.canvas) {
      starhold.canvas = Module['displayCanvas'];
      starhold.context = starhold.canvas.getContext('2d', {alpha: false});
      window.addEventListener('resize', starhold.fit);
      starhold.canvas.addEventListener('contextrestored', function () { starhold.frame.whole = true; });
    }
    starhold.display = {width: width, height: height};
    starhold.fit();
  },

  starhold_js_flip: function () {
    starhold.drawFrame();
    starhold.layer.drawn = false;
    Module['framesDrawn'] += 1;
  },

  // The program's frame, called once per refresh of the screen until stopped.
  // The next refresh is asked for after the frame, so a frame that stops the
  // loop or aborts asks for none.
  starhold_js_each_refresh__deps: ['$getWasmTableEntry'],
  starhold_js_each_refresh: function (frame) {
    starhold.refreshing = true;
    function refresh() {
      if (!starhold.refreshing) return;
      getWasmTableEntry(frame)();
      if (starhold.refreshing) requestAnimationFrame(refresh);
    }
    requestAnimationFrame(refresh);
  },

  starhold_js_stop_refreshes: function () { starhold.refreshing = false; },

  starhold_js_clear: function (r, g, b) { starhold.primitive(starhold.CLEAR, r, g, b); },

  starhold_js_use_transform: function (a, b, c, d, e, f) {
    starhold.transform = [a, b, c, d, e, f];
    if (starhold.context) starhold.applyTransform();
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
    var texts = starhold.frame.texts;
    texts.push(UTF8ToString(text));
    starhold.primitive(starhold.TEXT, font, r, g, b, a, x, y, align, texts.length - 1);
  },

  starhold_js_line: function (x1, y1, x2, y2, r, g, b, a, thickness) {
    starhold.primitive(starhold.LINE, x1, y1, x2, y2, r, g, b, a, thickness > 0 ? thickness : 1);
  },

  starhold_js_circle: function (cx, cy, radius, r, g, b, a, thickness) {
    starhold.primitive(starhold.ROUND, cx, cy, radius, thickness > 0 ? thickness : 1, r, g, b, a);
  },

  starhold_js_disc: function (cx, cy, radius, r, g, b, a) {
    starhold.primitive(starhold.ROUND, cx, cy, radius, 0, r, g, b, a);
  },

  starhold_js_rectangle: function (x1, y1, x2, y2, r, g, b, a) {
    starhold.primitive(starhold.RECTANGLE, x1, y1, x2, y2, r, g, b, a);
  },

  starhold_js_rounded_rectangle: function (x1, y1, x2, y2, rx, ry, r, g, b, a) {
    starhold.primitive(starhold.ROUNDED_RECTANGLE, x1, y1, x2, y2, rx, ry, r, g, b, a);
  },

  starhold_js_triangle: function (x1, y1, x2, y2, x3, y3, r, g, b, a) {
    var args = starhold.argumentsFor(starhold.TRIANGLES, 1 + 3 * starhold.VERTEX_FIELDS);
    args.set([3, x1, y1, r, g, b, a, x2, y2, r, g, b, a, x3, y3, r, g, b, a], 1);
    starhold.recordCall();
  },

  // Vertices of ALLEGRO_VERTEX, FLOATS floats each, the colour's r, g, b, a
  // from float COLOUR on (primitives.cpp measures both on the record).
  starhold_js_triangles: function (vertices, count, FLOATS, COLOUR) {
    var fields = starhold.VERTEX_FIELDS, args = starhold.argumentsFor(starhold.TRIANGLES, 1 + count * fields);
    args[1] = count;
    for (var v = 0, from = vertices >> 2; v < count; v++, from += FLOATS) {
      var to = 2 + v * fields;
      args[to] = HEAPF32[from];
      args[to + 1] = HEAPF32[from + 1];
      for (var channel = 0; channel < 4; channel++) args[to + 2 + channel] = HEAPF32[from + COLOUR + channel];
    }
    starhold.recordCall();
  },

  // PageRoundShape records (canvas.h): x, y, radius, thickness, r, g, b, a.
  starhold_js_round_shapes: function (shapes, count) {
    var at = shapes >> 2, FLOATS = 8;
    for (var k = 0; k < count; k++) {
      var first = at + k * FLOATS;
      var call = starhold.argumentsFor(starhold.SHAPE, FLOATS);
      for (var f = 0; f < FLOATS; f++) call[1 + f] = HEAPF32[first + f];
      starhold.recordCall();
    }
  },
};

autoAddDeps(LibraryCanvas, '$starhold');
mergeInto(LibraryManager.library, LibraryCanvas);
