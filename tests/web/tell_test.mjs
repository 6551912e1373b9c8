// What the page tells the player, as the game states it: the pause sign, in
// the page's words, while paused and gone once Resume runs the game; a
// notice on the map for the strip's Save and Load and for D, M, C and N; and
// on a touch screen a finger held on a fleet shows its owner, ships and
// destination, and lifting it clicks nothing.
// Usage: node tell_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {canvasBox, onDisplay, runPageTest, waitFor} from './page_session.mjs';

const PAUSE_SIGN = 'Paused: press Resume, or hold a finger on empty space';

function fail(message) {
  throw new Error(message);
}

const showsSign = (text) => Module.screenState().signs.some((sign) => sign.text === text);

async function pauseSignAndNotices(session) {
  const {page} = session;
  await page.goto(session.url);
  await session.firstFrame();
  const sign = `(${showsSign})(${JSON.stringify(PAUSE_SIGN)})`;
  await waitFor(page, 'the pause sign', `Module.screenState().paused && ${sign}`);
  await page.click('#resume-pause');
  await waitFor(page, 'the game to run, without the sign', `!Module.screenState().paused && !${sign}`);
  await page.click('#resume-pause');
  await waitFor(page, 'the pause sign again', sign);
  for (const [what, act, notice] of [
    ['Save', () => page.click('#save'), 'Game saved'],
    ['D', () => page.keyboard.press('KeyD'), 'Autopilot on'],
    ['M', () => page.keyboard.press('KeyM'), 'Sound off'],
    ['C', () => page.keyboard.press('KeyC'), 'Colour-blind marks on'],
    ['Load', () => page.click('#load'), 'Saved game loaded'],
    ['N', () => page.keyboard.press('KeyN'), 'Game saved\nA new galaxy'],
  ]) {
    await act();
    await waitFor(page, `the notice of ${what}`, (text) => Module.screenState().notice === text, notice);
  }
  console.log('ok: the pause sign shows while paused and goes on Resume; Save, D, M, C, Load and N say what they did');
}

// A galaxy the native simulator played a while, loaded by L in a touch
// screen's page: a finger held on a fleet clear of the stars and the other
// fleets reads its label, and lifting it neither pauses nor resumes.
async function fleetUnderAFinger(session) {
  const save = path.join(session.work, 'fleets.sav');
  execFileSync(process.env.STARHOLD_SIM, ['--clock', '1700000000', '--ticks', '3000', '--save', save]);
  const world = JSON.parse(execFileSync(process.env.STARHOLD_SIM, ['--dump', save], {encoding: 'utf8'}));
  const flying = world.fleets.filter((f) => f.slot <= world.fleet_high && f.owner !== 0);
  const clear = (f) => world.stars.every((s) => Math.abs(f.x - s.x) >= 24 || Math.abs(f.y - s.y) >= 24) &&
      flying.every((g) => (g.x === f.x && g.y === f.y) || Math.abs(g.x - f.x) + Math.abs(g.y - f.y) > 24);
  const fleet = flying.find(clear);
  if (!fleet) fail('no fleet flies clear of the stars and the other fleets');
  const ships = flying.filter((g) => g.x === fleet.x && g.y === fleet.y && g.owner === fleet.owner &&
                                     g.target_star === fleet.target_star).reduce((sum, g) => sum + g.ships, 0);

  const {page, saveNow, touch} = await session.openTouch({width: 1920, height: 1080 + session.stripHeight});
  await saveNow(); // the page keeps its display beside its save
  // The played save in place of the page's, without the page's replay, which
  // would not lead to it: a save without a replay loads quietly.
  await page.evaluate((base64) => {
    Module.FS.writeFile('/starhold/game.sav', Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    Module.FS.unlink('/starhold/game.replay');
  }, fs.readFileSync(save).toString('base64'));
  await page.keyboard.press('KeyL');
  await waitFor(page, 'the played galaxy', () => Module.screenState().notice === 'Saved game loaded');

  await touch.put(onDisplay(await canvasBox(page), [fleet.x, fleet.y]));
  await waitFor(page, `the label of the fleet in slot ${fleet.slot}`, (wanted) => {
    const pointed = Module.screenState().fleet;
    return pointed !== null && pointed.owner === wanted.owner && pointed.ships === wanted.ships &&
           pointed.destination === wanted.destination;
  }, {owner: fleet.owner, ships, destination: fleet.target_star});
  await touch.lift();
  await waitFor(page, 'the lifted finger to point nowhere', () => Module.screenState().fleet === null);
  const after = await page.evaluate(() => Module.screenState());
  if (!after.paused || after.screen !== 'paused') fail(`lifting the finger from the fleet clicked: ${JSON.stringify(after)}`);
  console.log(`ok: a finger held on a fleet of ${ships} ships of empire ${fleet.owner} to star ${fleet.target_star}` +
              ' reads its label, and lifting it clicks nothing');
}

await runPageTest(process.argv[2], async (session) => {
  await pauseSignAndNotices(session);
  await fleetUnderAFinger(session);
});
