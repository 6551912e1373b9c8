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

    // The map's many round shapes (star bodies, fleet rings) and numbers are
    // each drawn once into a sheet at the canvas's current scale, and their
    // pixels kept: drawn at the same quarter-pixel step past a whole pixel, a
    // shape or a glyph covers the same pixels wherever it lies. The canvas
    // itself puts each glyph on a whole pixel row at the quarter step nearest
    // its pen; a shape goes at the quarter step nearest its centre, which is
    // its centre wherever the game's whole pixels land on whole pixels of the
    // canvas. They wait, in order, until something else is drawn or the frame
    // ends. Then a crowd of them is blended here, pixel by pixel, into a layer
    // as big as the canvas, which goes onto the canvas in one drawImage: the
    // canvas spends several microseconds on each shape it traces or text it
    // fills, far more than this copying. Blending in the layer first gives the
    // sum the canvas gives (source-over is associative), but for rounding. A
    // few of them over a large area are copied from the sheet one by one
    // instead, and so is all that comes after the layer went onto the canvas
    // in a frame: a layer written again before the frame is shown costs the
    // canvas tens of milliseconds. Either way a shape's pixels are the same
    // wherever the frame is cut (see frame), where a traced shape's edge
    // comes out a little different when a clip cuts it.
    sheets: {
      shapes: {size: 1024, canvas: null, context: null, scale: 0, cells: null, x: 0, y: 0, shelf: 0},
      glyphs: {size: 512, canvas: null, context: null, scale: 0, cells: null, x: 0, y: 0, shelf: 0},
    },
    ROUND_SHAPE_LARGEST: 64, // device pixels from centre to edge; larger shapes are drawn directly
    GLYPHS: '-0123456789',   // those of the numbers, which the map draws by the hundred
    GLYPH_FONTS: 16,         // fonts whose glyphs a sheet keys apart
    layer: {canvas: null, context: null, image: null, pixels: null, drawn: false},
    // The pending cells go through the layer when the canvas would take
    // longer to copy them one by one than to take the layer's part they
    // cover: measured on Chromium's software canvas, a cell costs about as
    // much as this many pixels of layer.
    LAYER_PIXELS_PER_CELL: 4000,
    // Cells waiting to be drawn, at their anchors in device pixels, with the
    // box they cover; for each, the text among texts it is a glyph of, or -1.
    pending: {cells: [], anchors: null, textOf: null, count: 0, texts: [], textCount: 0,
              left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity},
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

    // The frame's background: its first calls, from its clear up to its first
    // round shape or text (the map's order links, a screen's boxes), are kept
    // as a picture and put back in one copy while they stay the same. On a
    // large canvas the links' long, thin shapes take the canvas far longer to
    // fill than the copy takes. kept: the last frame's background calls, with
    // the canvas's size and base scale first; drawn: whether the picture
    // shows them. The picture is drawn once they are the same two frames
    // running, so that a map being panned or zoomed is not drawn twice.
    background: {canvas: null, context: null, kept: null, keptLength: 0, drawn: false},
    BACKGROUND_HEAD: 3,

    // Brings the background picture up to the frame's first calls and returns
    // where the calls it holds end; 0 when the frame has no background worth
    // a picture (one clear alone is drawn as fast as copied).
    prepareBackground: function () {
      var frame = starhold.frame, calls = frame.calls, HEAD = starhold.CALL_HEAD;
      if (starhold.plainDrawing || frame.length === 0 || calls[HEAD] !== starhold.CLEAR) return 0;
      var end = calls[0];
      while (end < frame.length && calls[end + HEAD] !== starhold.SHAPE && calls[end + HEAD] !== starhold.TEXT) end += calls[end];
      if (end === calls[0]) return 0;
      var background = starhold.background, width = starhold.canvas.width, height = starhold.canvas.height;
      var kept = background.kept, head = starhold.BACKGROUND_HEAD, same = background.keptLength === head + end;
      same = same && kept[0] === width && kept[1] === height && kept[2] === starhold.base;
      for (var k = 0; same && k < end; k++) same = kept[head + k] === calls[k];
      if (!same) {
        background.kept = kept = starhold.floatsAtLeast(kept, head + end, 0);
        kept.set([width, height, starhold.base]);
        kept.set(calls.subarray(0, end), head);
        background.keptLength = head + end;
        background.drawn = false;
        return 0;
      }
      if (background.drawn) return end;
      if (!background.canvas || background.canvas.width !== width || background.canvas.height !== height) {
        background.canvas = new OffscreenCanvas(width, height);
        background.context = background.canvas.getContext('2d', {alpha: false});
      }
      for (var at = 0; at < end; at += calls[at]) {
        starhold.useTransformOn(background.context, calls.subarray(at + 6, at + 12));
        starhold.painters[calls[at + HEAD]](background.context, calls, at + HEAD);
      }
      background.drawn = true;
      return end;
    },

    putBackground: function () {
      var context = starhold.context;
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(starhold.background.canvas, 0, 0);
      starhold.applyTransform();
    },

    // Drawing only what changed. Each call of a frame is kept, with the box of
    // backing-store pixels it may touch and a hash of everything it draws
    // with, until the frame ends. Each tile of the canvas then has a hash of
    // the calls touching it, in their order; the tiles whose hash is not the
    // last frame's are the ones to draw again, and the calls touching them
    // are drawn again, clipped to them, over what the canvas kept. Most of a
    // map stays the same from one pass to the next (its fleets move on one
    // pass in game_speed), while a canvas costs the same to fill whatever
    // changed: many times the game's pixels at a high device pixel ratio.
    //
    // A kept call is: its length, its box (left, top, right, bottom), its
    // hash, the game's transform (6 numbers), then the call itself.
    // whole: the next frame is drawn whole (the canvas lost its pixels).
    frame: {calls: null, length: 0, texts: [], words: null, base: 0,
            columns: 0, rows: 0, hashes: null, lastHashes: null, dirty: null, taken: null, whole: true},
    TILE: 32,        // backing-store pixels a side
    CALL_HEAD: 12,
    plainDrawing: false, // every call drawn one at a time, each frame whole: the picture's reference, for tests

    // Keeps the call made ready in the frame.
    recordCall: function () {
      var frame = starhold.frame, call = starhold.call, callLength = starhold.callLength;
      var length = starhold.CALL_HEAD + callLength;
      if (!frame.calls || frame.calls.length < frame.length + length) {
        frame.calls = starhold.floatsAtLeast(frame.calls, frame.length + length, frame.length);
        frame.words = new Uint32Array(frame.calls.buffer);
      }
      var calls = frame.calls, at = frame.length, t = starhold.transform;
      calls[at] = length;
      for (var k = 0; k < 6; k++) calls[at + 6 + k] = t[k];
      for (var a = 0; a < callLength; a++) calls[at + starhold.CALL_HEAD + a] = call[a];
      starhold.boxOf(calls, at);
      calls[at + 5] = starhold.hashOf(frame, at, length);
      frame.length += length;
    },

    // The box of the call at AT in backing-store pixels, whole and padded for
    // antialiasing, into calls[at + 1 .. at + 4].
    boxOf: function (calls, at) {
      var c = at + starhold.CALL_HEAD, kind = calls[c], box = starhold.gameBox;
      switch (kind) {
        case starhold.CLEAR:
          calls.set([0, 0, starhold.canvas.width, starhold.canvas.height], at + 1);
          return;
        case starhold.LINE:
        case starhold.RECTANGLE:
        case starhold.ROUNDED_RECTANGLE: {
          var half = kind === starhold.LINE ? calls[c + 9] / 2 : 0; // a line's thickness
          box[0] = Math.min(calls[c + 1], calls[c + 3]) - half;
          box[1] = Math.min(calls[c + 2], calls[c + 4]) - half;
          box[2] = Math.max(calls[c + 1], calls[c + 3]) + half;
          box[3] = Math.max(calls[c + 2], calls[c + 4]) + half;
          break;
        }
        case starhold.ROUND:
        case starhold.SHAPE: {
          var reach = calls[c + 3] + calls[c + 4] / 2;
          box[0] = calls[c + 1] - reach;
          box[1] = calls[c + 2] - reach;
          box[2] = calls[c + 1] + reach;
          box[3] = calls[c + 2] + reach;
          break;
        }
        case starhold.TRIANGLES: {
          box[0] = box[1] = Infinity;
          box[2] = box[3] = -Infinity;
          for (var v = 0, first = c + 2; v < calls[c + 1]; v++, first += starhold.VERTEX_FIELDS) {
            box[0] = Math.min(box[0], calls[first]);
            box[1] = Math.min(box[1], calls[first + 1]);
            box[2] = Math.max(box[2], calls[first]);
            box[3] = Math.max(box[3], calls[first + 1]);
          }
          break;
        }
        case starhold.TEXT: {
          // A line of the font, as wide as the canvas measures the text, with
          // a line's height to spare each side for overhanging glyphs.
          var font = starhold.fonts[calls[c + 1]], width = starhold.textWidth(calls[c + 1], starhold.frame.texts[calls[c + 9]]);
          var align = calls[c + 8], pen = calls[c + 6], lineTop = calls[c + 7];
          var start = align === allegro.ALIGN_CENTRE ? pen - width / 2 : align === allegro.ALIGN_RIGHT ? pen - width : pen;
          box[0] = start - font.lineHeight;
          box[1] = lineTop - font.lineHeight;
          box[2] = start + width + font.lineHeight;
          box[3] = lineTop + 2 * font.lineHeight;
          break;
        }
      }
      // The box's corners through the transform; two pixels more for antialiasing.
      var base = starhold.base, t = at + 6;
      var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
      for (var k = 0; k < 4; k++) {
        var x = k & 1 ? box[2] : box[0], y = k & 2 ? box[3] : box[1];
        var dx = base * (calls[t] * x + calls[t + 2] * y + calls[t + 4]);
        var dy = base * (calls[t + 1] * x + calls[t + 3] * y + calls[t + 5]);
        left = Math.min(left, dx);
        top = Math.min(top, dy);
        right = Math.max(right, dx);
        bottom = Math.max(bottom, dy);
      }
      calls[at + 1] = Math.floor(left) - 2;
      calls[at + 2] = Math.floor(top) - 2;
      calls[at + 3] = Math.ceil(right) + 2;
      calls[at + 4] = Math.ceil(bottom) + 2;
    },
    gameBox: [0, 0, 0, 0],

    // The text's advance in the font's pixels: from the glyphs' metrics for
    // the map's numbers, else as the canvas measures it.
    textWidth: function (font, text) {
      var width = 0, n = starhold.GLYPHS.length;
      if (font < starhold.GLYPH_FONTS) {
        var metrics = starhold.glyphMetrics(font), previous = -1;
        for (var k = 0; k < text.length; k++) {
          var glyph = starhold.glyphIndex(text.charCodeAt(k));
          if (glyph < 0) break;
          if (previous >= 0) width += metrics.kerning[previous * n + glyph];
          width += metrics.advance[glyph];
          previous = glyph;
        }
        if (k === text.length) return width;
      }
      starhold.useFont(starhold.fonts[font]);
      return starhold.context.measureText(text).width;
    },

    // A hash of the call's transform and call, not of its box, which follows
    // from them; for a text, of its characters rather than its place.
    hashOf: function (frame, at, length) {
      var words = frame.words, h = 2166136261, text = frame.calls[at + starhold.CALL_HEAD] === starhold.TEXT;
      var end = text ? at + length - 1 : at + length;
      for (var w = 2 * (at + 6); w < 2 * end; w++) h = Math.imul(h ^ words[w], 16777619);
      if (text) {
        text = frame.texts[frame.calls[at + length - 1]];
        for (var k = 0; k < text.length; k++) h = Math.imul(h ^ text.charCodeAt(k), 16777619);
      }
      return h >>> 0;
    },

    // Ends the frame: draws again the tiles it changed, or all of it.
    drawFrame: function () {
      var frame = starhold.frame, calls = frame.calls, changed = starhold.findDirtyTiles();
      if (changed > 0) {
        var gameTransform = starhold.transform, context = starhold.context, from = starhold.prepareBackground();
        var clipped = changed < frame.dirty.length;
        if (clipped) starhold.clipToDirtyTiles();
        if (from > 0) starhold.putBackground();
        for (var at = from; at < frame.length; at += calls[at]) {
          if (!clipped || starhold.touchesDirtyTile(calls, at)) starhold.replayCall(calls, at);
        }
        starhold.drawPending();
        if (clipped) {
          context.restore();
          starhold.currentFont = ''; // the restore took back the font set since
        }
        starhold.transform = gameTransform;
        starhold.applyTransform();
      }
      frame.length = 0;
      frame.texts.length = 0;
    },

    // The canvas clipped to the dirty tiles: a rectangle for each run of them
    // along a row, as far down as the rows below have the same run.
    clipToDirtyTiles: function () {
      var frame = starhold.frame, dirty = frame.dirty, columns = frame.columns, tile = starhold.TILE;
      var taken = frame.taken = frame.taken && frame.taken.length === dirty.length ? frame.taken : new Uint8Array(dirty.length);
      var context = starhold.context;
      taken.fill(0);
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.beginPath();
      for (var row = 0; row < frame.rows; row++) {
        for (var column = 0; column < columns; column++) {
          var t = row * columns + column;
          if (!dirty[t] || taken[t]) continue;
          var right = column;
          while (right + 1 < columns && dirty[t + right + 1 - column] && !taken[t + right + 1 - column]) right++;
          var bottom = row;
          for (var free = true; free && bottom + 1 < frame.rows;) {
            var below = (bottom + 1) * columns;
            for (var c = column; c <= right && free; c++) free = dirty[below + c] === 1 && !taken[below + c];
            if (free) bottom++;
          }
          for (var r = row; r <= bottom; r++) taken.fill(1, r * columns + column, r * columns + right + 1);
          context.rect(column * tile, row * tile, (right + 1 - column) * tile, (bottom + 1 - row) * tile);
        }
      }
      context.clip();
    },

    // Sets frame.dirty to 1 for each tile to draw again and returns how many there are.
    findDirtyTiles: function () {
      var frame = starhold.frame, calls = frame.calls, tile = starhold.TILE;
      var columns = Math.ceil(starhold.canvas.width / tile), rows = Math.ceil(starhold.canvas.height / tile);
      if (columns !== frame.columns || rows !== frame.rows || starhold.base !== frame.base) {
        frame.base = starhold.base;
        frame.columns = columns;
        frame.rows = rows;
        frame.hashes = new Int32Array(columns * rows);
        frame.lastHashes = new Int32Array(columns * rows);
        frame.dirty = new Uint8Array(columns * rows);
        frame.whole = true;
      }
      var hashes = frame.hashes, tiles = starhold.tiles;
      hashes.fill(0);
      for (var at = 0; at < frame.length; at += calls[at]) {
        var hash = calls[at + 5];
        starhold.tilesOf(calls, at);
        for (var row = tiles[1]; row <= tiles[3]; row++) {
          for (var t = row * columns + tiles[0]; t <= row * columns + tiles[2]; t++) {
            hashes[t] = Math.imul(hashes[t] ^ hash, 16777619) + 1;
          }
        }
      }
      var dirty = frame.dirty, count = 0;
      for (var d = 0; d < hashes.length; d++) {
        dirty[d] = frame.whole || hashes[d] !== frame.lastHashes[d] ? 1 : 0;
        count += dirty[d];
      }
      frame.lastHashes.set(hashes);
      frame.whole = starhold.plainDrawing;
      return count;
    },

    // The columns and rows of the tiles the box of the call at AT touches,
    // into tiles (left, top, right, bottom; empty when right < left).
    tiles: [0, 0, 0, 0],
    tilesOf: function (calls, at) {
      var frame = starhold.frame, tile = starhold.TILE, tiles = starhold.tiles;
      tiles[0] = Math.max(0, Math.floor(calls[at + 1] / tile));
      tiles[1] = Math.max(0, Math.floor(calls[at + 2] / tile));
      tiles[2] = Math.min(frame.columns - 1, Math.floor((calls[at + 3] - 1) / tile));
      tiles[3] = Math.min(frame.rows - 1, Math.floor((calls[at + 4] - 1) / tile));
    },

    touchesDirtyTile: function (calls, at) {
      var frame = starhold.frame, tiles = starhold.tiles;
      starhold.tilesOf(calls, at);
      for (var row = tiles[1]; row <= tiles[3]; row++) {
        for (var t = row * frame.columns + tiles[0]; t <= row * frame.columns + tiles[2]; t++) {
          if (frame.dirty[t]) return true;
        }
      }
      return false;
    },

    // Draws the kept call at AT as it was made.
    replayCall: function (calls, at) {
      var t = starhold.transform, changed = false;
      for (var k = 0; k < 6; k++) {
        if (t[k] !== calls[at + 6 + k]) changed = true;
      }
      if (changed) {
        starhold.transform = Array.prototype.slice.call(calls.subarray(at + 6, at + 12));
        starhold.applyTransform();
      }
      var c = at + starhold.CALL_HEAD, kind = calls[c];
      if (kind === starhold.SHAPE) {
        starhold.roundShape(calls[c + 1], calls[c + 2], calls[c + 3], calls[c + 4], calls[c + 5], calls[c + 6],
                            calls[c + 7], calls[c + 8]);
      } else if (kind === starhold.TEXT) {
        starhold.text(calls[c + 1], calls[c + 2], calls[c + 3], calls[c + 4], calls[c + 5], calls[c + 6], calls[c + 7],
                      calls[c + 8], starhold.frame.texts[calls[c + 9]]);
      } else {
        starhold.drawPrimitive(calls, c);
      }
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

    // The sheet's cell under the key at the scale: {left, top, right, bottom}
    // about its anchor, and its pixels that are not fully transparent (RGBA,
    // not premultiplied), row by row: those of row r (counted from the top)
    // are k = rows[r] to rows[r + 1] - 1, at dx[k] across from the anchor.
    // Undefined when the sheet has none.
    sheetCell: function (sheet, scale, key) {
      if (sheet.scale !== scale) {
        if (!sheet.canvas) {
          sheet.canvas = document.createElement('canvas');
          sheet.canvas.width = sheet.canvas.height = sheet.size;
          sheet.context = sheet.canvas.getContext('2d', {willReadFrequently: true});
        }
        sheet.context.setTransform(1, 0, 0, 1, 0, 0);
        sheet.context.clearRect(0, 0, sheet.size, sheet.size);
        sheet.cells = new Map();
        sheet.scale = scale;
        sheet.x = sheet.y = sheet.shelf = 0;
      }
      return sheet.cells.get(key);
    },

    // A new cell of the sheet, spanning left..right and top..bottom about its
    // anchor, which draw(context, x, y) fills about (x, y). Null when the
    // sheet has no room left.
    addSheetCell: function (sheet, key, left, top, right, bottom, draw) {
      var width = right - left, height = bottom - top;
      if (sheet.x + width > sheet.size) {
        sheet.x = 0;
        sheet.y += sheet.shelf;
        sheet.shelf = 0;
      }
      if (sheet.y + height > sheet.size || width > sheet.size) return null;
      draw(sheet.context, sheet.x - left, sheet.y - top);
      var pixels = new Uint32Array(sheet.context.getImageData(sheet.x, sheet.y, width, height).data.buffer);
      var shown = 0;
      for (var k = 0; k < pixels.length; k++) shown += pixels[k] !== 0;
      var cell = {left: left, top: top, right: right, bottom: bottom, rows: new Int32Array(height + 1),
                  dx: new Int16Array(shown), pixels: new Uint32Array(shown),
                  sheet: sheet.canvas, sheetX: sheet.x, sheetY: sheet.y};
      for (var p = 0, n = 0; p < pixels.length; p++) {
        if (p % width === 0) cell.rows[p / width] = n;
        if (pixels[p] === 0) continue;
        cell.dx[n] = left + p % width;
        cell.pixels[n++] = pixels[p];
      }
      cell.rows[height] = n;
      sheet.x += width;
      sheet.shelf = Math.max(sheet.shelf, height);
      sheet.cells.set(key, cell);
      return cell;
    },

    // The cell of a round shape with its centre a quarter-pixel step (0 to 3)
    // across and down past a whole pixel, anchored at that pixel; null when
    // the sheet cannot hold it.
    roundShapeCell: function (scale, radius, thickness, across, down, colour, style) {
      // The outer edge lies thickness / 2 beyond the radius; one more pixel
      // for antialiasing and one for rounding, and one for the step.
      var half = Math.ceil((radius + thickness / 2) * scale) + 2;
      var whole = radius === Math.floor(radius) && thickness === Math.floor(thickness) && thickness < 16;
      if (half > starhold.ROUND_SHAPE_LARGEST || !whole || radius >= 4096) return null;
      var sheet = starhold.sheets.shapes;
      var key = colour * 1048576 + ((radius * 16 + thickness) * 4 + across) * 4 + down;
      var cell = starhold.sheetCell(sheet, scale, key);
      if (cell !== undefined) return cell;
      return starhold.addSheetCell(sheet, key, -half, -half, half + 2, half + 2, function (context, x, y) {
        context.setTransform(scale, 0, 0, scale, x + across / 4, y + down / 4);
        starhold.traceRoundShape(context, 0, 0, radius, thickness, style);
      });
    },

    // A coordinate in backing-store pixels as a whole pixel and the
    // quarter-pixel step past it nearest to it, whole * 4 + step.
    quarterSteps: function (at) {
      return Math.floor(at * 4 + 0.5);
    },

    // The font's advances, pair kerning and ink extents (left, ascent, right,
    // descent from the pen) of GLYPHS, in the font's pixels, as the canvas
    // measures them.
    glyphMetrics: function (font) {
      var record = starhold.fonts[font];
      if (record.glyphs) return record.glyphs;
      var context = starhold.context, glyphs = starhold.GLYPHS, n = glyphs.length;
      var metrics = {advance: [], kerning: [], ink: []};
      starhold.useFont(record);
      context.textAlign = 'left'; // ink is measured from the pen
      for (var g = 0; g < n; g++) {
        var measured = context.measureText(glyphs[g]);
        metrics.advance.push(measured.width);
        metrics.ink.push([measured.actualBoundingBoxLeft, measured.actualBoundingBoxAscent,
                          measured.actualBoundingBoxRight, measured.actualBoundingBoxDescent]);
      }
      for (var first = 0; first < n; first++) {
        for (var second = 0; second < n; second++) {
          metrics.kerning.push(context.measureText(glyphs[first] + glyphs[second]).width -
                               metrics.advance[first] - metrics.advance[second]);
        }
      }
      record.glyphs = metrics;
      return metrics;
    },

    // The glyph's place in GLYPHS, or -1.
    glyphIndex: function (code) {
      return code === 45 ? 0 : code >= 48 && code <= 57 ? code - 47 : -1;
    },

    // The cell of a glyph with its pen a quarter-pixel step past a whole
    // pixel, anchored at the pen on the baseline; null when the sheet cannot
    // hold it.
    glyphCell: function (font, glyph, step, scale, colour, style) {
      var sheet = starhold.sheets.glyphs, n = starhold.GLYPHS.length;
      var key = ((colour * starhold.GLYPH_FONTS + font) * n + glyph) * 4 + step;
      var cell = starhold.sheetCell(sheet, scale, key);
      if (cell !== undefined) return cell;
      // Two pixels more on each side for antialiasing, and one for the step.
      var ink = starhold.glyphMetrics(font).ink[glyph];
      var left = -Math.ceil(ink[0] * scale) - 2, top = -Math.ceil(ink[1] * scale) - 2;
      var right = Math.ceil(ink[2] * scale) + 3, bottom = Math.ceil(ink[3] * scale) + 2;
      return starhold.addSheetCell(sheet, key, Math.min(left, 0), top, Math.max(right, 1), bottom,
                                   function (context, x, y) {
        context.setTransform(scale, 0, 0, scale, x + step / 4, y);
        context.font = starhold.fonts[font].css;
        context.textAlign = 'left';
        context.textBaseline = 'alphabetic';
        context.fillStyle = style;
        context.fillText(starhold.GLYPHS[glyph], 0, 0);
      });
    },

    // Puts the glyphs of the text among the pending drawings, where the
    // canvas would fill it: the pens where the canvas's text layout puts them,
    // each on a quarter-pixel step along the baseline rounded to a whole
    // pixel row. False, with nothing added, when a glyph is not one of GLYPHS
    // or the sheet cannot hold it.
    addGlyphs: function (font, colour, style, x, y, align, text) {
      if (font >= starhold.GLYPH_FONTS) return false;
      starhold.glyphScratch = starhold.atLeast(starhold.glyphScratch, text.length);
      starhold.penScratch = starhold.atLeast(starhold.penScratch, text.length);
      var metrics = starhold.glyphMetrics(font), n = starhold.GLYPHS.length, glyphs = starhold.glyphScratch;
      var width = 0;
      for (var k = 0; k < text.length; k++) {
        var glyph = starhold.glyphIndex(text.charCodeAt(k));
        if (glyph < 0) return false;
        if (k > 0) width += metrics.kerning[glyphs[k - 1] * n + glyph];
        width += metrics.advance[glyph];
        glyphs[k] = glyph;
      }
      var s = starhold.deviceScale, cells = starhold.cellScratch, pens = starhold.penScratch;
      var pen = align === allegro.ALIGN_CENTRE ? x - width / 2 : align === allegro.ALIGN_RIGHT ? x - width : x;
      var baseline = Math.floor(s * (y + starhold.fonts[font].ascent) + starhold.deviceY + 0.5);
      for (var g = 0; g < text.length; g++) {
        if (g > 0) pen += metrics.advance[glyphs[g - 1]] + metrics.kerning[glyphs[g - 1] * n + glyphs[g]];
        var at = starhold.quarterSteps(s * pen + starhold.deviceX);
        cells[g] = starhold.glyphCell(font, glyphs[g], at & 3, s, colour, style);
        if (!cells[g]) return false;
        pens[g] = at >> 2;
      }
      // As given too, for drawing it as one text rather than glyph by glyph.
      var pending = starhold.pending;
      pending.texts[pending.textCount] = {font: font, style: style, x: x, y: y, align: align, text: text,
                                          transform: starhold.transform};
      for (var p = 0; p < text.length; p++) starhold.addCell(cells[p], pens[p], baseline, pending.textCount);
      pending.textCount++;
      return true;
    },
    glyphScratch: null,
    cellScratch: [],
    penScratch: null,

    // ARRAY, or when it is missing or shorter than LENGTH, a longer Int32Array
    // starting with its values.
    atLeast: function (array, length) {
      if (array && array.length >= length) return array;
      var longer = new Int32Array(Math.max(2 * length, 1024));
      if (array) longer.set(array);
      return longer;
    },

    // A cell pending at (x, y); TEXT is the pending text it is a glyph of, or -1.
    addCell: function (cell, x, y, text) {
      var pending = starhold.pending;
      pending.anchors = starhold.atLeast(pending.anchors, 2 * pending.count + 2);
      pending.textOf = starhold.atLeast(pending.textOf, pending.count + 1);
      pending.textOf[pending.count] = text;
      pending.cells[pending.count] = cell;
      pending.anchors[2 * pending.count] = x;
      pending.anchors[2 * pending.count + 1] = y;
      pending.count++;
      pending.left = Math.min(pending.left, x + cell.left);
      pending.top = Math.min(pending.top, y + cell.top);
      pending.right = Math.max(pending.right, x + cell.right);
      pending.bottom = Math.max(pending.bottom, y + cell.bottom);
    },

    // Whether shapes and numbers may be drawn from the sheets now.
    sheetsOpen: function () {
      return starhold.deviceScale > 0 && !starhold.plainDrawing;
    },

    roundShape: function (x, y, radius, thickness, r, g, b, a) {
      var style = starhold.style(r, g, b, a);
      if (starhold.sheetsOpen()) {
        var s = starhold.deviceScale;
        var across = starhold.quarterSteps(s * x + starhold.deviceX);
        var down = starhold.quarterSteps(s * y + starhold.deviceY);
        var cell = starhold.roundShapeCell(s, radius, thickness, across & 3, down & 3, starhold.colourKey(r, g, b, a), style);
        if (cell) {
          starhold.addCell(cell, across >> 2, down >> 2, -1);
          return;
        }
      }
      starhold.drawPending();
      starhold.traceRoundShape(starhold.context, x, y, radius, thickness, style);
    },

    text: function (font, r, g, b, a, x, y, align, text) {
      var style = starhold.style(r, g, b, a);
      if (starhold.sheetsOpen() && starhold.addGlyphs(font, starhold.colourKey(r, g, b, a), style, x, y, align, text)) return;
      starhold.drawPending();
      starhold.fillText(font, style, x, y, align, text);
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

    // Blends the rows from rowTop to rowBottom - 1 of the cell anchored at
    // (x, y) into the layer's pixels, within the columns from left to right - 1.
    blendCellRows: function (layer, cell, x, y, rowTop, rowBottom, left, right) {
      var pixels = layer.pixels, width = layer.image.width, rows = cell.rows, dx = cell.dx, from = cell.pixels;
      var first = Math.max(rowTop - y - cell.top, 0), end = Math.min(rowBottom - y - cell.top, rows.length - 1);
      var clipped = x + cell.left < left || x + cell.right > right;
      for (var r = first; r < end; r++) {
        var at = (y + cell.top + r) * width + x;
        for (var k = rows[r]; k < rows[r + 1]; k++) {
          if (clipped && (x + dx[k] < left || x + dx[k] >= right)) continue;
          var source = from[k], under = pixels[at + dx[k]];
          pixels[at + dx[k]] = source >>> 24 === 255 || under === 0 ? source : starhold.blendPixel(source, under);
        }
      }
    },

    // The pending cells onto the canvas, through the layer or one by one.
    drawPending: function () {
      var pending = starhold.pending;
      if (pending.count === 0) return;
      var left = Math.max(pending.left, 0), top = Math.max(pending.top, 0);
      var right = Math.min(pending.right, starhold.canvas.width), bottom = Math.min(pending.bottom, starhold.canvas.height);
      if (right > left && bottom > top) {
        if (!starhold.layer.drawn && pending.count * starhold.LAYER_PIXELS_PER_CELL >= (right - left) * (bottom - top))
          starhold.drawThroughLayer(left, top, right, bottom);
        else
          starhold.drawCellsOneByOne();
      }
      pending.count = pending.textCount = 0;
      pending.left = pending.top = Infinity;
      pending.right = pending.bottom = -Infinity;
    },

    // The layer is cleared and blended a band of rows at a time, each band's
    // cells in their order: a band stays in the processor's cache while its
    // cells land in it, where cells taken one after another all over the
    // layer would each wait for memory.
    BAND_BYTES: 131072,
    bandStarts: null,
    bandCells: null,

    drawThroughLayer: function (left, top, right, bottom) {
      var layer = starhold.layerForCanvas(), pending = starhold.pending, context = starhold.context;
      var cells = pending.cells, anchors = pending.anchors, width = layer.image.width;
      var bandRows = Math.max(1, Math.floor(starhold.BAND_BYTES / 4 / width));
      var bands = Math.ceil((bottom - top) / bandRows);
      var firstBand = function (k) { return Math.floor((Math.max(anchors[2 * k + 1] + cells[k].top, top) - top) / bandRows); };
      var lastBand = function (k) { return Math.floor((Math.min(anchors[2 * k + 1] + cells[k].bottom, bottom) - 1 - top) / bandRows); };
      var starts = starhold.bandStarts = starhold.atLeast(starhold.bandStarts, bands + 1);
      starts.fill(0, 0, bands + 1);
      for (var k = 0; k < pending.count; k++)
        for (var b = firstBand(k); b <= lastBand(k); b++) starts[b + 1]++;
      for (var sum = 1; sum <= bands; sum++) starts[sum] += starts[sum - 1];
      var members = starhold.bandCells = starhold.atLeast(starhold.bandCells, starts[bands]);
      for (var c = 0; c < pending.count; c++)
        for (var band = firstBand(c); band <= lastBand(c); band++) members[starts[band]++] = c;
      // Each band's members now end where the next band's begin.
      for (var b2 = 0, from = 0; b2 < bands; b2++) {
        var rowTop = top + b2 * bandRows, rowBottom = Math.min(rowTop + bandRows, bottom);
        for (var y = rowTop; y < rowBottom; y++) layer.pixels.fill(0, y * width + left, y * width + right);
        for (; from < starts[b2]; from++) {
          var m = members[from];
          starhold.blendCellRows(layer, cells[m], anchors[2 * m], anchors[2 * m + 1], rowTop, rowBottom, left, right);
        }
      }
      layer.context.putImageData(layer.image, 0, 0, left, top, right - left, bottom - top);
      // The whole layer drawn within a clip goes far faster than its part in the box drawn alone.
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();
      context.drawImage(layer.canvas, 0, 0);
      context.restore();
      starhold.applyTransform();
      layer.drawn = true;
    },

    // Each pending shape copied from its sheet, where the sheet keeps it
    // drawn, and each text filled whole: the canvas copies a cell in about
    // the time it fills a short text.
    drawCellsOneByOne: function () {
      var pending = starhold.pending, cells = pending.cells, anchors = pending.anchors, context = starhold.context;
      var copying = false; // the context is in backing-store pixels
      for (var k = 0; k < pending.count; k++) {
        var text = pending.textOf[k];
        if (text >= 0) {
          if (k > 0 && pending.textOf[k - 1] === text) continue;
          var item = pending.texts[text];
          starhold.useTransform(item.transform);
          starhold.fillText(item.font, item.style, item.x, item.y, item.align, item.text);
          copying = false;
          continue;
        }
        var cell = cells[k], width = cell.right - cell.left, height = cell.bottom - cell.top;
        if (!copying) context.setTransform(1, 0, 0, 1, 0, 0);
        copying = true;
        context.drawImage(cell.sheet, cell.sheetX, cell.sheetY, width, height,
                          anchors[2 * k] + cell.left, anchors[2 * k + 1] + cell.top, width, height);
      }
      starhold.applyTransform();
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
                     NumpadAdd: allegro.KEY_PAD_PLUS, NumpadEnter: allegro.KEY_PAD_ENTER, Minus: allegro.KEY_MINUS,
                     Equal: allegro.KEY_EQUALS, F1: allegro.KEY_F1, Home: allegro.KEY_HOME, End: allegro.KEY_END,
                     ArrowLeft: allegro.KEY_LEFT, ArrowRight: allegro.KEY_RIGHT, ArrowUp: allegro.KEY_UP,
                     ArrowDown: allegro.KEY_DOWN};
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

    pushKey: function (code) { _starhold_web_push_event(allegro.EVENT_KEY_DOWN, starhold.keycodes()[code], 0, 0, 0); },
    pointer: null, // where the game's pointer was last put
    pushMove: function (at, wheelSteps) {
      starhold.pointer = at;
      _starhold_web_push_event(allegro.EVENT_MOUSE_AXES, at[0], at[1], 0, wheelSteps || 0);
    },
    pushButton: function (type, at, button) { _starhold_web_push_event(type, at[0], at[1], button, 0); },

    // The wheel turns in steps, as a desktop mouse's does: a notch of a
    // wheel, or this many pixels of a touchpad's scrolling. Away from the
    // player (scrolling up) is a step up.
    WHEEL_STEP_PX: 100,
    wheelRest: 0,
    wheel: function (event) {
      event.preventDefault();
      var px = event.deltaMode === 0 ? event.deltaY : event.deltaY * starhold.WHEEL_STEP_PX;
      starhold.wheelRest -= px;
      var steps = Math.trunc(starhold.wheelRest / starhold.WHEEL_STEP_PX);
      if (steps === 0) return;
      starhold.wheelRest -= steps * starhold.WHEEL_STEP_PX;
      starhold.pushMove(starhold.pointerOn(event), steps);
    },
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
    // the first finger, on the lift, unless either finger moves further than
    // SLOP_PX first: the two then pinch to zoom the map and move together to
    // pan it, until the first lifts. A gesture is timed by its events' own
    // times, so a page busy drawing when the finger lifts still tells a tap
    // from a long press as the finger made it.
    touch: {
      LONG_PRESS_MS: 500,
      SLOP_PX: 10, // CSS pixels a still finger may wander
      first: null, // {id, x, y, at, since, state: 'undecided' | 'held' | 'two-finger' | 'pinch' | 'done'}
      second: null, // {id, x, y}: where the second finger landed and is now

      down: function (event) {
        var touch = starhold.touch, at = starhold.pointerOn(event);
        if (touch.first) {
          if (touch.first.state === 'undecided') {
            touch.first.state = 'two-finger';
            touch.first.now = {x: touch.first.x, y: touch.first.y};
            touch.second = {id: event.pointerId, x: event.clientX, y: event.clientY,
                            now: {x: event.clientX, y: event.clientY}};
          }
          return;
        }
        touch.first = {id: event.pointerId, x: event.clientX, y: event.clientY, at: at,
                       since: event.timeStamp, state: 'undecided'};
        starhold.pushMove(at);
        if (_starhold_web_dispatch_panel_open()) touch.hold();
      },

      hold: function () {
        starhold.touch.first.state = 'held';
        starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_DOWN, starhold.touch.first.at, starhold.LEFT);
      },

      move: function (event) {
        var first = starhold.touch.first;
        if (first && (first.state === 'two-finger' || first.state === 'pinch')) return starhold.touch.pinch(event);
        if (!first || first.id !== event.pointerId) return;
        if (first.state === 'undecided' &&
            Math.hypot(event.clientX - first.x, event.clientY - first.y) > starhold.touch.SLOP_PX &&
            event.timeStamp - first.since < starhold.touch.LONG_PRESS_MS) {
          starhold.touch.hold();
        }
        if (first.state === 'held') starhold.pushMove(starhold.pointerOn(event));
      },

      // Two fingers: moved past the slop they become a pinch; the map then
      // zooms by the change of their distance about their midpoint and pans
      // with the midpoint.
      pinch: function (event) {
        var touch = starhold.touch, first = touch.first, second = touch.second;
        var finger = event.pointerId === first.id ? first : second && event.pointerId === second.id ? second : null;
        if (!finger) return;
        var before = {a: first.now, b: second.now};
        finger.now = {x: event.clientX, y: event.clientY};
        if (first.state === 'two-finger') {
          if (Math.hypot(finger.now.x - finger.x, finger.now.y - finger.y) <= touch.SLOP_PX) return;
          first.state = 'pinch';
          before = {a: {x: first.x, y: first.y}, b: {x: second.x, y: second.y}}; // all of the move counts
        }
        var spread = function (a, b) { return Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)); };
        var middle = function (a, b) { return {clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2}; };
        var from = starhold.pointerOn(middle(before.a, before.b)), to = starhold.pointerOn(middle(first.now, second.now));
        _starhold_web_pan_and_zoom(to[0] - from[0], to[1] - from[1], to[0], to[1],
                                   spread(first.now, second.now) / spread(before.a, before.b));
      },

      up: function (event) {
        var touch = starhold.touch, first = touch.first;
        // A pinch ends with its second finger: the first does nothing more until it lifts.
        if (first && first.state === 'pinch' && touch.second && touch.second.id === event.pointerId) first.state = 'done';
        if (!first || first.id !== event.pointerId) return;
        touch.first = touch.second = null;
        if (first.state === 'held') {
          starhold.pushButton(allegro.EVENT_MOUSE_BUTTON_UP, starhold.pointerOn(event), starhold.LEFT);
        } else if (first.state === 'two-finger') {
          starhold.pushClick(first.at, starhold.RIGHT);
        } else if (first.state === 'undecided') {
          var long = event.timeStamp - first.since >= touch.LONG_PRESS_MS;
          starhold.pushClick(first.at, long ? starhold.RIGHT : starhold.LEFT);
        }
        // A lifted finger points nowhere: the tooltip under it goes.
        starhold.pushButton(allegro.EVENT_MOUSE_LEAVE_DISPLAY, starhold.pointer, 0);
      },

      // The browser took the touch over: a held button is let go where it is.
      cancel: function (event) {
        var first = starhold.touch.first;
        if (!first || first.id !== event.pointerId) return;
        starhold.touch.first = starhold.touch.second = null;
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
        starhold.frame.whole = true;
        canvas.width = backingWidth; // which resets the context's state and its pixels
        canvas.height = backingHeight;
        starhold.context.textBaseline = 'alphabetic';
        starhold.currentFont = '';
      }
      starhold.applyTransform();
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

    // A dialog of the page (its help, a notice) is open over the game.
    pageDialogOpen: function () {
      return document.querySelector('dialog[open], [role="alertdialog"]:not([hidden])') !== null;
    },

    // The display the page kept for its saved game, or null.
    keptDisplay: function () { return Module['keptDisplay'] ? Module['keptDisplay']() : null; },
  },

  // Display pixels a fingertip covers (about 7 mm, 28 CSS pixels) while the
  // last press was a finger's; 0 while it was a mouse's or a pen's.
  starhold_js_finger_size: function () {
    if (!starhold.fingerPoints) return 0;
    return 28 * starhold.display.width / starhold.canvas.getBoundingClientRect().width;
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

  starhold_js_clear: function (r, g, b) { starhold.primitive(starhold.CLEAR, r, g, b); },

  starhold_js_use_transform: function (a, b, c, d, e, f) {
    starhold.transform = [a, b, c, d, e, f];
    if (starhold.context) starhold.applyTransform();
  },

  starhold_js_install_keyboard: function () {
    window.addEventListener('keydown', function (event) {
      if (event.ctrlKey || event.metaKey || event.altKey) return; // the browser's own shortcuts
      if (starhold.pageDialogOpen()) return; // the page's dialog or notice takes every key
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
      starhold.fingerPoints = event.pointerType === 'touch';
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
    canvas.addEventListener('wheel', starhold.wheel, {passive: false});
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

autoAddDeps(LibraryStarhold, '$starhold');
mergeInto(LibraryManager.library, LibraryStarhold);
