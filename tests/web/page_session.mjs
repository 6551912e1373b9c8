// Serves a build folder on a free loopback port and opens one of its pages in
// Debian's Chromium, headless, with a fresh profile; and the game-side steps
// the page test, the page benchmark and the page screenshot share.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const WIDTH = 1920, HEIGHT = 1080;
const LONG_PRESS_MS = 700; // comfortably past the page's half second
const SAVEFILE = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'e2e', 'savefile.py');
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const SAVE = '/starhold/game.sav'; // in the page's file system
const CONTENT_TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    // Any folder's address is the page, as a static host serves it.
    const address = new URL(request.url, 'http://localhost').pathname;
    const name = address.endsWith('/') ? 'index.html' : path.basename(address);
    const file = path.join(folder, name);
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': CONTENT_TYPES[path.extname(name)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let saves = 0;

// The game-side steps on one page; copies of saves go to the folder WORK.
function gameSteps(page, work) {
  return {
    async firstFrame() {
      await waitFor(page, 'the first frame', () => typeof Module !== 'undefined' && Module.framesDrawn > 0);
    },

    // Presses S (or has `pressS` press it) and returns the path of a copy of
    // the save, taken once the page has stored it in the browser's IndexedDB.
    async saveNow(pressS = () => page.keyboard.press('KeyS')) {
      const before = await page.evaluate((save) =>
          Module.FS.analyzePath(save).exists ? Module.FS.stat(save).ino : -1, SAVE);
      await pressS();
      await waitFor(page, 'the save to be stored', (save, old) =>
          Module.FS.analyzePath(save).exists && Module.FS.stat(save).ino !== old && Module.saveStored(),
          SAVE, before);
      const bytes = await page.evaluate((save) => {
        const data = Module.FS.readFile(save);
        let text = '';
        for (let k = 0; k < data.length; k += 0x8000) text += String.fromCharCode(...data.subarray(k, k + 0x8000));
        return btoa(text);
      }, SAVE);
      const file = path.join(work, `save${++saves}.sav`);
      fs.writeFileSync(file, Buffer.from(bytes, 'base64'));
      return file;
    },

    async clickAt(point, button = 'left') {
      const [x, y] = point.split(' ').map(Number);
      await page.mouse.click(x, y, {button});
    },
  };
}

export async function waitFor(page, what, test, ...args) {
  try {
    await page.waitForFunction(test, {timeout: 60000, polling: 50}, ...args);
  } catch (error) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

// Answers of tests/e2e/savefile.py about a save file.
// Waits for COUNT more ticks of the game's world.
export async function ticksPass(page, count) {
  const from = await page.evaluate(() => Module.screenState().tick);
  await waitFor(page, `${count} ticks`, (until) => Module.screenState().tick >= until, from + count);
}

// A player's first moves on the 1920x1080 page: the game run a second, then 25
// ships sent from the capital to the nearest target by the dispatch panel.
// Returns the save as the game began (its file).
export async function runAndSendAFleet(session) {
  const {page} = session;
  const fresh = await session.saveNow();
  const capital = Number(query(fresh, 'capital', 1));
  const [, ...targetAt] = query(fresh, 'dispatch_target', WIDTH, HEIGHT).split(' ');
  await page.click('#resume-pause');
  await ticksPass(page, 60);
  await session.clickAt(query(fresh, 'point', capital, WIDTH, HEIGHT));
  await session.clickAt(targetAt.join(' '));
  await waitFor(page, 'the dispatch panel', () => Module.screenState().screen === 'dispatch');
  for (const key of ['Numpad2', 'Numpad5', 'Enter']) await page.keyboard.press(key);
  await waitFor(page, 'the panel to close', () => Module.screenState().screen === 'map');
  return fresh;
}

export function query(save, ...args) {
  return execFileSync(PYTHON, [SAVEFILE, save, ...args.map(String)], {encoding: 'utf8'}).trim();
}

// A number the game uses, as the program states it (starhold-sim --query constant).
export function constant(name) {
  return Number(query('constant', name));
}

// The height of the page's control strip, which the page states once as a CSS
// variable; a page without one has none.
function stripHeight(folder, pageName) {
  const file = pageName.endsWith('/') || !pageName ? 'index.html' : pageName;
  const found = fs.readFileSync(path.join(folder, file), 'utf8').match(/--strip-height:\s*(\d+)px/);
  return found ? Number(found[1]) : 0;
}

// Opens PAGE_NAME of FOLDER (a file, or a folder's address ending in /) in a window whose game area (the window less the
// page's control strip) is 1920x1080. Console lines and page errors are
// collected in `console` and `errors`.
export async function openPage(folder, pageName) {
  const server = await serve(folder);
  const windowHeight = HEIGHT + stripHeight(folder, pageName);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'starhold-chromium-'));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'starhold-saves-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: profile,
    headless: true,
    defaultViewport: {width: WIDTH, height: windowHeight},
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--window-size=${WIDTH},${windowHeight}`],
  });
  const page = await browser.newPage();
  const session = {
    ...gameSteps(page, work),
    page,
    browser,
    work, // a scratch folder, removed on close
    stripHeight: windowHeight - HEIGHT,
    url: `http://127.0.0.1:${server.address().port}/${pageName}`,
    console: [],
    errors: [],

    // A page of its own storage (a fresh browser context), with VIEWPORT
    // (puppeteer's viewport options), and the same game steps.
    async openPrivate(viewport) {
      const context = await browser.createBrowserContext();
      const other = await context.newPage();
      await other.setViewport(viewport);
      other.on('console', (message) => session.console.push(message.text()));
      other.on('pageerror', (error) => session.errors.push(error.message));
      return {...gameSteps(other, work), page: other};
    },

    // A touch screen's page in a new private context (viewport as Puppeteer
    // takes it), opened and drawn once; touch: its fingers.
    async openTouch(viewport) {
      const opened = await session.openPrivate({...viewport, hasTouch: true, isMobile: true});
      await opened.page.goto(session.url);
      await opened.firstFrame();
      return {...opened, touch: fingers(opened.page)};
    },

    // Stops serving: what the page fetches from now on fails, as with no network.
    async stopServer() {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },

    async close() {
      await browser.close();
      if (server.listening) server.close();
      fs.rmSync(profile, {recursive: true, force: true});
      fs.rmSync(work, {recursive: true, force: true});
    },
  };
  page.on('console', (message) => session.console.push(message.text()));
  page.on('pageerror', (error) => session.errors.push(error.message));
  return session;
}

