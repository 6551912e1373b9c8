// The page on other devices, in one browser: a touch tablet at devicePixelRatio
// 2 plays a game with the finger and the control strip; a game made at
// 1920x1080 shown in smaller and odd windows and reloaded in a larger one; every
// input the game reads, by mouse, touch, keyboard and strip, each with what it
// must do; and the pace, 60 passes a second.
// Usage: node devices_test.mjs BUILD_WEB_FOLDER
import {HEIGHT, WIDTH, constant, controlOnDisplay, query, runPageTest, strip, waitFor, waitForStrip} from './page_session.mjs';

const STAR_REACH = 15;     // a disc's radius at most, in display pixels
const PICK_HALF_SIDE = constant('PICK_HALF_SIDE'); // a star is hit within this of its centre on each axis

function fail(message) {
  throw new Error(message);
}

function stars(save) {
  return query(save, 'stars').split('\n').map((line) => line.split(' ').map(Number));
}

// "owner target ships" of every fleet in flight.
function fleets(save) {
  return query(save, 'fleets').split('\n').filter(Boolean).map((line) => line.split(' ').slice(1).join(' '));
}

function playerFleets(save) {
  return fleets(save).filter((fleet) => fleet.startsWith('1 '));
}

// Where the page shows its display, and the display's size (kept beside the save).
async function view(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('display'), box = canvas.getBoundingClientRect();
    const display = Module.FS.readFile('/starhold/game.display', {encoding: 'utf8'}).split(' ').map(Number);
    return {left: box.left, top: box.top, width: box.width, height: box.height,
            backingWidth: canvas.width, backingHeight: canvas.height,
            areaWidth: window.innerWidth, areaHeight: window.innerHeight - document.getElementById('strip').offsetHeight,
            displayWidth: display[0], displayHeight: display[1]};
  });
}

// The window position showing display position (x, y): the middle of that pixel.
function onWindow(at, x, y) {
  return [at.left + (x + 0.5) * at.width / at.displayWidth, at.top + (y + 0.5) * at.height / at.displayHeight];
}

// A display position far from every star (the galaxies here fit their display unscaled).
function emptyPoint(save, at) {
  const all = stars(save);
  for (let y = 30; y < at.displayHeight - 30; y += 10) {
    for (let x = 30; x < at.displayWidth - 30; x += 10) {
      if (all.every(([, sx, sy]) => Math.abs(x - sx) > 2 * PICK_HALF_SIDE || Math.abs(y - sy) > 2 * PICK_HALF_SIDE)) return [x, y];
    }
  }
  fail('no empty space on the display');
}

// Until the program has the panel SCREEN ('dispatch' or 'order') open and drawn.
async function panelOpen(page, screen) {
  await waitFor(page, `the ${screen} panel`, (wanted) => Module.screenState().screen === wanted, screen);
}

// Waits until the world has played past TICK.
async function ticksPast(page, tick) {
  await waitFor(page, `the world to pass tick ${tick}`, (t) => Module.screenState().tick > t, tick);
}

