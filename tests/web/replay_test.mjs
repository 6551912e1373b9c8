// Replays in the page: a little play (a fleet sent by the panel, a pause), then
// Export replay downloads a small gzip file that the native simulator plays
// from the match's start to the page's save byte for byte; Watch replay opens
// it in the viewer over the game (its play button and End work, the game's
// controls are put away and nothing saves the replay's world), Back to my game
// brings the game back unchanged and play goes on, still recorded to its save;
// Watch this match opens the viewer on the page's own recording, from the
// match's start to now, and comes back the same way. A cut file, a text file
// and a replay of other rules are refused in the player's words, the reason
// on the console, the save unchanged. A two-hour match's replay is watched twice over:
// the page has room for its checkpoints beside the game each time; and on a
// phone, where a tap on its button plays it and a tap on its time line seeks.
// Usage: node replay_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {canvasBox, onDisplay, openPage, query, runAndSendAFleet, ticksPass, waitFor} from './page_session.mjs';

const NOTICE = '#keeping-notice';
const SAVE = '/starhold/game.sav', REPLAY = '/starhold/game.replay';
const TWO_HOURS = 2 * 60 * 60 * 60; // ticks

function fail(message) {
  throw new Error(message);
}

const state = (page) => page.evaluate(() => Module.screenState());
const fileBytes = async (page, file) => Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file));
const saveBytes = (page) => fileBytes(page, SAVE);

async function passes(page, count) {
  const from = await page.evaluate(() => Module.framesDrawn);
  await waitFor(page, `${count} passes`, (until) => Module.framesDrawn >= until, from + count);
}

// Waits in this script for what the page has said (its console lines).
async function until(what, test) {
  for (let k = 0; k < 100 && !test(); k++) await new Promise((resolve) => setTimeout(resolve, 100));
  if (!test()) fail(`timed out waiting for ${what}`);
}

// The save the simulator makes of replay FILE played to TICK (its end without one).
function simulatorPlays(work, file, tick) {
  const out = path.join(work, `played-${tick || 'end'}.sav`);
  execFileSync(process.env.STARHOLD_SIM, ['--replay', file, ...(tick ? ['--at', tick] : []), '--save', out]);
  return fs.readFileSync(out);
}

// Clicks a strip control, then waits for the file it downloads into FOLDER.
async function exportReplay(page, folder) {
  const before = new Set(fs.existsSync(folder) ? fs.readdirSync(folder) : []);
  await page.click('#export-replay');
  await waitFor(page, 'the export confirmation', () =>
      document.getElementById('confirmation').textContent === 'Exported the replay');
  const day = new Date(), date = [day.getFullYear(), day.getMonth() + 1, day.getDate()]
      .map((n) => String(n).padStart(2, '0')).join('-');
  const name = `starhold-${date}.starhold-replay`;
  const added = () => (fs.existsSync(folder) ? fs.readdirSync(folder) : [])
      .find((file) => !before.has(file) && !file.endsWith('.crdownload'));
  await until(`the download in ${folder}`, added);
  const file = added();
  if (!file || !file.startsWith(name.replace('.starhold-replay', ''))) fail(`downloaded: ${file}, not ${name}`);
  return path.join(folder, file);
}

async function watch(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#watch-replay')]);
  await chooser.accept([file]);
}

const shown = (page, id) => page.$eval(`#${id}`, (element) => !element.hidden);

