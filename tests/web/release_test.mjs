// The page as a player and a host get it, at its folder's address. On a first
// visit, the files the browser fetches stay within 250 KB raw and 106 KB
// gzipped, and the browser finds the page installable; once the service worker
// keeps the files, the server is stopped and a reload still draws, plays and
// saves, and checks a daily result's link before it plays it: the native
// simulator's whole match of a day's galaxy opens "Checked", while the same
// link with its result line edited, and a link claiming that day for a
// replay from another galaxy, are refused and leave the game as it was. The
// release zip holds exactly the page's files, and the page served from it
// passes the page test.
// Usage: node release_test.mjs BUILD_WEB_FOLDER ZIP PAGE_FILE...
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {openPage, query, waitFor} from './page_session.mjs';

// Gzipped is what a compressing host sends; raw compresses by more than a half.
// With the features of its time the page took 98.6 KB gzipped; keyboard play, the
// phone's map, the daily galaxy's check and the spoken texts took it to 105.1 KB.
const RAW_LIMIT = 250 * 1000, GZIPPED_LIMIT = 106 * 1000;
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const HERE = path.dirname(fileURLToPath(import.meta.url));

function fail(message) {
  throw new Error(message);
}

// The page is opened at its folder's address, as a player types it.
async function firstVisitThenOffline(folder, pageFiles) {
  const session = await openPage(folder, 'games/starhold/');
  const {page} = session;
  const fetched = new Map(); // file name -> bytes, as the browser received them
  const bodies = [];
  page.on('response', (response) => {
    if (response.status() !== 200 || !response.url().startsWith(session.url)) return;
    const address = new URL(response.url()).pathname;
    const name = address.endsWith('/') ? 'index.html' : path.basename(address);
    bodies.push(response.buffer().then((bytes) => fetched.set(name, bytes), () => {}));
  });
  try {
    await page.goto(session.url);
    await session.firstFrame();
    await waitFor(page, 'the service worker to keep every file', async (files) => {
      const names = await caches.keys();
      if (names.length !== 1) return false;
      const cache = await caches.open(names[0]);
      return (await Promise.all(files.map((file) => cache.match(file)))).every(Boolean) &&
             navigator.serviceWorker.controller !== null;
    }, pageFiles);
    await Promise.all(bodies);

    for (const file of ['index.html', 'starhold.js', 'starhold.wasm', 'DejaVuSans.ttf']) {
      if (!fetched.has(file)) fail(`${file} was not among the fetched files: ${[...fetched.keys()].join(' ')}`);
    }
    let raw = 0, gzipped = 0;
    const sizes = [...fetched].map(([name, bytes]) => {
      const packed = zlib.gzipSync(bytes, {level: 9}).length;
      raw += bytes.length;
      gzipped += packed;
      return `${name} ${bytes.length}/${packed}`;
    });
    console.log(`fetched (raw/gzipped bytes): ${sizes.join(', ')}; total ${raw}/${gzipped}`);
    if (raw > RAW_LIMIT || gzipped > GZIPPED_LIMIT) fail(`the page's files weigh ${raw} bytes, ${gzipped} gzipped`);

    const client = await page.target().createCDPSession();
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);

    await session.stopServer();
    await page.reload();
    await session.firstFrame();
    const frames = await page.evaluate(() => Module.framesDrawn);
    await waitFor(page, 'more frames', (before) => Module.framesDrawn > before + 10, frames);
    const save = await session.saveNow();
    if (!(Number(query(save, 'capital', 1)) >= 0)) fail('the save made offline has no capital');
    await dailyLinksChecked(session);
    if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
    console.log('ok: installable; after the first visit the page starts, plays and saves without the server;' +
                ' a daily result\'s link is checked, and its edited and other-galaxy forms refused');
  } catch (error) {
    error.message += `\npage console:\n${session.console.join('\n')}`;
    throw error;
  } finally {
    await session.close();
  }
}

