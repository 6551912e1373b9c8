// The page keeps the game: play left without S comes back after the page is
// closed, reloaded, or hidden and then killed, and a pagehide alone stores it,
// the save's story and replay with it, the replay going on from the match's start;
// a second tab neither plays nor stores, and "Play here" moves the game without
// losing play; Export gives the stored save byte for byte; Import takes a
// simulator's save and refuses other files, changing nothing.
// Usage: node keeping_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {HEIGHT, constant, openPage, query, waitFor} from './page_session.mjs';

const FOLDER = process.argv[2];
const NOTICE = '#keeping-notice';
const ELSEWHERE = 'Starhold is open in another tab';
const TICK_SLACK = 1; // an event still queued delays the S by a pass
const FRAMES_AT_LEAVING = 'test-frames-at-leaving';

function fail(message) {
  throw new Error(message);
}

// Another tab of the same browser, its console and errors collected too.
async function newTab(session) {
  const page = await session.browser.newPage();
  page.on('console', (message) => session.console.push(message.text()));
  page.on('pageerror', (error) => session.errors.push(error.message));
  return page;
}

async function firstFrame(page) {
  await waitFor(page, 'the first frame', () => typeof Module !== 'undefined' && Module.framesDrawn > 0);
}

// A file of the game ("game.sav" unless named) as the program has it, or as
// the browser's IndexedDB holds it (null when it holds none).
async function saveIn(page, where, name = 'game.sav') {
  const base64 = await page.evaluate(async (where, file) => {
    const data = where === 'program' ? Module.FS.readFile(file) : await new Promise((resolve, reject) => {
      const opening = indexedDB.open('/starhold');
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        try {
          const reading = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
          reading.onerror = () => reject(reading.error);
          reading.onsuccess = () => resolve(reading.result ? reading.result.contents : null);
        } catch (error) {
          reject(error);
        } finally {
          opening.result.close(); // once the reading is done
        }
      };
    });
    if (!data) return null;
    let text = '';
    for (let k = 0; k < data.length; k += 0x8000) text += String.fromCharCode(...data.subarray(k, k + 0x8000));
    return btoa(text);
  }, where, `/starhold/${name}`);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

const loadedSave = (page) => saveIn(page, 'program');
const storedSave = (page) => saveIn(page, 'browser');

function fileIn(session, name, bytes) {
  const file = path.join(session.work, name);
  fs.writeFileSync(file, bytes);
  return file;
}

function tickOf(session, bytes) {
  return Number(query(fileIn(session, 'tick.sav', bytes), 'word', 'tick'));
}

async function passes(page, count) {
  const start = await page.evaluate(() => Module.framesDrawn);
  await waitFor(page, `${count} passes`, (frames) => Module.framesDrawn >= frames, start + count);
}

// A hidden page draws no more frames, so the count as it goes is the last pass played.
async function noteLastFrame(page) {
  await page.evaluateOnNewDocument((key) => {
    const note = () => localStorage.setItem(key, String(Module.framesDrawn));
    addEventListener('pagehide', note);
    document.addEventListener('visibilitychange', note);
  }, FRAMES_AT_LEAVING);
}

// Resumes the paused game (a right click on empty space: no star lies near
// the bottom-left corner), plays a moment, and saves with S. Returns a
// function giving the tick the world reaches with FRAMES passes drawn.
async function playAndTime(session, page) {
  await page.mouse.click(5, HEIGHT - 5, {button: 'right'});
  await passes(page, 10); // the loop takes one event a pass: the click's are gone then
  // S goes to the empty queue between two passes; the next pass takes it.
  const framesBeforeS = await page.evaluate(() => {
    dispatchEvent(new KeyboardEvent('keydown', {code: 'KeyS'}));
    return Module.framesDrawn;
  });
  await waitFor(page, 'the S pass', (frames) => Module.framesDrawn > frames + 1, framesBeforeS);
  const savedTick = tickOf(session, await loadedSave(page));
  if (savedTick <= constant('NEW_GAME_TICK')) fail(`the game did not run after the right click (tick ${savedTick})`);
  await passes(page, 20);
  // The S pass saved its tick, then advanced the world by one.
  return (frames) => savedTick + 1 + frames - (framesBeforeS + 1);
}

