// A game on the page through every kind of command, played with the page's own
// input (clicks on the canvas where the program says stars and panel controls
// are, keys, strip buttons): a send with No Retreat and both instant options,
// whose instant bar sends the fleet that takes a neighbour; a send with them
// off again; an order stored, cancelled, all stopped and reassigned; autopilot
// on and off; slower and faster; pausing and resuming; S, L and N. Each time
// the page writes its save (S, a save after L, N's own save, and one in the
// new game) the replay beside it, played by the native simulator, ends byte
// for byte on that save.
// Usage: node commands_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {canvasBox, controlOnDisplay, onDisplay, openPage, query, strip, waitFor, waitForStrip} from './page_session.mjs';

const REPLAY = '/starhold/game.replay'; // in the page's file system
const FAST = 2; // ticks per fleet step while the fleet flies to the neighbour
const CAPTURE_TICKS = 3000; // far longer than a fleet at FAST needs to cross a click's reach

function fail(message) {
  throw new Error(message);
}

const owner = (save, star) => Number(query(save, 'stars').split('\n')[star].split(' ')[3]);

async function playedThrough(session) {
  const {page, saveNow} = session;
  await page.goto(session.url);
  await session.firstFrame();
  const fresh = await saveNow();
  const box = await canvasBox(page), W = box.width, H = box.height;
  const capital = Number(query(fresh, 'capital', 1));
  const [neighbour] = query(fresh, 'dispatch_target', W, H).split(' ').map(Number);
  const points = new Map(); // the stars stay where they are until N
  const point = (star) => {
    if (!points.has(star)) points.set(star, onDisplay(box, query(fresh, 'point', star, W, H).split(' ').map(Number)));
    return points.get(star);
  };
  const emptyAt = await page.evaluate(() => Module._starhold_web_empty_point());
  const empty = onDisplay(box, [emptyAt % 65536, Math.floor(emptyAt / 65536)]);

  // The game takes events in order: a step's clicks and keys need no pause
  // between them, only a wait for the state the last of them leads to.
  const click = ([x, y], button = 'left') => page.mouse.click(x, y, {button});
  const keys = async (...codes) => {
    for (const code of codes) await page.keyboard.press(code);
  };
  const screenIs = (screen) => waitFor(page, `the ${screen} screen`, (s) => Module.screenState().screen === s, screen);
  const clickControl = async (panel, control, across) => {
    await screenIs(panel);
    await click(onDisplay(box, await controlOnDisplay(page, panel, control, across)));
  };
  // A left click on the target opens the dispatch panel, another button the order panel.
  const pick = async (source, target, button = 'left') => {
    await click(point(source));
    await click(point(target), button);
    await waitFor(page, `the panel from ${source} to ${target}`, (wanted) => {
      const now = Module.screenState();
      return Object.keys(wanted).every((key) => now[key] === wanted[key]);
    }, {screen: button === 'left' ? 'dispatch' : 'order', source, target});
  };
  const tick = async () => (await page.evaluate(() => Module.screenState())).tick;
  const ticksPass = async (count) => waitFor(page, `${count} ticks`, (until) => Module.screenState().tick >= until,
                                              (await tick()) + count);
  const replays = [];
  // The replay now beside the page's save SAVED ends on it.
  const replayEndsOnSave = async (when, saved) => {
    const replay = path.join(session.work, `${replays.length}.replay`);
    const played = path.join(session.work, `${replays.length}-played.sav`);
    fs.writeFileSync(replay, Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), REPLAY)));
    try {
      execFileSync(process.env.STARHOLD_SIM, ['--replay', replay, '--save', played], {stdio: 'pipe'});
    } catch (error) {
      fail(`after ${when} the simulator refused the replay: ${error.stderr.toString().trim()}`);
    }
    if (!fs.readFileSync(played).equals(fs.readFileSync(saved))) fail(`after ${when} the replay ends on another world`);
    replays.push(`${when} (${fs.statSync(replay).size} bytes)`);
  };

  // Slower by the keypad, then faster by the strip, all the way to FAST.
  const speed = Number(query(fresh, 'word', 'game_speed'));
  await keys('NumpadSubtract');
  await waitForStrip(page, 'one step slower', {speed: speed + 1});
  for (let step = speed + 1; step > FAST; step--) await page.click('#speed-up');
  await waitForStrip(page, `speed ${FAST}`, {speed: FAST});

  // No Retreat and both instant options, then a click nine tenths along the
  // bar sends as many tenths of the capital's ships; the game runs until
  // they hold the neighbour.
  await pick(capital, neighbour);
  for (const control of ['retreat', 'instant_box', 'instant_bar']) await clickControl('dispatch', control);
  await clickControl('dispatch', 'bar', 0.9);
  await screenIs('paused');
  await page.click('#resume-pause');
  await waitForStrip(page, 'the game to run', {paused: false});
  const start = await tick();
  let held = await saveNow();
  while (owner(held, neighbour) !== 1) {
    if ((await tick()) > start + CAPTURE_TICKS) fail(`the fleet did not take star ${neighbour}`);
    await ticksPass(30);
    held = await saveNow();
  }
  await click(empty, 'right');
  await waitForStrip(page, 'the right click to pause', {paused: true});

  // The instant options off again, and one ship by the keypad and Send.
  await pick(capital, neighbour);
  for (const control of ['instant_box', 'instant_bar']) await clickControl('dispatch', control);
  await keys('Numpad1');
  await clickControl('dispatch', 'send');
  await screenIs('paused');

  // Orders: one stored by the keys and a right click, cancelled by the source
  // clicked again; one to the neighbour, stopped with all the others by Stop
  // All; and the orders aimed at the neighbour reassigned to another star.
  const [other] = query(held, 'order_target', W, H).split(' ').map(Number);
  await pick(capital, other, 'right');
  await keys('Numpad5', 'Numpad0', 'Tab', 'Numpad2', 'Numpad0', 'Tab', 'Numpad3');
  await click(empty, 'right');
  await screenIs('paused');
  await click(point(capital));
  await click(point(capital));
  await pick(capital, neighbour, 'right');
  await keys('Numpad9', 'Tab', 'Numpad4', 'Enter');
  await pick(capital, other, 'right');
  await clickControl('order', 'stop_all');
  await pick(neighbour, other, 'right');
  await clickControl('order', 'redirect');
  await screenIs('paused');
  const ordered = await saveNow();
  const [aim, , ifOver] = query(ordered, 'order', capital).split(' ').map(Number);
  if (aim !== other || ifOver !== 0) fail(`the capital's order after Stop All and Reassign: ${aim} if over ${ifOver}`);
  await replayEndsOnSave('S', ordered);

  // The autopilot plays a while; L brings the save back, its recording going
  // on, and the autopilot (no part of the save) stays on until the strip's.
  await page.click('#resume-pause');
  await keys('KeyD');
  await waitForStrip(page, 'the autopilot running', {paused: false, autopilot: true});
  await ticksPass(60);
  await page.click('#resume-pause');
  await waitForStrip(page, 'the strip to pause', {paused: true});
  await keys('KeyL');
  await waitFor(page, 'the saved game', (t) => Module.screenState().tick === t, Number(query(ordered, 'word', 'tick')));
  await page.click('#autopilot');
  await click(empty, 'right');
  await keys('Minus');
  await waitForStrip(page, 'the game running, one step slower', {paused: false, autopilot: false, speed: FAST + 1});
  await ticksPass(60);
  await replayEndsOnSave('L', await saveNow(() => page.click('#save')));

  // N saves the match on its way (running), then starts a new one, paused.
  const beforeN = await tick();
  await replayEndsOnSave('N', await saveNow(() => keys('KeyN')));
  await waitFor(page, 'the new game', (t) => Module.screenState().tick < t && Module.screenState().paused, beforeN);
  await page.click('#resume-pause');
  await keys('NumpadAdd');
  await waitForStrip(page, 'the new game running', {paused: false});
  await ticksPass(60);
  await replayEndsOnSave('S in the new game', await saveNow());
  return replays;
}

const session = await openPage(process.argv[2], 'index.html');
try {
  const replays = await playedThrough(session);
  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
  console.log(`ok: every kind of command; each replay ends on its save: ${replays.join(', ')}`);
} catch (error) {
  console.log(`FAIL: ${error.message}\npage console:\n${session.console.slice(-40).join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
