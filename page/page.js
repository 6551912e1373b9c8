// Runs before the program starts: loads the typeface files the program will
// ask for and mounts the folder holding "game.sav", which lives in the
// browser's IndexedDB, as the working directory.
Module['typefaces'] = {};
// What the platform draws in and measures the game area by (the window less
// the control strip, which the benchmark's page has not), and what it asks of
// the interface: whether a finger's press holds the button from the start, as
// the dispatch panel's arrows need, whether a finger held still points at a
// fleet (its label shows, and lifting it clicks nothing), and a two-finger pan
// and zoom of the map.
Module['displayCanvas'] = document.getElementById('display');
Module['controlStrip'] = document.getElementById('strip');
Module['holdTouchAtOnce'] = function () { return _starhold_web_dispatch_panel_open() !== 0; };
Module['pointsAtFleet'] = function () { return _starhold_web_fleet_pointed() !== 0; };
Module['panAndZoom'] = function (dx, dy, x, y, factor) { _starhold_web_pan_and_zoom(dx, dy, x, y, factor); };
// What the interface is doing after the last pass (page/main.cpp says which fields).
Module['screenState'] = function () { return JSON.parse(UTF8ToString(_starhold_web_screen_state())); };
// Where a point of the open panel's designed layout shows, [x, y] in display pixels.
Module['panelPoint'] = function (x, y) { return UTF8ToString(_starhold_web_panel_point(x, y)).split(' ').map(Number); };
// Where each text of the last frame's map lies: [{kind, star, box: [left, top, right, bottom]}].
Module['mapTexts'] = function () { return JSON.parse(UTF8ToString(_starhold_web_map_texts())); };
// A box of the display, [left, top, right, bottom], where every point picks the star.
Module['pickSpot'] = function (star) { return UTF8ToString(_starhold_web_pick_spot(star)).split(' ').map(Number); };
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var TYPEFACE_FILES = ['DejaVuSans.ttf'];
  var SAVE_FOLDER = '/starhold';

  // The typeface's em size and vertical extent (the 'head' and 'hhea'
  // tables), from which the program's fonts take their line metrics.
  function verticalMetrics(bytes) {
    var view = new DataView(bytes);
    var tables = {};
    for (var t = 0; t < view.getUint16(4); t++) {
      var record = 12 + 16 * t;
      var tag = String.fromCharCode(view.getUint8(record), view.getUint8(record + 1),
                                    view.getUint8(record + 2), view.getUint8(record + 3));
      tables[tag] = view.getUint32(record + 8);
    }
    return {
      unitsPerEm: view.getUint16(tables['head'] + 18),
      ascender: view.getInt16(tables['hhea'] + 4),
      descender: view.getInt16(tables['hhea'] + 6),
      lineGap: view.getInt16(tables['hhea'] + 8),
    };
  }

  // A file that cannot be loaded stays out of Module.typefaces, so loading a
  // font from it fails in the program as a missing file does on the desktop.
  TYPEFACE_FILES.forEach(function (file, k) {
    var dependency = 'typeface ' + file;
    addRunDependency(dependency);
    fetch(file)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        var typeface = verticalMetrics(bytes);
        typeface.family = 'starhold-typeface-' + k;
        var face = new FontFace(typeface.family, bytes);
        return face.load().then(function () {
          document.fonts.add(face);
          Module['typefaces'][file] = typeface;
        });
      })
      .catch(function (error) { console.error(file + ': ' + error); })
      .finally(function () { removeRunDependency(dependency); });
  });

  FS.mkdir(SAVE_FOLDER);
  FS.mount(IDBFS, {}, SAVE_FOLDER);
  FS.chdir(SAVE_FOLDER); // keeping.js fills it once this tab holds the game
});