// A tablet: touch only, two device pixels per CSS pixel. Long press and a
// two-finger tap on empty space, taps, a drag, a finger held on ▶ and the strip.
async function tablet(session) {
  const {page, saveNow, touch} = await session.openTouch({width: 1180, height: 820, deviceScaleFactor: 2});
  const fresh = await saveNow();
  const at = await view(page);
  if (Math.abs(at.backingWidth - 2 * at.width) > 1 || Math.abs(at.backingHeight - 2 * at.height) > 1) {
    fail(`the tablet's canvas has ${at.backingWidth}x${at.backingHeight} pixels for a ${at.width}x${at.height} box`);
  }
  if (!(await strip(page)).hint) fail('no hint on the first visit');
  const W = at.displayWidth, H = at.displayHeight, empty = onWindow(at, ...emptyPoint(fresh, at));
  const point = (star) => onWindow(at, ...query(fresh, 'point', star, W, H).split(' ').map(Number));

  await touch.longPress(empty);
  await waitForStrip(page, 'the long press to start the game', {paused: false});
  if ((await strip(page)).hint) fail('the hint stays once the game runs');
  await ticksPast(page, Number(query(fresh, 'word', 'tick')) + 10);
  const running = await saveNow();
  const ticks = Number(query(running, 'word', 'tick')) - Number(query(fresh, 'word', 'tick'));
  if (ticks <= 0) fail('the long press on empty space did not start the game');
  await touch.twoFingerTap(empty, [empty[0] + 200, empty[1]]);
  await waitForStrip(page, 'the two-finger tap to pause', {paused: true});
  const paused = await saveNow();

  // A held finger on ▶ raises the amount; Enter sends it. Then a tap on the
  // source's ship count sends the rest.
  const capital = Number(query(paused, 'capital', 1));
  const [target] = query(paused, 'dispatch_target', W, H).split(' ').map(Number);
  await touch.tap(point(capital));
  await waitForStrip(page, 'the capital to be picked', {onMap: false});
  await touch.tap(point(target));
  await panelOpen(page, 'dispatch');
  // 240 steps of 1/2000 of the capital's 25 or more ships make at least 3.
  const plus = await controlOnDisplay(page, 'dispatch', 'plus');
  await touch.holdPasses(onWindow(at, ...plus), 240);
  await page.keyboard.press('Enter');
  await waitForStrip(page, 'the panel to close', {onMap: true});
  const raised = await saveNow();
  const rest = Number(query(raised, 'stars').split('\n')[capital].split(' ')[4]);
  await touch.tap(point(capital));
  await waitForStrip(page, 'the capital to be picked again', {onMap: false});
  await touch.drag(point(capital), point(target), 8); // the finger carries the pointer to the target
  await panelOpen(page, 'dispatch');
  const allShips = await controlOnDisplay(page, 'dispatch', 'all_ships');
  await touch.tap(onWindow(at, ...allShips));
  await waitForStrip(page, 'the panel to close after the tap', {onMap: true});
  const sent = await saveNow();
  const sentFleets = playerFleets(sent);
  const held = Number((sentFleets[0] || '').split(' ')[2]);
  if (sentFleets.length !== 2 || !(held >= 1) || sentFleets[0] !== `1 ${target} ${held}` || sentFleets[1] !== `1 ${target} ${rest}`) {
    fail(`fleets after the held ▶ and the tap (owner target ships): ${sentFleets.join('; ')}; ${rest} ships were left`);
  }

  // A long press on a computer empire's star after picking the capital opens
  // the standing-order panel; a long press there commits it.
  const [orderTarget] = query(sent, 'order_target', W, H).split(' ').map(Number);
  await touch.tap(point(capital));
  await waitForStrip(page, 'the capital to be picked for an order', {onMap: false});
  await touch.longPress(point(orderTarget));
  await panelOpen(page, 'order');
  for (const key of ['Numpad5', 'Numpad0', 'Tab', 'Numpad9', 'Tab', 'Numpad1']) await page.keyboard.press(key);
  await touch.longPress(empty);
  await waitForStrip(page, 'the order panel to close', {onMap: true});
  const ordered = await saveNow();
  const order = query(ordered, 'order', capital).split(' ');
  if (order[0] !== String(orderTarget) || order.slice(2).join(' ') !== '50 9 1') fail(`the capital's order: ${order.join(' ')}`);

  // The strip's Speed buttons: the figure and the saved game_speed.
  const speed = (await strip(page)).speed;
  for (const id of ['#speed-down', '#speed-down', '#speed-up']) await page.tap(id);
  await waitFor(page, 'the speed figure', (s) => document.getElementById('speed').textContent === String(s), speed + 1);
  const faster = await saveNow();
  if (Number(query(faster, 'word', 'game_speed')) !== speed + 1) fail('the saved game_speed does not follow the strip');
  await page.close();
  console.log(`ok: tablet: ${at.backingWidth}x${at.backingHeight} pixels for a ${at.width}x${at.height} box;` +
              ` long press ran ${ticks} ticks; fleets of ${held} (held ▶) and ${rest} ships; an order by long press; speed ${speed + 1}`);
}

