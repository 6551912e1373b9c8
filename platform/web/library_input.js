// The web platform's input (see library_canvas.js): keys, mouse and pen
// buttons, the wheel, and touch gestures, pushed to the game's event queue as
// Allegro's events.
var LibraryInput = {
  $starholdInput__deps: ['$allegro'],
  $starholdInput: {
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
    // held still for LONG_PRESS_MS it is a right click there, on the lift,
    // unless it points at a fleet, whose label it was held to read;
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
        if (Module['holdTouchAtOnce']()) touch.hold();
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
        Module['panAndZoom'](to[0] - from[0], to[1] - from[1], to[0], to[1],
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
          if (!long) starhold.pushClick(first.at, starhold.LEFT);
          else if (!Module['pointsAtFleet']()) starhold.pushClick(first.at, starhold.RIGHT);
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

    // A dialog of the page (its help, a notice) is open over the game.
    pageDialogOpen: function () {
      return document.querySelector('dialog[open], [role="alertdialog"]:not([hidden])') !== null;
    },
  },

  // Display pixels a fingertip covers (about 7 mm, 28 CSS pixels) while the
  // last press was a finger's; 0 while it was a mouse's or a pen's.
  starhold_js_finger_size: function () {
    if (!starhold.fingerPoints) return 0;
    return 28 * starhold.display.width / starhold.canvas.getBoundingClientRect().width;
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
    var canvas = Module['displayCanvas'];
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
};

autoAddDeps(LibraryInput, '$starhold');
mergeInto(LibraryManager.library, LibraryInput);
