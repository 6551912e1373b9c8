// A fast mouse leaves many more moves between two passes than the game takes
// events: 500 moves from the player's capital to an empty corner, a right click
// there and the S key reach the page's queue at once. The moves take one pass
// and the click the next two, so the game resumes within a few passes (S then
// saves the tick); had the click been taken at an earlier move's position, over
// the capital, it would have picked the capital instead.
// Usage: node motion_burst.mjs BUILD_WEB_FOLDER
import {HEIGHT, WIDTH, constant, openPage, query} from './page_session.mjs';

// What the page pushes for the mouse and S, with Allegro's event types and keycode.
const EVENT = {keyDown: constant('ALLEGRO_EVENT_KEY_DOWN'), move: constant('ALLEGRO_EVENT_MOUSE_AXES'),
               press: constant('ALLEGRO_EVENT_MOUSE_BUTTON_DOWN'), release: constant('ALLEGRO_EVENT_MOUSE_BUTTON_UP')};
const KEY_S = constant('ALLEGRO_KEY_S'), RIGHT_BUTTON = constant('RIGHT_BUTTON');

const session = await openPage(process.argv[2], 'index.html');
try {
  const {page} = session;
  await page.goto(session.url);
  await session.firstFrame();
  const fresh = await session.saveNow();
  const [fromX, fromY] = query(fresh, 'point', query(fresh, 'capital', 1), WIDTH, HEIGHT).split(' ').map(Number);
  const corner = [5, HEIGHT - 5]; // no star is placed this near a corner

  let framesBefore;
  const burst = await session.saveNow(async () => {
    framesBefore = await page.evaluate((EVENT, KEY_S, RIGHT_BUTTON, from, to) => {
      const push = Module._starhold_web_push_event;
      for (let i = 0; i < 500; i++) {
        const x = Math.round(from[0] + (to[0] - from[0]) * i / 499);
        push(EVENT.move, x, Math.round(from[1] + (to[1] - from[1]) * i / 499), 0, 0);
      }
      push(EVENT.press, to[0], to[1], RIGHT_BUTTON, 0);
      push(EVENT.release, to[0], to[1], RIGHT_BUTTON, 0);
      push(EVENT.keyDown, KEY_S, 0, 0, 0);
      return Module.framesDrawn;
    }, EVENT, KEY_S, RIGHT_BUTTON, [fromX, fromY], corner);
  });
  const passes = await page.evaluate(() => Module.framesDrawn) - framesBefore;

  // Every pass from the click's to the one before S's advanced the world; the
  // passes before the click's are the rest, plus those it took to see the save
  // stored (a dozen or so). Had the moves been taken one per pass, the click
  // would have waited behind the 250 of them the page's ring holds.
  const ticks = Number(query(burst, 'word', 'tick')) - Number(query(fresh, 'word', 'tick'));
  if (ticks < 1) throw new Error('the click did not resume the game');
  const beforeClick = passes - ticks;
  if (beforeClick > 60) throw new Error(`the click waited for about ${beforeClick} passes`);
  if (session.errors.length) throw new Error(`page errors: ${session.errors.join('; ')}`);
  console.log(`ok: after 500 moves the click resumed the game within ${beforeClick} passes`);
} catch (error) {
  console.log(`FAIL: ${error.message}\npage console:\n${session.console.join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
