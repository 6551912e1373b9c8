// The page in a real browser: it draws its first frame; keypad minus and plus
// set the speed, and a fleet sent the way a player sends one (capital, a star
// in range, Numpad 2, Numpad 5, Enter) is in the save that S stores; after a
// reload the same game is back, with the colour-blind marks C turned on; keys
// in Help stay there, and the strip's controls say what they did; Escape
// saves, stops the loop and says so below
// the canvas. Without its font the page stops at once and says so.
// Usage: node page_test.mjs BUILD_WEB_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {HEIGHT, WIDTH, openPage, query, waitFor} from './page_session.mjs';

function fail(message) {
  throw new Error(message);
}

function starShips(save, star) {
  return Number(query(save, 'stars').split('\n')[star].split(' ')[4]);
}

// Help takes every key while it is open: Escape closes it and the game runs
// on. The strip's controls say what they did: Save in the game's notice.
async function strayKeysInHelp(page) {
  const frames = await page.evaluate(() => Module.framesDrawn);
  const speed = await page.$eval('#speed', (element) => element.textContent);
  await page.click('#help');
  await waitFor(page, 'Help at its top', () =>
      document.getElementById('help-dialog').open && document.getElementById('help-dialog').scrollTop === 0);
  for (const key of ['KeyS', 'NumpadAdd', 'Escape']) await page.keyboard.press(key);
  await waitFor(page, 'Help to close', () => !document.getElementById('help-dialog').open);
  await waitFor(page, 'the game to draw on', (drawn) => Module.framesDrawn > drawn + 5, frames);
  if (!(await page.evaluate(() => Module.screenState().running))) fail('Escape in Help stopped the game');
  if (await page.$eval('#speed', (element) => element.textContent) !== speed) fail('keypad + in Help reached the game');
  await page.click('#speed-down');
  await waitFor(page, 'the slower speed to show', (old) => document.getElementById('speed').textContent !== old, speed);
  const slower = await page.$eval('#speed', (element) => element.textContent);
  if (Number(slower) !== Number(speed) + 1) fail(`Slower went from ${speed} to ${slower} ticks per step`);
  if (await page.$eval('#speed-figure', (element) => element.textContent) !== `${slower} ticks/step`) fail('the figure is not explained');
  await page.click('#save');
  await waitFor(page, 'the Save notice', () => Module.screenState().notice === 'Game saved');
}

// The whole game in one page: first frame, speed keys, a fleet, a reload, Escape.
async function playOneGame(folder) {
  const session = await openPage(folder, 'index.html');
  const {page} = session;
  try {
    await page.goto(session.url);
    await session.firstFrame();
    const [width, height, lit] = await page.evaluate(() => {
      const canvas = document.getElementById('display');
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let k = 0; k < pixels.length; k += 4) if (pixels[k] + pixels[k + 1] + pixels[k + 2] > 0) count += 1;
      return [canvas.width, canvas.height, count];
    });
    if (width !== WIDTH || height !== HEIGHT) fail(`the canvas is ${width}x${height}`);
    if (lit < 10000) fail(`the first frame lights only ${lit} pixels`);

    const fresh = await session.saveNow();
    const capital = Number(query(fresh, 'capital', 1));
    const [target, ...targetAt] = query(fresh, 'dispatch_target', WIDTH, HEIGHT).split(' ');
    const shipsBefore = starShips(fresh, capital);
    if (shipsBefore < 25) fail(`the capital holds only ${shipsBefore} ships`);

    // Keypad minus slows the fleets by one step, keypad plus speeds them up.
    for (const key of ['NumpadSubtract', 'NumpadSubtract', 'NumpadAdd']) await page.keyboard.press(key);
    await session.clickAt(query(fresh, 'point', capital, WIDTH, HEIGHT));
    await session.clickAt(targetAt.join(' '));
    for (const key of ['Numpad2', 'Numpad5', 'Enter']) await page.keyboard.press(key);
    const sent = await session.saveNow();
    const fleets = query(sent, 'fleets').split('\n').map((line) => line.split(' ').slice(1).join(' '));
    if (fleets.join('; ') !== `1 ${target} 25`) fail(`fleets (owner target ships): ${fleets.join('; ')}`);
    if (starShips(sent, capital) !== shipsBefore - 25) fail('the capital was not debited 25 ships');
    const speeds = [fresh, sent].map((save) => Number(query(save, 'word', 'game_speed')));
    if (speeds[1] !== speeds[0] + 1) fail(`game_speed went from ${speeds[0]} to ${speeds[1]}, not up by 1`);

    // The colour-blind marks are a setting the page keeps apart from the save.
    await page.keyboard.press('KeyC');
    await waitFor(page, 'the marks', () => Module.screenState().marks);
    await page.reload();
    await session.firstFrame();
    const reloaded = await session.saveNow();
    if (!fs.readFileSync(reloaded).equals(fs.readFileSync(sent))) fail('the reloaded game differs from the saved one');
    if (!(await page.evaluate(() => Module.screenState().marks))) fail('the marks were not kept over the reload');

    await strayKeysInHelp(page);
    await page.keyboard.press('Escape');
    await waitFor(page, 'the message below the canvas', () =>
        document.getElementById('message').textContent === 'Game saved. Reload to play on.');
    if ((await page.evaluate(() => Module.screenState())).running) fail('the loop runs on after Escape');

    if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
    console.log(`ok: 25 ships from star ${capital} to star ${target}; the game came back after a reload;` +
                ' Escape saved and stopped');
  } catch (error) {
    error.message += `\npage console:\n${session.console.join('\n')}`;
    throw error;
  } finally {
    await session.close();
  }
}

// Served without its font, the page stops before the first frame and says
// why, as the desktop game does.
async function withoutFont(folder) {
  const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'starhold-no-font-'));
  for (const file of ['index.html', 'starhold.js', 'starhold.wasm']) fs.copyFileSync(path.join(folder, file), path.join(bare, file));
  const session = await openPage(bare, 'index.html');
  try {
    await session.page.goto(session.url);
    await waitFor(session.page, 'the font message', () =>
        document.getElementById('message').textContent.includes('failed to load font!'));
    if (await session.page.evaluate(() => Module.framesDrawn) !== 0) fail('a frame was drawn without the font');
    console.log('ok: without its font the page says "failed to load font!" and draws nothing');
  } finally {
    await session.close();
    fs.rmSync(bare, {recursive: true, force: true});
  }
}

try {
  await playOneGame(process.argv[2]);
  await withoutFont(process.argv[2]);
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  process.exitCode = 1;
}
