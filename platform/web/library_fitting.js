// The web platform's fitting (see library_canvas.js): the game area the page
// leaves, and the canvas sized and placed to show the display whole in it.
var LibraryFitting = {
  $starholdFitting: {
    // The window less the control strip, in CSS pixels.
    gameArea: function () {
      var strip = Module['controlStrip'];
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

    // The display the page kept for its saved game, or null.
    keptDisplay: function () { return Module['keptDisplay'] ? Module['keptDisplay']() : null; },
  },

  starhold_js_game_area_width: function () { return Math.floor(starhold.gameArea().width); },
  starhold_js_game_area_height: function () { return Math.floor(starhold.gameArea().height); },
  starhold_js_kept_display_width: function () { var kept = starhold.keptDisplay(); return kept ? kept.width : 0; },
  starhold_js_kept_display_height: function () { var kept = starhold.keptDisplay(); return kept ? kept.height : 0; },
};

autoAddDeps(LibraryFitting, '$starhold');
mergeInto(LibraryManager.library, LibraryFitting);