// A page test: STEPS(session) on the page's index.html in a browser of its own.
// A failed step or an error on the page fails it, with the page's last console lines.
export async function runPageTest(folder, steps) {
  const session = await openPage(folder, 'index.html');
  try {
    await steps(session);
    if (session.errors.length) throw new Error(`page errors: ${session.errors.join('; ')}`);
  } catch (error) {
    console.log(`FAIL: ${error.message}\npage console:\n${session.console.slice(-40).join('\n')}`);
    process.exitCode = 1;
  } finally {
    await session.close();
  }
}

// Where the page shows display positions, and the display's size.
export async function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('display').getBoundingClientRect();
    const display = Module.FS.readFile('/starhold/game.display', {encoding: 'utf8'}).split(' ').map(Number);
    return {left: box.left, top: box.top, perPixel: box.width / display[0], width: display[0], height: display[1]};
  });
}

// The window position where a touch picks STAR through the map view as it is
// now, as the program answers: the display pixel nearest the star's drawn
// centre (galaxy position X, Y) that picks it.
export async function touchPoint(page, box, star, [x, y]) {
  const found = await pickingPixel(page, box, star, [x, y]);
  if (!found.at) {
    throw new Error(`no display pixel picks star ${star} (galaxy ${x} ${y}) on the ${box.width}x${box.height} ` +
                    `display: drawn at ${found.centre}, where star ${found.picked} is picked; view ${JSON.stringify(found.view)}`);
  }
  return onDisplay(box, found.at);
}

// The display pixel that picks STAR nearest its drawn centre, as {at}, or
// where it is drawn and what is picked there when none does.
export async function pickingPixel(page, box, star, [x, y]) {
  return page.evaluate((s, width, height, gx, gy) => {
    const view = Module.screenState(), pixels = view.mapScale * view.zoom;
    const cx = Math.floor(gx * pixels + view.viewLeft), cy = Math.floor(gy * pixels + view.viewTop);
    for (let r = 0; r < 40; r++) {
      for (let dy = -r; dy <= r; dy++) {
        for (let dx = -r; dx <= r; dx++) {
          const px = cx + dx, py = cy + dy;
          if (Math.max(Math.abs(dx), Math.abs(dy)) === r && px >= 0 && px < width && py >= 0 && py < height &&
              Module._starhold_web_star_under(px, py) === s) return {at: [px, py]};
        }
      }
    }
    return {centre: [cx, cy], picked: Module._starhold_web_star_under(cx, cy), view};
  }, star, box.width, box.height, x, y);
}