// The save, its story and its replay came back together: the story ends at
// the save's tick, and the replay, played to its end by the native simulator,
// gives the save byte for byte and begins where the match began: its record
// went on over every way the page was left and came back.
async function expectKeptTogether(session, page, what, matchStart = constant('NEW_GAME_TICK')) {
  const save = await loadedSave(page);
  const story = fileIn(session, 'kept.history', await saveIn(page, 'program', 'game.history'));
  const storyEnd = Number(execFileSync(process.env.STARHOLD_SIM, ['--query', 'story-end', story], {encoding: 'utf8'}));
  if (storyEnd !== tickOf(session, save)) fail(`${what}: the story ends at tick ${storyEnd}, not at the save's ${tickOf(session, save)}`);
  const replay = fileIn(session, 'kept.replay', await saveIn(page, 'program', 'game.replay'));
  const played = path.join(session.work, 'played.sav');
  try {
    execFileSync(process.env.STARHOLD_SIM, ['--replay', replay, '--save', played], {stdio: 'pipe'});
  } catch (error) {
    fail(`${what}: the page's replay does not play to a save: ${error.stderr}`);
  }
  if (!fs.readFileSync(played).equals(save)) fail(`${what}: the page's replay leads elsewhere than its save`);
  execFileSync(process.env.STARHOLD_SIM, ['--replay', replay, '--at', String(matchStart), '--save', played]);
  const begins = tickOf(session, fs.readFileSync(played));
  if (begins !== matchStart) fail(`${what}: the page's replay begins at tick ${begins}, not at the match's start`);
}

function expectTick(what, tick, expected) {
  if (Math.abs(tick - expected) > TICK_SLACK) fail(`${what}: tick ${tick}, the last played was about ${expected}`);
}

// Closing the tab, reloading the page, hiding it and killing it: none after S.
async function leaving(session) {
  const framesAtLeaving = (page) => page.evaluate((key) => Number(localStorage.getItem(key)), FRAMES_AT_LEAVING);
  let page = session.page;
  await noteLastFrame(page);
  await page.goto(session.url);
  await firstFrame(page);
  let tickAfter = await playAndTime(session, page);
  await page.close();
  page = await newTab(session);
  await noteLastFrame(page);
  await page.goto(session.url);
  await firstFrame(page);
  const closedTick = tickAfter(await framesAtLeaving(page));
  expectTick('reopened after closing', tickOf(session, await loadedSave(page)), closedTick);
  await expectKeptTogether(session, page, 'reopened after closing');

  tickAfter = await playAndTime(session, page);
  await page.reload();
  await firstFrame(page);
  const reloadedTick = tickAfter(await framesAtLeaving(page));
  expectTick('after a reload', tickOf(session, await loadedSave(page)), reloadedTick);
  await expectKeptTogether(session, page, 'after a reload');
  await waitFor(page, 'the leaving copy to be forgotten once stored', () =>
      localStorage.getItem('starhold-leaving-save') === null);
  if (!(await storedSave(page)).equals(await loadedSave(page))) fail('the restored save was not stored');

  // Hidden behind another tab, then killed without a word, as a phone may end
  // a page in the background.
  tickAfter = await playAndTime(session, page);
  const other = await newTab(session);
  await other.bringToFront();
  await waitFor(page, 'the page to be hidden', () => document.visibilityState === 'hidden');
  const hiddenTick = tickAfter(await page.evaluate(() => Module.framesDrawn));
  const cdp = await page.createCDPSession();
  const crashed = new Promise((resolve) => page.once('error', resolve));
  cdp.send('Page.crash').catch(() => {}); // answered by the crash itself
  await crashed;
  await other.goto(session.url);
  await firstFrame(other);
  expectTick('after hiding and a crash', tickOf(session, await loadedSave(other)), hiddenTick);
  await expectKeptTogether(session, other, 'after hiding and a crash');
  await page.close();
  await other.close();
  console.log('ok: closing, reloading, or hiding and crashing without S loses no play');
}

