// The page in a real browser: it draws its first frame; a fleet sent the way a
// player sends one (capital, a star in range, Numpad 2, Numpad 5, Enter) is in
// the save that S stores; after a reload the same game is back; Escape saves,
// stops the loop and says so below the canvas.
// Usage: node page_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {openPage} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const SAVEFILE = path.join(here, '..', 'e2e', 'savefile.py');
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const WIDTH = 1920, HEIGHT = 1080;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'starhold-page-test-'));

function fail(message) {
  throw new Error(message);
}

async function waitFor(page, what, test, ...args) {
  try {
    await page.waitForFunction(test, {timeout: 20000, polling: 50}, ...args);
  } catch (error) {
    fail(`timed out waiting for ${what}`);
  }
}

async function firstFrame(page) {
  await waitFor(page, 'the first frame', () => typeof Module !== 'undefined' && Module.framesDrawn > 0);
}

// Presses S and returns the path of a copy of the save once it is stored in
// the browser's IndexedDB.
let saves = 0;
async function saveNow(page) {
  const before = await page.evaluate(() => Module.FS.analyzePath('/starhold/game.sav').exists ?
      Module.FS.stat('/starhold/game.sav').ino : -1);
  await page.keyboard.press('KeyS');
  await waitFor(page, 'the save to be stored', (old) =>
      Module.FS.analyzePath('/starhold/game.sav').exists &&
      Module.FS.stat('/starhold/game.sav').ino !== old && Module.saveStored(), before);
  const bytes = await page.evaluate(() => {
    const data = Module.FS.readFile('/starhold/game.sav');
    let text = '';
    for (let k = 0; k < data.length; k += 0x8000) text += String.fromCharCode(...data.subarray(k, k + 0x8000));
    return btoa(text);
  });
  const file = path.join(work, `save${++saves}.sav`);
  fs.writeFileSync(file, Buffer.from(bytes, 'base64'));
  return file;
}

function query(save, ...args) {
  return execFileSync(PYTHON, [SAVEFILE, save, ...args.map(String)], {encoding: 'utf8'}).trim();
}

function starShips(save, star) {
  const line = query(save, 'stars').split('\n')[star];
  return Number(line.split(' ')[4]);
}

async function clickAt(page, point) {
  const [x, y] = point.split(' ').map(Number);
  await page.mouse.click(x, y);
}

const session = await openPage(process.argv[2], 'index.html');
const {page} = session;
try {
  await page.goto(session.url);
  await firstFrame(page);
  const litPixels = await page.evaluate(() => {
    const canvas = document.getElementById('display');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let k = 0; k < pixels.length; k += 4) if (pixels[k] + pixels[k + 1] + pixels[k + 2] > 0) lit += 1;
    return [canvas.width, canvas.height, lit];
  });
  if (litPixels[0] !== WIDTH || litPixels[1] !== HEIGHT) fail(`canvas is ${litPixels[0]}x${litPixels[1]}`);
  if (litPixels[2] < 10000) fail(`the first frame lights only ${litPixels[2]} pixels`);

  const fresh = await saveNow(page);
  const capital = Number(query(fresh, 'capital', 1));
  const [target, ...targetAt] = query(fresh, 'dispatch_target', WIDTH, HEIGHT).split(' ');
  const shipsBefore = starShips(fresh, capital);
  if (shipsBefore < 25) fail(`the capital holds only ${shipsBefore} ships`);

  await clickAt(page, query(fresh, 'point', capital, WIDTH, HEIGHT));
  await clickAt(page, targetAt.join(' '));
  for (const key of ['Numpad2', 'Numpad5', 'Enter']) await page.keyboard.press(key);
  const sent = await saveNow(page);
  const fleets = query(sent, 'fleets').split('\n').map((line) => line.split(' ').slice(1).join(' '));
  if (fleets.join(';') !== `1 ${target} 25`) fail(`fleets (owner target ships): ${fleets.join('; ')}`);
  if (starShips(sent, capital) !== shipsBefore - 25) fail('the capital was not debited 25 ships');

  await page.reload();
  await firstFrame(page);
  const reloaded = await saveNow(page);
  if (!fs.readFileSync(reloaded).equals(fs.readFileSync(sent))) fail('the reloaded game differs from the saved one');

  await page.keyboard.press('Escape');
  await waitFor(page, 'the message below the canvas', () =>
      document.getElementById('message').textContent === 'Game saved. Reload to play on.');
  const frames = await page.evaluate(() => Module.framesDrawn);
  await new Promise((resolve) => setTimeout(resolve, 300));
  if (await page.evaluate(() => Module.framesDrawn) !== frames) fail('the loop runs on after Escape');

  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
  console.log(`ok: 25 ships from star ${capital} to star ${target}; the game came back after a reload;` +
              ' Escape saved and stopped');
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  console.log(`page console:\n${session.console.join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
  fs.rmSync(work, {recursive: true, force: true});
}
