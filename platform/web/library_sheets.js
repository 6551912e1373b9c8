// The web platform's sheets (see library_canvas.js): the map's round shapes
// and numbers drawn once and copied, one by one or blended through a layer.
var LibrarySheets = {
  $starholdSheets__deps: ['$allegro'],
  $starholdSheets: {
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
  },
};

mergeInto(LibraryManager.library, LibrarySheets);