// A game made at 1920x1080 shown in other windows, then reloaded in a larger one.
async function resizes(session) {
  const {page, saveNow, firstFrame} = await session.openPrivate({width: WIDTH, height: HEIGHT + session.stripHeight});
  await page.goto(session.url);
  await firstFrame();
  const made = await saveNow();
  const all = stars(made);
  const capital = Number(query(made, 'capital', 1));
  const rightmost = all.reduce((a, b) => (b[1] > a[1] ? b : a))[0];
  const lowest = all.reduce((a, b) => (b[2] > a[2] ? b : a))[0];
  const made_at = await view(page);
  if (made_at.displayWidth !== WIDTH || made_at.displayHeight !== HEIGHT) {
    fail(`the game was made for ${made_at.displayWidth}x${made_at.displayHeight}`);
  }
  for (const [width, height] of [[1280, 720], [1366, 768], [800, 1200]]) {
    await page.setViewport({width, height});
    // Fitted to this window: inside the game area, and filling its width or its height.
    await waitFor(page, `the refit to ${width}x${height}`, (w, h) => {
      const box = document.getElementById('display').getBoundingClientRect();
      const areaHeight = h - document.getElementById('strip').offsetHeight;
      return window.innerWidth === w && box.right <= w + 0.5 && box.bottom <= areaHeight + 0.5 &&
             (Math.abs(box.width - w) < 1 || Math.abs(box.height - areaHeight) < 1);
    }, width, height);
    const at = await view(page);
    const k = at.width / at.displayWidth;
    if (Math.abs(at.height / at.displayHeight - k) > 1e-3) fail(`${width}x${height}: the aspect is not kept`);
    for (const [index, x, y] of all) {
      const [cx, cy] = onWindow(at, x, y);
      const r = STAR_REACH * k;
      if (cx - r < 0 || cy - r < 0 || cx + r > at.areaWidth || cy + r > at.areaHeight) {
        fail(`${width}x${height}: star ${index}'s disc at ${cx},${cy} leaves the game area`);
      }
    }
    for (const star of [capital, rightmost, lowest]) {
      await page.mouse.click(...onWindow(at, all[star][1], all[star][2]));
      await waitForStrip(page, `${width}x${height}: star ${star} to be picked`, {onMap: false});
      await page.mouse.click(...onWindow(at, ...emptyPoint(made, at)));
      await waitForStrip(page, `${width}x${height}: the picking to stop`, {onMap: true});
    }
  }
  await page.setViewport({width: 2560, height: 1440});
  await page.reload();
  await firstFrame();
  const at = await view(page);
  const fillsOne = Math.abs(at.width - at.areaWidth) < 1 || Math.abs(at.height - at.areaHeight) < 1;
  if (!fillsOne || at.width > at.areaWidth + 0.5 || at.height > at.areaHeight + 0.5) {
    fail(`2560x1440: the display shows ${at.width}x${at.height} in a ${at.areaWidth}x${at.areaHeight} area`);
  }
  const reloaded = await saveNow();
  if (query(reloaded, 'stars') !== query(made, 'stars')) fail('the reload brought another galaxy');
  if (at.displayWidth !== WIDTH || at.displayHeight !== HEIGHT) fail('the reload forgot the display the game was made on');
  await page.close();
  console.log('ok: a 1920x1080 game fits 1280x720, 1366x768 and 800x1200 and its stars are picked there;' +
              ` reloaded at 2560x1440 it shows ${Math.round(at.width)}x${Math.round(at.height)}`);
}

