// The web platform's drawing by changes (see library_canvas.js): each frame's
// calls are kept, the tiles of the canvas whose calls changed are drawn again
// over what the canvas kept, and the frame's background is kept as a picture.
var LibraryFrame = {
  $starholdFrame__deps: ['$allegro'],
  $starholdFrame: {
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
  },
};

mergeInto(LibraryManager.library, LibraryFrame);
