// The page as a player and a host get it, at its folder's address. On a first
// visit, the files the browser fetches stay within 250 KB raw and 105 KB
// gzipped, and the browser finds the page installable; once the service worker
// keeps the files, the server is stopped and a reload still draws, plays and
// saves. The release zip
// holds exactly the page's files, and the page served from it passes the page
// test.
// Usage: node release_test.mjs BUILD_WEB_FOLDER ZIP PAGE_FILE...
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {openPage, query, waitFor} from './page_session.mjs';

// Gzipped is what a compressing host sends; raw compresses by more than a half.
// The map's signs and the replay links took gzipped past 100 KB (102.7 KB),
// the spoken texts and the live region to 104.9 KB.
const RAW_LIMIT = 250 * 1000, GZIPPED_LIMIT = 105 * 1000;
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
    if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
    console.log('ok: installable; after the first visit the page starts, plays and saves without the server');
  } catch (error) {
    error.message += `\npage console:\n${session.console.join('\n')}`;
    throw error;
  } finally {
    await session.close();
  }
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