// Every input the game reads, each with what it must do, in one game at
// 1920x1080 (the session's own page).
async function inputs(session) {
  const {page, saveNow} = session;
  await page.goto(session.url);
  await session.firstFrame();
  const fresh = await saveNow();
  const at = await view(page);
  const capital = Number(query(fresh, 'capital', 1));
  const [target, ...targetAt] = query(fresh, 'dispatch_target', WIDTH, HEIGHT).split(' ').map(Number);
  const [orderTarget, ...orderAt] = query(fresh, 'order_target', WIDTH, HEIGHT).split(' ').map(Number);
  const capitalAt = query(fresh, 'point', capital, WIDTH, HEIGHT).split(' ').map(Number);
  const empty = emptyPoint(fresh, at);
  // The game takes events in order, so clicks and keys need no pause between them.
  const click = (point, button = 'left') => page.mouse.click(...onWindow(at, ...point), {button});
  const keys = async (...codes) => {
    for (const code of codes) await page.keyboard.press(code);
  };
  const pick = async (button = 'left') => {
    await click(capitalAt);
    await click(targetAt, button);
  };
  // The player's fleets launched since the last look.
  let known = [];
  const newFleets = async () => {
    const now = playerFleets(await saveNow()), added = [...now];
    for (const fleet of known) added.splice(added.indexOf(fleet), 1);
    known = now;
    return added.join('; ');
  };
  const running = async () => !(await strip(page)).paused;
  let saved = null;

  const steps = [
    ['right click on empty space resumes', () => click(empty, 'right'), running, true],
    ['middle click on empty space does nothing', () => click(empty, 'middle'), running, true],
    ['left click on empty space pauses', () => click(empty), running, false],
    ['strip Resume resumes', () => page.click('#resume-pause'), running, true],
    ['right click on empty space pauses', () => click(empty, 'right'), running, false],
    ['keypad digits, Backspace, Enter send a fleet', async () => {
      await pick();
      await keys('Numpad2', 'Numpad5', 'Backspace', 'Enter');
    }, newFleets, `1 ${target} 2`],
    ['a held key types once', async () => {
      await pick();
      for (let k = 0; k < 4; k++) await page.keyboard.down('Numpad1'); // the browser repeats
      await page.keyboard.up('Numpad1');
      await keys('Numpad2', 'Enter');
    }, newFleets, `1 ${target} 12`],
    ['right click on a target, Tab and the keypad set an order', async () => {
      await click(capitalAt);
      await click(orderAt, 'right');
      await keys('Numpad4', 'Numpad0', 'Tab', 'Numpad8', 'Tab', 'Numpad2', 'Enter');
    }, async () => query(await saveNow(), 'order', capital).split(' ').filter((_, k) => k !== 1).join(' '), `${orderTarget} 40 8 2`],
    ['a click on the source again cancels its order', async () => {
      await click(capitalAt);
      await click(capitalAt);
    }, async () => query(await saveNow(), 'order', capital).split(' ')[2], '0'],
    ['middle click on a target opens the order panel; a right click commits', async () => {
      await click(capitalAt);
      await click(orderAt, 'middle');
      await keys('Numpad3', 'Numpad0', 'Tab', 'Numpad7');
      await click(empty, 'right');
    }, async () => query(await saveNow(), 'order', capital).split(' ').filter((_, k) => k !== 1).join(' '), `${orderTarget} 30 7 0`],
    ['keypad − slows the fleets', () => keys('NumpadSubtract'), async () => (await strip(page)).speed, 'speed + 1'],
    ['keypad + speeds them up', () => keys('NumpadAdd'), async () => (await strip(page)).speed, 'speed'],
    ['the main keyboard\'s − slows the fleets', () => keys('Minus'), async () => (await strip(page)).speed, 'speed + 1'],
    ['its = (+) speeds them up', () => keys('Equal'), async () => (await strip(page)).speed, 'speed'],
    ['C shows the colour-blind marks', () => keys('KeyC'), () => page.evaluate(() => Module.screenState().marks), true],
    ['strip Marks hides them', () => page.click('#marks'), () => page.evaluate(() => Module.screenState().marks), false],
    ['M mutes the sound', () => keys('KeyM'), () => page.evaluate(() => Module.screenState().muted), true],
    ['strip Mute sounds it again', () => page.click('#mute'), () => page.evaluate(() => Module.screenState().muted), false],
    // The strip changes under a held press (muting shows on Mute); the press still clicks.
    ['strip Marks, pressed before M mutes and released after, shows them', async () => {
      const box = await (await page.$('#marks')).boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await keys('KeyM');
      await waitFor(page, 'the strip to show the sound muted',
          () => document.getElementById('mute').getAttribute('aria-pressed') === 'true');
      await page.mouse.up();
    }, () => page.evaluate(() => `${Module.screenState().marks} ${Module.screenState().muted}`), 'true true'],
    // The page's one help: F1 opens the dialog, the game never seeing the key.
    ['F1 opens the page\'s help and Escape closes it', async () => {
      await keys('F1');
      await page.evaluate(() => {
        window.helpByF1 = document.getElementById('help-dialog').open ? document.getElementById('help-text').textContent : '';
      });
      await keys('Escape');
    }, () => page.evaluate(() => !document.getElementById('help-dialog').open &&
        window.helpByF1.includes('F1 or H') && Module.screenState().view), 'none'],
    ['strip Speed − slows the fleets', () => page.click('#speed-down'), async () => (await strip(page)).speed, 'speed + 1'],
    ['strip Speed + speeds them up', () => page.click('#speed-up'), async () => (await strip(page)).speed, 'speed'],
    ['D hands the stars to the autopilot', () => keys('KeyD'), async () => (await strip(page)).autopilot, true],
    ['strip Autopilot takes them back', () => page.click('#autopilot'), async () => (await strip(page)).autopilot, false],
    ['S saves', async () => { saved = await saveNow(); }, async () => query(saved, 'check', WIDTH, HEIGHT), ''],
    ['strip Save saves', async () => {
      await page.evaluate(() => { window.savedBefore = Module.FS.stat('/starhold/game.sav').ino; });
      await page.click('#save');
    }, () => page.evaluate(() => Module.FS.stat('/starhold/game.sav').ino !== window.savedBefore), true],
    // Closed again at once: while it is open, keys (S among them) stay with it.
    ['strip Help opens the same help as F1', async () => {
      await page.click('#help');
      await page.evaluate(() => {
        window.helpWasSame = document.getElementById('help-dialog').open &&
            document.getElementById('help-text').textContent === window.helpByF1;
        document.getElementById('help-close').click();
      });
    }, () => page.evaluate(() => window.helpWasSame), true],
    ['strip Standings opens the standings over the map', () => page.click('#standings'),
      () => page.evaluate(() => Module.screenState().view), 'standings'],
    ['Escape closes them and the game goes on', () => keys('Escape'),
      () => page.evaluate(() => Module.screenState().view), 'none'],
    ['L loads the saved game', async () => {
      await pick();
      await keys('Numpad1', 'Enter', 'KeyL');
    }, async () => fleets(await saveNow()).length, 'fleets of the save'],
    ['strip Load loads it too', async () => {
      await pick();
      await keys('Numpad1', 'Enter');
      await page.click('#load');
    }, async () => fleets(await saveNow()).length, 'fleets of the save'],
    ['N makes a galaxy for the window as it is', async () => {
      await page.setViewport({width: 1600, height: 900 + session.stripHeight});
      await keys('KeyN');
    }, async () => {
      const made = await saveNow();
      const now = await view(page);
      return `${now.displayWidth}x${now.displayHeight} ${query(made, 'check', now.displayWidth, now.displayHeight) || 'fits'}`;
    }, 'the window'],
    ['strip New game does the same', async () => {
      await page.setViewport({width: WIDTH, height: HEIGHT + session.stripHeight});
      await page.click('#new-game');
    }, async () => {
      const made = await saveNow();
      const now = await view(page);
      return `${now.displayWidth}x${now.displayHeight} ${query(made, 'check', now.displayWidth, now.displayHeight) || 'fits'}`;
    }, 'the window'],
  ];

  const speed = (await strip(page)).speed;
  for (const [name, act, observe, wanted] of steps) {
    await act();
    await saveNow(); // the game takes events in order: once S is done, so is the input
    let expected = wanted;
    if (wanted === 'speed') expected = speed;
    if (wanted === 'speed + 1') expected = speed + 1;
    if (wanted === 'fleets of the save') expected = fleets(saved).length;
    if (wanted === 'the window') {
      const now = await view(page);
      expected = `${now.areaWidth}x${now.areaHeight} fits`;
    }
    const got = await observe();
    if (got !== expected) fail(`${name}: ${JSON.stringify(got)}, not ${JSON.stringify(expected)}`);
  }
  console.log(`ok: ${steps.length} inputs by mouse, keyboard and strip each did what they must`);
}