// A pagehide on its own, as a quitting browser fires it (a headless tab's
// close may not): the game is saved at that pass and stored.
async function pageHide(session) {
  const page = await newTab(session);
  await page.goto(session.url);
  await firstFrame(page);
  const tickAfter = await playAndTime(session, page);
  const frames = await page.evaluate(() => {
    dispatchEvent(new PageTransitionEvent('pagehide'));
    return Module.framesDrawn;
  });
  await waitFor(page, 'the pagehide save to be stored', () => Module.saveStored());
  expectTick('stored on pagehide', tickOf(session, await storedSave(page)), tickAfter(frames));
  await page.reload();
  await firstFrame(page);
  await expectKeptTogether(session, page, 'after a pagehide and a reload');
  await page.close();
  console.log('ok: a pagehide saves and stores the pass played');
}

// N saves the game and starts another, L loads the save: after each, play,
// S and a reload, the three files are kept together and the new match's
// replay goes on from its start.
async function newGameAndLoad(session) {
  const page = await newTab(session);
  await page.goto(session.url);
  await firstFrame(page);
  await playAndTime(session, page);
  for (const key of ['KeyN', 'KeyL']) {
    await page.evaluate((code) => dispatchEvent(new KeyboardEvent('keydown', {code})), key);
    await passes(page, 3);
    await playAndTime(session, page); // a right click resumes after N, pauses after L
    await page.reload();
    await firstFrame(page);
    await expectKeptTogether(session, page, `after ${key.slice(3)} and a reload`);
  }
  await page.close();
  console.log('ok: after N or L and a reload the save, its story and its replay are kept together');
}