// The native simulator's replay of a match (its arguments ARGS) as a link's fragment.
function simulatorFragment(work, name, args) {
  const replay = path.join(work, `${name}.starhold-replay`);
  const said = execFileSync(process.env.STARHOLD_SIM, [...args, '--record', replay, '--save', path.join(work, `${name}.sav`)],
                            {encoding: 'utf8'});
  return {fragment: `#r=${fs.readFileSync(replay).toString('base64url')}`, said: said.trim().split('\n')};
}

async function dailyLinksChecked(session) {
  const {page} = session;
  const DATE = '2026-12-18';
  const daily = simulatorFragment(session.work, 'daily',
                                  ['--daily', DATE, '--autopilot', '--ticks', '1000000', '--until-end']);
  const [line, part] = daily.said; // "2026-12-18: defeat in 134:00, 0 stars held", "&d=2026-12-18_defeat_134:00_0"
  const result = line.match(/^[-0-9]+: (victory|defeat) in ([0-9]+:[0-9]{2}), ([0-9]+) stars? held$/);
  if (!result || !part.startsWith(`&d=${DATE}_`)) fail(`the simulator's daily did not end: ${daily.said.join(' / ')}`);
  const other = simulatorFragment(session.work, 'other', ['--clock', '9', '--autopilot', '--ticks', '600']);
  const stars = Number(result[3]);
  const kept = fs.readFileSync(await session.saveNow());
  const cases = [
    {name: 'edited', fragment: `${daily.fragment}${part.replace(/_[0-9]+$/, `_${stars === 200 ? 199 : stars + 1}`)}`,
     words: `Not checked: its result line says "${DATE}: ${result[1]} in ${result[2]}, ${stars === 200 ? 199 : stars + 1}`},
    {name: 'other galaxy', fragment: `${other.fragment}${part}`,
     words: `Not checked: its replay does not start from ${DATE}'s galaxy`},
  ];
  for (const c of cases) {
    if (await page.evaluate((fragment) => Module.watchLink(fragment), c.fragment)) fail(`the ${c.name} daily link was watched`);
    const notice = await page.$eval('#keeping-notice', (element) => element.textContent);
    if (!notice.startsWith(c.words) || !notice.endsWith('. The game goes on unchanged.OK')) {
      fail(`the ${c.name} daily link: "${notice}"`);
    }
    await page.click('#keeping-notice button');
    const state = await page.evaluate(() => Module.screenState());
    if (state.view !== 'none' || !fs.readFileSync(await session.saveNow()).equals(kept)) fail(`the ${c.name} daily link changed the game`);
  }
  if (!(await page.evaluate((fragment) => Module.watchLink(fragment), `${daily.fragment}${part}`))) {
    fail('the daily\'s own link was refused');
  }
  const checked = await page.evaluate(() => Module.screenState().replayChecked);
  if (checked !== `Checked: ${result[1]} in ${result[2]}`) fail(`the daily's own link: "${checked}"`);
  await page.keyboard.press('Escape');
  await waitFor(page, 'the game', () => Module.screenState().view === 'none');
}

function zipHoldsThePage(zip, pageFiles) {
  const names = execFileSync(PYTHON, ['-c', 'import sys, zipfile; print("\\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))', zip],
                             {encoding: 'utf8'}).trim().split('\n');
  if (names.slice().sort().join(' ') !== pageFiles.slice().sort().join(' ')) {
    fail(`${path.basename(zip)} holds ${names.join(' ')}, not ${pageFiles.join(' ')}`);
  }
  const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), 'starhold-web-zip-'));
  try {
    execFileSync(PYTHON, ['-m', 'zipfile', '-e', zip, unpacked]);
    execFileSync(process.execPath, [path.join(HERE, 'page_test.mjs'), unpacked], {stdio: 'inherit'});
  } catch (error) {
    fail(`the page served from ${path.basename(zip)} fails the page test`);
  } finally {
    fs.rmSync(unpacked, {recursive: true, force: true});
  }
  console.log(`ok: ${path.basename(zip)} holds exactly the page's ${pageFiles.length} files and plays`);
}

try {
  const [folder, zip, ...pageFiles] = process.argv.slice(2);
  await firstVisitThenOffline(folder, pageFiles);
  zipHoldsThePage(zip, pageFiles);
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  process.exitCode = 1;
}