// The page's clock and animation frames replaced by a simulated display, so
// the pace is measured on displays of any rate, whatever the machine's load:
// __display.run(hz, jitterMs, ms, fromMs, phaseMs) sets the clock forward to
// fromMs if that is later, lets the loop's waiting frame come at that time,
// then shows ms of frames at hz, phaseMs off that frame's beat and each early
// or late by up to jitterMs in turn, and returns the passes drawn meanwhile.
function simulatedDisplay() {
  const realNow = performance.now.bind(performance), realFrame = window.requestAnimationFrame.bind(window);
  let now = null, waiting = [];
  performance.now = () => (now === null ? realNow() : now);
  window.requestAnimationFrame = (callback) => (now === null ? realFrame(callback) : waiting.push(callback));
  window.__display = {
    async run(hz, jitterMs, ms, fromMs, phaseMs) {
      now = Math.max(now === null ? realNow() : now, fromMs); // the clock never goes back
      // The loop's request for a frame of the real display comes back first.
      while (!waiting.length) await new Promise((resolve) => setTimeout(resolve, 1));
      const start = now + phaseMs, drawn = Module.framesDrawn;
      for (let frame = 1; frame * 1000 / hz <= ms; frame++) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        now = start + frame * 1000 / hz + (frame % 2 ? jitterMs : -jitterMs);
        const callbacks = waiting;
        waiting = [];
        callbacks.forEach((callback) => callback(now));
      }
      return Module.framesDrawn - drawn;
    },
  };
}

