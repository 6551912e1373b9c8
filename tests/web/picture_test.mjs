// The page's picture at device pixel ratio 2 is the one its calls give drawn
// one at a time, whole, each frame. The game plays on the autopilot at speed
// with the pointer on the capital (its tooltip over the fleets passing under
// it), so that frame after frame only what changed is drawn again, with the
// shapes and numbers copied from their sheets; once paused, the canvas is
// read, every call is drawn again one at a time over the whole canvas, and
// the two pictures are compared.
// Limits: the sheets' shapes and glyphs sit at the quarter pixel nearest the
// canvas's own, and a path cut by the clip of what changed has its edge
// rounded a little differently, so a few antialiased pixels may differ by a
// few levels; a shape left behind or missing differs by far more.
// Usage: node picture_test.mjs BUILD_WEB_FOLDER
import {HEIGHT, WIDTH, openPage, query, waitFor} from './page_session.mjs';

const RATIO = 2;
const TICKS = 600; // fleets move a step every game_speed ticks
const MOST_DIFFERING = 0.0005; // of the canvas's pixels
const MOST_LEVELS = 16; // a channel's difference, of 255

function fail(message) {
  throw new Error(message);
}

// Clicks the strip's button without moving the pointer off the map.
const pressStripButton = (page) => page.evaluate(() => document.getElementById('resume-pause').click());

const session = await openPage(process.argv[2], 'index.html');
const {page} = session;
try {
  await page.setViewport({width: WIDTH, height: HEIGHT + session.stripHeight, deviceScaleFactor: RATIO});
  await page.goto(session.url);
  await session.firstFrame();
  const save = await session.saveNow();
  const [x, y] = query(save, 'point', query(save, 'capital', 1), WIDTH, HEIGHT).split(' ').map(Number);
  await page.mouse.move(x, y);
  await page.keyboard.press('KeyD');
  for (let k = 0; k < 4; k++) await page.keyboard.press('Equal');
  const start = await page.evaluate(() => Module.screenState().tick);
  await pressStripButton(page);
  await waitFor(page, `${TICKS} ticks of play`, (until) => Module.screenState().tick >= until, start + TICKS);
  await pressStripButton(page);
  await waitFor(page, 'the pause', () => Module.screenState().paused);

  const framesAfter = (frames) => waitFor(page, 'two more frames', (drawn) => Module.framesDrawn >= drawn + 2, frames);
  await framesAfter(await page.evaluate(() => Module.framesDrawn));
  const frames = await page.evaluate(() => {
    const canvas = document.getElementById('display');
    window.drawnByChanges = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    starhold.plainDrawing = true;
    return Module.framesDrawn;
  });
  await framesAfter(frames);
  const {width, height, differing, worst} = await page.evaluate(() => {
    const canvas = document.getElementById('display');
    const plain = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0, worst = 0;
    for (let p = 0; p < plain.length; p += 4) {
      let most = 0;
      for (let k = 0; k < 3; k++) most = Math.max(most, Math.abs(plain[p + k] - window.drawnByChanges[p + k]));
      differing += most > 0;
      worst = Math.max(worst, most);
    }
    return {width: canvas.width, height: canvas.height, differing, worst};
  });
  if (width !== WIDTH * RATIO || height !== HEIGHT * RATIO) fail(`the canvas is ${width}x${height}`);
  const share = differing / (width * height);
  if (share > MOST_DIFFERING || worst > MOST_LEVELS) {
    fail(`${differing} pixels differ from the calls drawn one at a time, by up to ${worst} levels`);
  }
  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
  console.log(`ok: at device pixel ratio ${RATIO}, after ${TICKS} ticks drawn by changes, ${differing} of ` +
              `${width * height} pixels differ from the calls drawn one at a time, by up to ${worst} levels`);
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
