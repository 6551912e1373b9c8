// Replays as links in the page: a little play, then Share copies a link whose
// replay the native simulator plays to the page's save byte for byte (its
// r= is the page's replay in base64url as Node reads it). In a new browser
// context, visited once and then with the server stopped, the link opens the
// viewer on that match, which leads to the same save; the same link with
// t= (a navigation to it in the open page) opens at that moment, and the
// viewer's Share, with the clipboard refused, shows the link at the moment
// watched. A link made of the native simulator's replay opens too; a cut
// link, one of other rules and one that unpacks past the limit are refused in
// the player's words, the reason on the console, the game untouched.
// Usage: node links_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {constant, openPage, query, runAndSendAFleet, ticksPass, waitFor} from './page_session.mjs';

const NOTICE = '#keeping-notice';
const SAVE = '/starhold/game.sav', REPLAY = '/starhold/game.replay';
const SECOND = 60; // ticks
const RAW_LIMIT = constant('LINK_RAW_LIMIT'); // the most a link's replay unpacks to

function fail(message) {
  throw new Error(message);
}

const state = (page) => page.evaluate(() => Module.screenState());
const fileBytes = async (page, file) => Buffer.from(await page.evaluate((f) => Array.from(Module.FS.readFile(f)), file));

// The save the native simulator makes of the replay a link holds.
function simulatorPlays(work, link) {
  const out = path.join(work, 'from-link.sav');
  fs.rmSync(out, {force: true});
  execFileSync(process.env.STARHOLD_SIM, ['--replay', link, '--save', out]);
  return fs.readFileSync(out);
}

// A strip control, through the More menu when it is folded there.
async function press(page, id) {
  if (await page.$eval(`#${id}`, (element) => element.parentElement.id === 'more-menu')) {
    await page.click('#more');
    await waitFor(page, 'the More menu', () => !document.getElementById('more-menu').hidden);
  }
  await page.click(`#${id}`);
}