// At most 60 passes a second on any display, and no fewer on a 60 Hz one
// whose frames jitter: 300 ± 5 passes in 5 seconds. The 60 Hz display's
// frames come a millisecond before the passes' beat: a late frame after an
// early one that had to wait is then one pass late, which the pace once took
// for a stall and lost every third pass (the clock at a quarter of an hour,
// where that lateness rounds up).
async function pace(session) {
  const {page, firstFrame} = await session.openPrivate({width: WIDTH, height: HEIGHT + session.stripHeight});
  await page.evaluateOnNewDocument(simulatedDisplay);
  await page.goto(session.url);
  await firstFrame();
  const results = [];
  const QUARTER_HOUR_MS = 15 * 60 * 1000;
  for (const [hz, jitterMs, phaseMs] of [[60, 1.5, -1], [120, 0, 0], [144, 0.5, 0]]) {
    const passes = await page.evaluate((h, j, from, phase) => window.__display.run(h, j, 5000, from, phase),
                                       hz, jitterMs, QUARTER_HOUR_MS, phaseMs);
    if (Math.abs(passes - 300) > 5) fail(`${passes} passes in 5 s of a ${hz} Hz display`);
    results.push(`${passes} at ${hz} Hz`);
  }
  await page.close();
  console.log(`ok: passes in 5 s: ${results.join(', ')}`);
}

await runPageTest(process.argv[2], async (session) => {
  await tablet(session);
  await resizes(session);
  await inputs(session);
  await pace(session);
});