async function replays(folder) {
  const session = await openPage(folder, 'index.html');
  const {page} = session;
  try {
    const downloads = path.join(session.work, 'downloads');
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.goto(session.url);
    await session.firstFrame();

    // A little play: running, a fleet sent by the panel, running on, paused.
    const fresh = await runAndSendAFleet(session);
    const sent = await session.saveNow();
    if (!query(sent, 'fleets').split('\n').some((line) => line.split(' ')[1] === '1')) fail('no fleet was sent');
    await ticksPass(page, 60);
    await page.click('#resume-pause');
    await waitFor(page, 'the pause', () => Module.screenState().paused);

    const file = await exportReplay(page, downloads), save = await saveBytes(page);
    if (!simulatorPlays(session.work, file).equals(save)) fail('the exported replay does not end on the page\'s save');
    const raw = zlib.gunzipSync(fs.readFileSync(file));
    if (fs.statSync(file).size * 2 > raw.length) fail(`the export is ${fs.statSync(file).size} bytes of ${raw.length}`);
    // The replay holds the match from its start: played to the first save's
    // tick it gives that save, and on to its end a world with the fleet sent.
    const freshTick = query(fresh, 'word', 'tick');
    if (!simulatorPlays(session.work, file, freshTick).equals(fs.readFileSync(fresh))) fail('the replay misses the start');
    const playedTick = (await state(page)).tick;

    // Watching: the viewer at the replay's start, the game's controls put away.
    await watch(page, file);
    await waitFor(page, 'the viewer', () => Module.screenState().view === 'replay');
    const viewer = await state(page);
    if (viewer.tick !== viewer.replayStart || viewer.replayEnd !== playedTick) fail(`the viewer: ${JSON.stringify(viewer)}`);
    for (const id of ['save', 'load', 'new-game', 'export', 'import', 'export-replay', 'watch-replay', 'watch-match']) {
      if (await shown(page, id)) fail(`${id} shows while watching`);
    }
    if (!(await shown(page, 'back-to-game'))) fail('no Back to my game');
    // Its play button plays; End goes to the end; leaving the page and the
    // strip's exports save nothing of the replay's world.
    const box = await canvasBox(page);
    const [buttonLeft, buttonRight, , , top, bottom] = viewer.timeline;
    await page.mouse.click(...onDisplay(box, [(buttonLeft + buttonRight) / 2, (top + bottom) / 2]));
    await waitFor(page, 'the replay to play', (start) => Module.screenState().replayPlaying &&
        Module.screenState().tick > start + 30, viewer.tick);
    await page.keyboard.press('End');
    await waitFor(page, 'the end of the replay', (end) => Module.screenState().tick === end, playedTick);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    if (await page.evaluate(() => Module.exportSave())) fail('Export save worked while watching');
    await page.keyboard.press('KeyS');
    await passes(page, 3);
    if (!(await saveBytes(page)).equals(save)) fail('watching changed the save');

    // Back to the game as it was, and on: its recording still leads to its save.
    await page.click('#back-to-game');
    await waitFor(page, 'the game', () => Module.screenState().view === 'none');
    const back = await state(page);
    if (!back.paused || back.tick !== playedTick) fail(`back to ${JSON.stringify(back)}`);
    if (!(await shown(page, 'save')) || await shown(page, 'back-to-game')) fail('the strip is not the game\'s again');
    if (!(await session.saveNow().then((f) => fs.readFileSync(f))).equals(save)) fail('the game came back changed');
    await page.click('#resume-pause');
    await ticksPass(page, 60);
    const saved = fs.readFileSync(await session.saveNow()), later = path.join(session.work, 'later.replay');
    fs.writeFileSync(later, await fileBytes(page, REPLAY));
    if (!simulatorPlays(session.work, later).equals(saved)) fail('after watching, the recording does not lead to the save');

    // Watch this match: the viewer on the page's own recording, from the
    // match's start to now, with no file; and back to the game unchanged.
    await page.click('#resume-pause');
    await waitFor(page, 'the pause', () => Module.screenState().paused);
    const playing = await state(page);
    await page.click('#watch-match');
    await waitFor(page, 'the viewer on this match', () => Module.screenState().view === 'replay');
    const match = await state(page), before = await saveBytes(page);
    if (match.replayStart !== viewer.replayStart || match.replayEnd !== playing.tick || match.tick !== match.replayStart) {
      fail(`watching this match: ${JSON.stringify(match)} after ${JSON.stringify(playing)}`);
    }
    await page.keyboard.press('End');
    await waitFor(page, 'the end of this match', (end) => Module.screenState().tick === end, playing.tick);
    await page.click('#back-to-game');
    await waitFor(page, 'the game again', () => Module.screenState().view === 'none');
    if ((await state(page)).tick !== playing.tick) fail('the game did not come back where it was');
    if (!(await saveBytes(page)).equals(before)) fail('watching this match changed the save');

    // Files that are no replay of this game: refused, the game untouched.
    const signed = Buffer.from(raw);
    signed[24] ^= 1; // the rules signature's first letter, after the magic, the version and its length
    const cases = [
      {name: 'cut.starhold-replay', bytes: fs.readFileSync(file).subarray(0, 100), says: 'not gzip, or damaged'},
      {name: 'notes.txt', bytes: Buffer.from('my fleet plans\n'), says: 'not gzip, or damaged'},
      {name: 'other.starhold-replay', bytes: zlib.gzipSync(signed), says: 'recorded with other rules'},
    ];
    const kept = await saveBytes(page);
    for (const c of cases) {
      const bad = path.join(session.work, c.name);
      fs.writeFileSync(bad, c.bytes);
      await watch(page, bad);
      await waitFor(page, 'the notice', () => document.querySelector('#keeping-notice:not([hidden])') !== null);
      const notice = await page.$eval(NOTICE, (element) => element.textContent);
      const words = `${c.name} is not a replay this version of Starhold can play`;
      if (!notice.startsWith(`${words}. The game goes on unchanged.`) || notice.includes(c.says)) fail(`${c.name}: "${notice}"`);
      await until(`${c.name}'s console line`, () => session.console.some((line) => line.startsWith(`${words}: ${c.says}`)));
      if ((await state(page)).view !== 'none' || !(await saveBytes(page)).equals(kept)) fail(`${c.name} changed the game`);
      await page.click(`${NOTICE} button`);
    }

    const long = path.join(session.work, 'two-hours.starhold-replay');
    execFileSync(process.env.STARHOLD_SIM, ['--clock', '5', '--autopilot', '--ticks', String(TWO_HOURS), '--record', long,
                                            '--save', path.join(session.work, 'two-hours.sav')]);
    for (let time = 0; time < 2; time++) {
      await watch(page, long);
      await waitFor(page, 'the long replay', () => Module.screenState().view === 'replay');
      await page.keyboard.press('End');
      await waitFor(page, 'its end', () => Module.screenState().tick === Module.screenState().replayEnd);
      await page.click('#back-to-game');
      await waitFor(page, 'the game', () => Module.screenState().view === 'none');
    }

    const phone = await session.openTouch({width: 390, height: 844, deviceScaleFactor: 3});
    if (!(await phone.page.evaluate((base64) => Module.watchReplay(new File([Uint8Array.from(atob(base64),
        (c) => c.charCodeAt(0))], 'two-hours.starhold-replay')), fs.readFileSync(long).toString('base64')))) {
      fail('the phone did not open the long replay');
    }
    const onPhone = await state(phone.page), phoneBox = await canvasBox(phone.page);
    const [playLeft, playRight, barLeft, barRight, barTop, barBottom] = onPhone.timeline;
    const across = (barTop + barBottom) / 2;
    await phone.touch.tap(onDisplay(phoneBox, [(playLeft + playRight) / 2, across]));
    await waitFor(phone.page, 'the tapped replay to play', () => Module.screenState().replayPlaying);
    await phone.touch.tap(onDisplay(phoneBox, [(barLeft + barRight) / 2, across]));
    const half = (onPhone.replayStart + onPhone.replayEnd) / 2, near = (onPhone.replayEnd - onPhone.replayStart) / 50;
    await waitFor(phone.page, 'the tapped seek', (at, by) => Math.abs(Module.screenState().tick - at) < by, half, near);

    if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
    console.log(`ok: a ${fs.statSync(file).size}-byte export of a ${raw.length}-byte replay ends on the save;` +
                ' watched to its end and back to the game unchanged; three bad files refused;' +
                ' a two-hour replay watched twice, and by touch');
  } catch (error) {
    error.message += `\npage console:\n${session.console.join('\n')}`;
    throw error;
  } finally {
    await session.close();
  }
}

try {
  await replays(process.argv[2]);
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  process.exitCode = 1;
}