// The display position of a point of the open panel's control, where the
// program draws it: ACROSS of the way along the area the game states for it
// (names in tools/panel_geometry.cpp), half way down.
export async function controlOnDisplay(page, panel, control, across = 0.5) {
  const key = `${panel} ${control} `;
  const line = execFileSync(process.env.STARHOLD_PANEL_GEOMETRY, {encoding: 'utf8'})
      .split('\n').find((each) => each.startsWith(key));
  if (!line) throw new Error(`the game states no panel control "${panel} ${control}"`);
  const [left, right, top, bottom] = line.slice(key.length).split(' ').map(Number);
  const at = await page.evaluate((point) => Module.panelPoint(...point),
                                 [left + (right - left) * across, (top + bottom) / 2]);
  return at.map(Math.floor);
}

// What the control strip shows of the program's state, and whether the map
// shows the first visit's hint.
function stripState() {
  const button = document.getElementById('resume-pause');
  return {
    paused: button.textContent === 'Resume',
    onMap: !button.disabled,
    speed: Number(document.getElementById('speed').textContent),
    autopilot: document.getElementById('autopilot').getAttribute('aria-pressed') === 'true',
    hint: Module.screenState().hint,
  };
}

export const strip = (page) => page.evaluate(stripState);

// Until the strip shows each field of WANTED as given.
export async function waitForStrip(page, what, wanted) {
  const shows = `((now, wanted) => Object.keys(wanted).every((key) => now[key] === wanted[key]))` +
                `((${stripState})(), ${JSON.stringify(wanted)})`;
  await waitFor(page, what, shows);
}

export const onDisplay = (box, [x, y]) => [box.left + (x + 0.5) * box.perPixel, box.top + (y + 0.5) * box.perPixel];

// Touches through the browser's own touch input, at window positions. Each
// touch carries the time it happens at, as a finger's would: a gesture's
// length is what it says, however late a busy machine hands it to the page.
export function fingers(page) {
  let cdp = null, clock = 0, putAt = 0; // seconds since the epoch of the last touch; ms of the last put
  const send = async (type, points, afterMs = 0) => {
    cdp = cdp || await page.createCDPSession();
    clock = type === 'touchStart' ? Math.max(clock, Date.now() / 1000) : clock + afterMs / 1000;
    await cdp.send('Input.dispatchTouchEvent',
                   {type, touchPoints: points.map(([x, y], id) => ({x, y, id})), timestamp: clock});
  };
  return {
    async hold(point, ms) {
      await send('touchStart', [point]);
      await send('touchEnd', [], ms);
    },
    async holdPasses(point, passes) {
      const start = await page.evaluate(() => Module.framesDrawn), since = Date.now();
      await send('touchStart', [point]);
      await waitFor(page, `${passes} passes`, (until) => Module.framesDrawn >= until, start + passes);
      await send('touchEnd', [], Date.now() - since);
    },
    async tap(point) { await this.hold(point, 50); },
    // A finger put down, held while the caller looks, and lifted: a long press at least.
    async put(point) {
      putAt = Date.now();
      await send('touchStart', [point]);
    },
    async lift() { await send('touchEnd', [], Math.max(LONG_PRESS_MS, Date.now() - putAt)); },
    async longPress(point) { await this.hold(point, LONG_PRESS_MS); },
    async twoFingerTap(first, second) {
      await send('touchStart', [first, second]);
      await send('touchEnd', [], 50);
    },
    // Two fingers land, then move apart (or together) to their ends in
    // STEPS moves: a pinch, which also pans by the move of their midpoint.
    async pinch(firstFrom, secondFrom, firstTo, secondTo, steps) {
      await send('touchStart', [firstFrom, secondFrom]);
      const along = (from, to, k) => [from[0] + (to[0] - from[0]) * k / steps, from[1] + (to[1] - from[1]) * k / steps];
      for (let k = 1; k <= steps; k++) await send('touchMove', [along(firstFrom, firstTo, k), along(secondFrom, secondTo, k)], 20);
      await send('touchEnd', [], 20);
    },
    async drag(from, to, steps) {
      await send('touchStart', [from]);
      for (let k = 1; k <= steps; k++) {
        await send('touchMove', [[from[0] + (to[0] - from[0]) * k / steps, from[1] + (to[1] - from[1]) * k / steps]], 20);
      }
      await send('touchEnd', [], 20);
    },
  };
}
