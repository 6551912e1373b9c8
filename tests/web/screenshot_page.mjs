// The page's counterpart of scripts/screenshot.sh: resumes a new game until
// the world has run TICKS ticks, picks the player's capital as a source and
// points at its nearest star, so the picture shows the range line and a
// tooltip. With --phone, an upright phone (390x844 CSS px, touch) plays by
// touch instead and the picture shows the fleet dispatch panel open on a
// target.
// Usage: node screenshot_page.mjs BUILD_WEB_FOLDER TICKS OUTPUT_PNG [--phone]
import {canvasBox, constant, onDisplay, openPage, query, touchPoint, waitFor} from './page_session.mjs';

const NEW_GAME_TICK = constant('NEW_GAME_TICK');
const [folder, ticks, output, phone] = process.argv.slice(2);
const session = await openPage(folder, 'index.html');
const {page} = session;

// Plays by touch until TICKS ticks have run, then opens the dispatch panel.
async function phoneScreenshot() {
  const {page, saveNow, touch} = await session.openTouch({width: 390, height: 844, deviceScaleFactor: 2});
  let save = await saveNow();
  const box = await canvasBox(page);
  const empty = await page.evaluate(() => Module._starhold_web_empty_point());
  await touch.longPress(onDisplay(box, [empty % 65536, Math.floor(empty / 65536)]));
  await waitFor(page, 'the game to run', () => !Module.screenState().paused);
  while (Number(query(save, 'word', 'tick')) < NEW_GAME_TICK + Number(ticks)) {
    await new Promise((resolve) => setTimeout(resolve, 2000));
    save = await saveNow();
  }
  const stars = query(save, 'stars').split('\n').map((line) => line.split(' ').map(Number));
  const capital = Number(query(save, 'capital', 1));
  const [target] = query(save, 'dispatch_target', box.width, box.height).split(' ').map(Number);
  const at = (star) => [stars[star][1], stars[star][2]];
  await touch.tap(await touchPoint(page, box, capital, at(capital)));
  await waitFor(page, 'the capital picked', (s) => Module.screenState().source === s, capital);
  await touch.tap(await touchPoint(page, box, target, at(target)));
  await waitFor(page, 'the dispatch panel', () => Module.screenState().screen === 'dispatch');
  await page.screenshot({path: output});
  console.log(`tick ${query(save, 'word', 'tick')}: ${output}`);
}

// The desktop's picture: the capital picked, the pointer on its nearest star.
async function desktopScreenshot() {
  await page.goto(session.url);
  await session.firstFrame();
  let save = await session.saveNow();
  const stars = query(save, 'stars').split('\n').map((line) => line.split(' ').map(Number));
  const capital = Number(query(save, 'capital', 1));
  const [, sx, sy] = stars[capital];
  const others = stars.filter(([index]) => index !== capital);
  const distance = ([, x, y]) => (x - sx) ** 2 + (y - sy) ** 2;
  const nearest = others.reduce((best, star) => (distance(star) < distance(best) ? star : best));

  await session.clickAt('5 1075', 'right'); // resume: no star lies near the corner
  while (Number(query(save, 'word', 'tick')) < NEW_GAME_TICK + Number(ticks)) {
    await new Promise((resolve) => setTimeout(resolve, 2000));
    save = await session.saveNow();
  }
  await session.clickAt(`${sx} ${sy}`);
  await page.mouse.move(nearest[1], nearest[2]);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.screenshot({path: output});
  console.log(`tick ${query(save, 'word', 'tick')}: ${output}`);
}

try {
  await (phone === '--phone' ? phoneScreenshot() : desktopScreenshot());
} finally {
  await session.close();
}
