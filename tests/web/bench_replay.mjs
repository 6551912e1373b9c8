// Times the page's replay viewer on a replay file (a long one is made by
// `starhold-sim --clock 5 --autopilot --ticks 432000 --record FILE --save OUT`):
// opening it (unpacked and checked; its checkpoints are laid by the passes
// after), then from its start a click on the middle of its time line, and End. Each seek is timed in the page from the input to the first pass that
// shows the new tick, so it includes the wait for that pass (under 1/60 s).
// Usage: node bench_replay.mjs BUILD_WEB_FOLDER REPLAY_FILE [ROUNDS]
import fs from 'node:fs';
import path from 'node:path';
import {canvasBox, onDisplay, openPage, waitFor} from './page_session.mjs';

const [folder, replay, rounds = '3'] = process.argv.slice(2);

// Milliseconds from the input that GIVE gives (a key or a pointer release)
// to the pass that shows a tick other than the one before; the tick reached.
async function timeSeek(page, give) {
  await page.evaluate(() => {
    const old = Module.screenState().tick;
    window.seekTimed = new Promise((resolve) => {
      let start = 0;
      const input = () => { start = start || performance.now(); };
      window.addEventListener('keydown', input, {capture: true, once: true});
      window.addEventListener('pointerup', input, {capture: true, once: true});
      const look = () => {
        const tick = Module.screenState().tick;
        if (start && tick !== old) resolve({ms: performance.now() - start, tick});
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  });
  await give();
  return page.evaluate(() => window.seekTimed);
}

const session = await openPage(folder, 'index.html');
const {page} = session;
try {
  await page.goto(session.url);
  await session.firstFrame();
  const bytes = fs.readFileSync(replay).toString('base64'), name = path.basename(replay);
  const rows = [];
  for (let round = 0; round < Number(rounds); round++) {
    const opening = await page.evaluate(async (base64, file) => {
      const start = performance.now();
      const opened = await Module.watchReplay(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], file));
      return opened ? performance.now() - start : -1;
    }, bytes, name);
    if (opening < 0) throw new Error(`${name} did not open`);
    await waitFor(page, 'the viewer', () => Module.screenState().view === 'replay');
    const view = await page.evaluate(() => Module.screenState());
    const [, , barLeft, barRight, top, bottom] = view.timeline;
    const box = await canvasBox(page);
    const toMiddle = await timeSeek(page, () => page.mouse.click(...onDisplay(box, [(barLeft + barRight) / 2, (top + bottom) / 2])));
    await page.keyboard.press('Home');
    await waitFor(page, 'the start', (start) => Module.screenState().tick === start, view.replayStart);
    const toEnd = await timeSeek(page, () => page.keyboard.press('End'));
    rows.push(`open ${opening.toFixed(0)} ms; to the middle (tick ${toMiddle.tick} of ${view.replayEnd}) ` +
              `${toMiddle.ms.toFixed(0)} ms; to the end ${toEnd.ms.toFixed(0)} ms`);
    await page.click('#back-to-game');
    await waitFor(page, 'the game', () => Module.screenState().view === 'none');
  }
  console.log(`${name} (${fs.statSync(replay).size} bytes):\n${rows.join('\n')}`);
  console.log(`browser: ${await page.browser().version()}`);
} finally {
  await session.close();
}
