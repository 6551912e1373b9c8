// The page's counterpart of scripts/screenshot.sh: resumes a new game until
// the world has run TICKS ticks, picks the player's capital as a source and
// points at its nearest star, so the picture shows the range line and a
// tooltip. Usage: node screenshot_page.mjs BUILD_WEB_FOLDER TICKS OUTPUT_PNG
import {openPage, query} from './page_session.mjs';

const NEW_GAME_TICK = 10000;
const [folder, ticks, output] = process.argv.slice(2);
const session = await openPage(folder, 'index.html');
const {page} = session;
try {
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
} finally {
  await session.close();
}
