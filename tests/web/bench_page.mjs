// Opens the page benchmark (bench.html) in headless Chromium at each device
// pixel ratio asked (1920x1080 CSS pixels each) and prints its figures for each
// scene; given the output of the desktop frame benchmark (scripts/bench-frame.sh)
// of the same run, prints them beside the frame times of the desktop run with
// the same device pixels, as ratios of page to desktop; and the 99th
// percentiles of both as parts of a 60 Hz frame, which a pass must fit.
// Fails when a scene at a ratio reports no figures.
// Usage: node bench_page.mjs BUILD_WEB_FOLDER [--desktop FIGURES_FILE] [--passes N] [--ratios 1,2,3]
import fs from 'node:fs';
import {HEIGHT, WIDTH, openPage} from './page_session.mjs';

// The page's figures at RATIO device pixels per CSS pixel: {results:
// [{scene, pass, passAndRaster, wholeFrame: each {median, p90, p99}}], canvas: 'WxH' device pixels, browser}.
export async function runBenchmark(folder, passes, ratio = 1) {
  const session = await openPage(folder, 'bench.html');
  try {
    await session.page.setViewport({width: WIDTH, height: HEIGHT + session.stripHeight, deviceScaleFactor: ratio});
    await session.page.goto(session.url + (passes ? `?passes=${passes}` : ''));
    // A page error stops the passes: no use waiting for the figures then.
    const errors = new Promise((resolve) => session.page.once('pageerror', resolve));
    const done = session.page.waitForFunction(() => Module.benchDone === true, {timeout: 300000, polling: 200});
    const error = await Promise.race([errors, done.then(() => null)]);
    if (error) throw new Error(`page error: ${error.message}`);
    return {
      results: await session.page.evaluate(() => Module.benchResults),
      canvas: await session.page.$eval('#display', (canvas) => `${canvas.width}x${canvas.height}`),
      browser: await session.page.browser().version(),
    };
  } finally {
    await session.close();
  }
}

// 'WxH' device pixels -> scene name -> {median, p90, p99}, from the desktop
// benchmark's tables, each headed "display WxH scale S, ..." (the runs' table
// side by side after them, headed "median / p90", is not one of them).
function desktopFigures(text) {
  const figures = {};
  let display = null;
  for (const line of text.split('\n')) {
    const heading = /^display (\d+x\d+) /.exec(line);
    if (heading) figures[display = heading[1]] = {};
    if (line.startsWith('median / p90')) display = null;
    const [scene, median, , p90, p99] = line.trim().split(/\s+/).map((word, k) => (k ? Number(word) : word));
    if (display && [median, p90, p99].every(Number.isFinite)) figures[display][scene] = {median, p90, p99};
  }
  return figures;
}

if (process.argv[1].endsWith('bench_page.mjs')) {
  const [folder, ...options] = process.argv.slice(2);
  const option = (name) => (options.indexOf(name) >= 0 ? options[options.indexOf(name) + 1] : '');
  const desktopFile = option('--desktop'), passes = Number(option('--passes')) || 0;
  const ratios = (option('--ratios') || '1').split(',').map(Number);
  const desktop = desktopFile ? desktopFigures(fs.readFileSync(desktopFile, 'utf8')) : {};
  const figures = (f) => f && [f.median, f.p90, f.p99].every(Number.isFinite) && f.median > 0;
  const FRAME_MS = 1000 / 60;
  const ms = (v) => v.toFixed(2).padStart(8);
  const ratio = (page, desk) => (desk ? (page / desk).toFixed(2) + 'x' : '-').padStart(7);
  let browserVersion = '';
  for (const dpr of ratios) {
    const {results, canvas, browser} = await runBenchmark(folder, passes, dpr);
    browserVersion = browser;
    const reported = (results || []).filter((r) => figures(r.pass) && figures(r.passAndRaster) && figures(r.wholeFrame))
        .map((r) => r.scene);
    if (reported.join(' ') !== 'typical heaviest') {
      console.log(`FAIL: at device pixel ratio ${dpr}, scenes with figures: ${reported.join(' ') || 'none'}`);
      process.exit(1);
    }
    const same = desktop[canvas] || {};
    console.log(`device pixel ratio ${dpr}: the canvas has ${canvas} pixels; desktop on ${desktop[canvas] ? canvas : 'no run of that size'}`);
    console.log('ms          desktop frame            |  page pass              |  page pass+raster       ' +
                '| page/desktop          | p99 / 60 Hz frame | page whole frame');
    console.log('scene       median     p90     p99   |  median     p90     p99 |  median     p90     p99 ' +
                '| median    p90    p99  | desktop   page    |  median     p90');
    const msOrNone = (v) => (v ? ms(v) : '       -');
    const ofFrame = (v) => (v ? (v / FRAME_MS).toFixed(2) + 'x' : '-').padStart(8);
    for (const {scene, pass, passAndRaster, wholeFrame} of results) {
      const desk = same[scene] || {};
      console.log(`${scene.padEnd(10)}${msOrNone(desk.median)}${msOrNone(desk.p90)}${msOrNone(desk.p99)}   |` +
                  `${ms(pass.median)}${ms(pass.p90)}${ms(pass.p99)} |` +
                  `${ms(passAndRaster.median)}${ms(passAndRaster.p90)}${ms(passAndRaster.p99)} |` +
                  `${ratio(passAndRaster.median, desk.median)}${ratio(passAndRaster.p90, desk.p90)}` +
                  `${ratio(passAndRaster.p99, desk.p99)}  |${ofFrame(desk.p99)}${ofFrame(passAndRaster.p99)}  |` +
                  `${ms(wholeFrame.median)}${ms(wholeFrame.p90)}`);
    }
    console.log();
  }
  console.log(`browser: ${browserVersion}`);
}