// The gzip bytes a link holds, read by Node.
const linkBytes = (link) => Buffer.from(new URL(link).hash.match(/[#&]r=([^&]*)/)[1], 'base64url');
const fragmentOf = (bytes) => `#r=${Buffer.from(bytes).toString('base64url')}`;

async function sharedAndWatched(folder) {
  const session = await openPage(folder, 'index.html');
  const {page, browser} = session;
  try {
    await browser.defaultBrowserContext().overridePermissions(new URL(session.url).origin,
                                                               ['clipboard-read', 'clipboard-sanitized-write']);
    await page.goto(session.url);
    await session.firstFrame();

    // A little play: running, a fleet sent by the panel, paused.
    const fresh = await runAndSendAFleet(session);
    await ticksPass(page, 5 * SECOND);
    await page.click('#resume-pause');
    await waitFor(page, 'the pause', () => Module.screenState().paused);
    const played = await state(page);

    // Share: copied, and the link's replay leads to the save Share made.
    await press(page, 'share');
    await waitFor(page, 'the link to be copied', () =>
        document.getElementById('confirmation').textContent === 'Link copied');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    const save = await fileBytes(page, SAVE);
    if (!link.startsWith(`${session.url}#r=`)) fail(`the link is not to the page: ${link.slice(0, 80)}`);
    if (!simulatorPlays(session.work, link).equals(save)) fail('the link\'s replay does not end on the page\'s save');
    const raw = zlib.gunzipSync(await fileBytes(page, REPLAY));
    if (!zlib.gunzipSync(linkBytes(link)).equals(raw)) fail('the link\'s r= is not the page\'s replay in base64url');
    console.log(`a ${link.length}-character link to ${played.tick - query(fresh, 'word', 'tick')} ticks of play`);

    // A new browser context: one visit keeps the page's files, then the
    // server stops and the link plays the match from its start.
    const context = await browser.createBrowserContext();
    const visit = await context.newPage();
    visit.on('pageerror', (error) => session.errors.push(error.message));
    await visit.goto(session.url);
    await waitFor(visit, 'the page kept for offline play', async () =>
        navigator.serviceWorker.controller !== null && (await caches.keys()).length === 1 &&
        Boolean(await (await caches.open((await caches.keys())[0])).match('index.html')));
    await visit.close();
    await session.stopServer();
    const other = await context.newPage();
    other.on('console', (message) => session.console.push(message.text()));
    other.on('pageerror', (error) => session.errors.push(error.message));
    await other.goto(link);
    await waitFor(other, 'the viewer on the link', () =>
        typeof Module !== 'undefined' && Module.screenState().view === 'replay');
    const opened = await state(other);
    if (opened.tick !== opened.replayStart || opened.replayEnd !== played.tick) {
      fail(`the link opened at ${JSON.stringify(opened)}, the match ended at ${played.tick}`);
    }
    if (await other.evaluate(() => location.hash !== '')) fail('the address keeps the link after opening it');
    await other.keyboard.press('End');
    await waitFor(other, 'the end of the match', (end) => Module.screenState().tick === end, played.tick);
    const watched = await other.evaluate(() => {
      const words = new Uint32Array(Module.HEAPU8.buffer), at = Module._starhold_web_watched_replay() >> 2;
      return Array.from(Module.HEAPU8.slice(words[at], words[at] + words[at + 1]));
    });
    const watchedFile = path.join(session.work, 'watched.starhold-replay');
    fs.writeFileSync(watchedFile, zlib.gzipSync(Buffer.from(watched)));
    if (!simulatorPlays(session.work, watchedFile).equals(save)) fail('the viewer\'s replay does not lead to the save');

    // The same link at a moment, sent to the open page: it opens there.
    await other.goto(`${link}&t=0:02`);
    await waitFor(other, 'the viewer at 0:02', (moment) => typeof Module !== 'undefined' &&
        Module.screenState().view === 'replay' && Module.screenState().tick - Module.screenState().replayStart === moment,
        2 * SECOND);
    // The viewer's Share, the clipboard refused: the link shows, at the moment watched.
    await other.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    await press(other, 'share');
    await waitFor(other, 'the link shown', () => document.getElementById('share-link') !== null);
    const shown = await other.$eval('#share-link', (field) => field.value);
    const selected = await other.evaluate(() => {
      const field = document.getElementById('share-link');
      return document.activeElement === field && field.selectionStart === 0 && field.selectionEnd === field.value.length;
    });
    if (!shown.endsWith('&t=0:02') || !selected) fail(`the viewer's Share shows ${shown.slice(-40)}, selected: ${selected}`);
    if (!simulatorPlays(session.work, shown).equals(save)) fail('the viewer\'s link does not lead to the save');
    await other.click(`${NOTICE} button`);

    // A link of the native simulator's replay (zlib's gzip) opens; a cut one
    // and one of other rules are refused, the game untouched.
    const nativeReplay = path.join(session.work, 'native.starhold-replay');
    execFileSync(process.env.STARHOLD_SIM, ['--clock', '9', '--autopilot', '--ticks', '600', '--record', nativeReplay,
                                            '--save', path.join(session.work, 'native.sav')]);
    const nativeBytes = fs.readFileSync(nativeReplay);
    const otherRules = zlib.gunzipSync(nativeBytes);
    otherRules[24] ^= 1; // the rules signature's first letter, after the magic, the version and its length
    await other.keyboard.press('Escape');
    await waitFor(other, 'the game', () => Module.screenState().view === 'none');
    const kept = await fileBytes(other, SAVE);
    const cases = [
      {name: 'cut', fragment: fragmentOf(nativeBytes).slice(0, 1000), words: 'This link is cut short or damaged',
       says: 'its replay is 997 characters of base64url'},
      {name: 'cut to whole bytes', fragment: fragmentOf(nativeBytes).slice(0, 999), words: 'This link is cut short or damaged',
       says: 'not gzip, or damaged'},
      {name: 'other rules', fragment: fragmentOf(zlib.gzipSync(otherRules)),
       words: 'This link is not a replay this version of Starhold can play', says: 'recorded with other rules'},
      {name: 'bomb', fragment: fragmentOf(zlib.gzipSync(Buffer.alloc(RAW_LIMIT + 1))), words: 'This link is cut short or damaged',
       says: `not gzip, or damaged: unpacks to more than ${RAW_LIMIT} bytes`},
    ];
    for (const c of cases) {
      if (await other.evaluate((fragment) => Module.watchLink(fragment), c.fragment)) fail(`the ${c.name} link was watched`);
      const notice = await other.$eval(NOTICE, (element) => element.textContent);
      if (!notice.startsWith(`${c.words}. The game goes on unchanged.`) || notice.includes(c.says)) {
        fail(`the ${c.name} link: "${notice}"`);
      }
      if (!session.console.some((line) => line.startsWith(`${c.words}: ${c.says}`))) fail(`the ${c.name} link's console line`);
      if ((await state(other)).view !== 'none' || !(await fileBytes(other, SAVE)).equals(kept)) fail(`the ${c.name} link changed the game`);
      await other.click(`${NOTICE} button`);
    }
    if (!(await other.evaluate((fragment) => Module.watchLink(fragment), fragmentOf(nativeBytes)))) {
      fail('the native simulator\'s replay did not open from a link');
    }
    const native = await state(other);
    if (native.replayEnd - native.replayStart !== 600) fail(`the native link: ${JSON.stringify(native)}`);

    if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
    console.log('ok: Share\'s link plays to the save natively and, offline in a new context, in the viewer;' +
                ' at t=0:02 it opens there and the viewer shares that moment; a native link opens, four bad ones are refused');
  } catch (error) {
    error.message += `\npage console:\n${session.console.join('\n')}`;
    throw error;
  } finally {
    await session.close();
  }
}

try {
  await sharedAndWatched(process.argv[2]);
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  process.exitCode = 1;
}