// Puts FILES ({name: bytes}) into the browser's stored folder as IndexedDB
// holds it, from a page of the same origin that runs no game, and forgets any
// leaving copy, as after a visit whose storage was damaged since.
async function damageStorage(session, files) {
  const page = await newTab(session);
  await page.goto(new URL('starhold.webmanifest', session.url).href);
  await page.evaluate(async (files) => {
    localStorage.clear();
    const db = await new Promise((resolve, reject) => {
      const opening = indexedDB.open('/starhold');
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => resolve(opening.result);
    });
    const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    for (const [name, base64] of Object.entries(files)) {
      const key = `/starhold/${name}`;
      const entry = await new Promise((resolve) => { store.get(key).onsuccess = (event) => resolve(event.target.result); });
      entry.contents = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      entry.timestamp = new Date();
      store.put(entry, key);
    }
    await new Promise((resolve, reject) => {
      store.transaction.oncomplete = resolve;
      store.transaction.onerror = () => reject(store.transaction.error);
    });
    db.close();
  }, Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')])));
  await page.close();
}

// A damaged save comes back from its replay, and the player is told; with a
// cut replay as well both are kept aside in the browser's storage, and the
// player is told where. The notice goes by itself; the error stream's lines
// reach the console, never the page.
async function damagedSave(session) {
  let page = await newTab(session);
  await page.goto(session.url);
  await firstFrame(page);
  await playAndTime(session, page);
  await page.close(); // saves and stores all three
  page = await newTab(session);
  await page.goto(session.url);
  await firstFrame(page);
  const whole = await loadedSave(page), replay = await saveIn(page, 'program', 'game.replay');
  await page.close();

  const cases = [
    {files: {'game.sav': whole.subarray(0, 100000)}, notice: 'The saved game was damaged; it was rebuilt from its replay'},
    {files: {'game.sav': whole.subarray(0, 100000), 'game.replay': replay.subarray(0, 2000)},
     notice: 'The saved game could not be read, nor rebuilt from its replay\n' +
             'Kept as game-refused-1.sav and game-refused-1.replay in this browser\'s storage'},
  ];
  for (const c of cases) {
    await damageStorage(session, c.files);
    page = await newTab(session);
    await page.goto(session.url);
    await waitFor(page, `the notice "${c.notice}"`, (text) => Module.screenState().notice === text, c.notice);
    if (c.files['game.replay']) {
      if (!(await saveIn(page, 'program', 'game-refused-1.sav')).equals(c.files['game.sav'])) fail('the refused save was not kept aside');
      if (!(await saveIn(page, 'program', 'game-refused-1.replay')).equals(c.files['game.replay'])) fail('its replay was not kept aside');
    } else {
      if (!(await loadedSave(page)).equals(whole)) fail('the rebuilt save is not the one damaged');
      await expectKeptTogether(session, page, 'rebuilt');
    }
    await waitFor(page, 'the notice to go', () => Module.screenState().notice === '');
    if (!session.console.some((line) => line.startsWith('game.sav: rejected'))) fail('the console does not say why');
    if (!(await page.$eval('#message', (message) => message.hidden))) fail('the error stream shows on the page');
    await page.close();
  }
  console.log('ok: a damaged save is rebuilt from its replay, or kept aside with it; the player is told, briefly');
}

// A second tab shows the message and stores nothing; Play here moves the game.
async function twoTabs(session) {
  const first = await newTab(session);
  await first.goto(session.url);
  await firstFrame(first);
  const tickAfter = await playAndTime(session, first);

  const second = await newTab(session);
  await second.goto(session.url);
  await waitFor(second, 'the other-tab message', (notice, text) =>
      document.querySelector(notice)?.textContent.startsWith(text), NOTICE, ELSEWHERE);
  const idle = await second.evaluate(() => [Module.framesDrawn, Module.FS.analyzePath('/starhold/game.sav').exists,
                                            localStorage.getItem('starhold-leaving-save')]);
  if (idle[0] !== 0 || idle[1] || idle[2] !== null) fail(`the second tab started or stored: ${idle}`);
  if (!(await storedSave(second)).equals(await loadedSave(first))) fail('the stored save is not the first tab\'s');

  await second.click(`${NOTICE} button`);
  await firstFrame(second);
  await waitFor(first, 'the other-tab message in the first tab', (notice, text) =>
      document.querySelector(notice)?.textContent.startsWith(text), NOTICE, ELSEWHERE);
  const handedOver = await loadedSave(first);
  expectTick('handed over', tickOf(session, handedOver), tickAfter(await first.evaluate(() => Module.framesDrawn)));
  if (!(await loadedSave(second)).equals(handedOver)) fail('the second tab did not load the first tab\'s last save');
  await expectKeptTogether(session, second, 'handed over');
  if ((await first.evaluate(() => Module.screenState())).running) fail('the first tab plays on after handing over');
  await first.close();

  // A tab whose game Escape stopped still gives it up.
  await second.keyboard.press('Escape');
  await waitFor(second, 'the Escape message', () => document.getElementById('message').textContent !== '');
  const third = await newTab(session);
  await third.goto(session.url);
  await waitFor(third, 'the other-tab message', (notice) => document.querySelector(notice) !== null, NOTICE);
  await third.click(`${NOTICE} button`);
  await firstFrame(third);
  if (!(await loadedSave(third)).equals(await loadedSave(second))) fail('the third tab did not load the Escape save');
  await expectKeptTogether(session, third, 'handed over after Escape');
  await second.close();
  await third.close();
  console.log('ok: a second tab waits and stores nothing; Play here moves the game with all its play,' +
              ' also from a tab Escape stopped');
}

// Export downloads the stored save; Import takes a simulator's save, and a text
// file or a cut save is refused with nothing changed: the player is told what
// the file is not, the console why.
async function exportAndImport(session) {
  const page = await newTab(session);
  const downloads = path.join(session.work, 'downloads');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  await page.goto(session.url);
  await firstFrame(page);

  if (!(await page.evaluate(() => Module.exportSave()))) fail('export failed');
  const exported = path.join(downloads, 'game.sav');
  for (let k = 0; k < 100 && !fs.existsSync(exported); k++) await new Promise((resolve) => setTimeout(resolve, 100));
  if (!fs.existsSync(exported)) fail('nothing was downloaded as game.sav');
  if (!fs.readFileSync(exported).equals(await storedSave(page))) fail('the export differs from the stored save');
  // The program's own loader takes it, as the desktop game's L does.
  const simulator = path.join(FOLDER, 'starhold-sim.js');
  execFileSync('node', ['--no-experimental-fetch', simulator, '--clock', '1', '--load', exported, '--ticks', '1', '--save',
                        path.join(session.work, 'after-export.sav')]);

  const simSave = path.join(session.work, 'sim.sav');
  execFileSync('node', ['--no-experimental-fetch', simulator, '--clock', '77', '--ticks', '300', '--save', simSave]);
  const valid = fs.readFileSync(simSave);
  const cases = [
    {name: 'notes.txt', bytes: Buffer.from('my fleet plans\n'), why: 'size 15,'},
    {name: 'cut.sav', bytes: valid.subarray(0, 4096), why: 'size 4096,'},
    {name: 'sim.sav', bytes: valid},
  ];
  for (const c of cases) {
    const before = await storedSave(page);
    const imported = await page.evaluate((name, base64) => {
      const file = new File([Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0))], name);
      return Module.importSave(file);
    }, c.name, c.bytes.toString('base64'));
    const stored = await storedSave(page);
    if (c.why) {
      const notice = await page.$eval(NOTICE, (box) => (box.hidden ? '' : box.textContent));
      const words = `${c.name} is not a Starhold save`;
      if (imported || !notice.startsWith(`${words}. The game goes on unchanged.`) || notice.includes(c.why)) {
        fail(`importing ${c.name}: ${imported}, "${notice}"`);
      }
      const said = () => session.console.some((line) => line.startsWith(`${words}: ${c.why}`));
      for (let k = 0; k < 100 && !said(); k++) await new Promise((resolve) => setTimeout(resolve, 100));
      if (!said()) fail(`no console line says why ${c.name} was refused`);
      if (!stored.equals(before) || !(await loadedSave(page)).equals(before)) fail(`importing ${c.name} changed the save`);
      await page.click(`${NOTICE} button`);
    } else {
      if (!imported || !stored.equals(valid)) fail(`${c.name} was not imported and stored`);
    }
  }
  // The paused game draws the simulator's galaxy: a star's disc or ring about
  // each of its centres (by chance, few of another galaxy's).
  await passes(page, 2);
  const centres = query(simSave, 'stars').split('\n').map((line) => line.split(' ').slice(1, 3).map(Number));
  const drawn = await page.evaluate((points, near) => {
    const context = document.getElementById('display').getContext('2d');
    return points.filter(([x, y]) => {
      const pixels = context.getImageData(Math.round(x) - near, Math.round(y) - near, 2 * near + 1, 2 * near + 1).data;
      for (let k = 0; k < pixels.length; k += 4) if (pixels[k] + pixels[k + 1] + pixels[k + 2] > 60) return true;
      return false;
    }).length;
  }, centres, 8);
  if (drawn < centres.length * 0.95) fail(`only ${drawn} of the imported galaxy's ${centres.length} stars are drawn`);
  await page.close();
  console.log(`ok: export is the stored save; a simulator's save imported (${drawn} of its stars drawn);` +
              ' a text file and a cut save refused');
}

const session = await openPage(FOLDER, 'index.html');
try {
  await leaving(session);
  await pageHide(session);
  await newGameAndLoad(session);
  await damagedSave(session);
  await twoTabs(session);
  await exportAndImport(session);
  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
} catch (error) {
  console.log(`FAIL: ${error.message}\npage console:\n${session.console.join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
