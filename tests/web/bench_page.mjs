// Opens the page benchmark (bench.html) in headless Chromium and prints its
// figures for each scene; given the output of the desktop frame benchmark
// (scripts/bench-frame.sh) of the same run, prints them beside its frame times,
// as ratios of page to desktop.
// Fails when a scene reports no figures.
// Usage: node bench_page.mjs BUILD_WEB_FOLDER [--desktop FIGURES_FILE] [--passes N]
import fs from 'node:fs';
import {openPage} from './page_session.mjs';

// The page's figures: [{scene, pass: {median, p90}, passAndRaster: {median, p90}}].
export async function runBenchmark(folder, passes) {
  const session = await openPage(folder, 'bench.html');
  try {
    await session.page.goto(session.url + (passes ? `?passes=${passes}` : ''));
    // A page error stops the passes: no use waiting for the figures then.
    const errors = new Promise((resolve) => session.page.once('pageerror', resolve));
    const done = session.page.waitForFunction(() => Module.benchDone === true, {timeout: 300000, polling: 200});
    const error = await Promise.race([errors, done.then(() => null)]);
    if (error) throw new Error(`page error: ${error.message}`);
    return {
      results: await session.page.evaluate(() => Module.benchResults),
      browser: await session.page.browser().version(),
    };
  } finally {
    await session.close();
  }
}

// Scene name -> {median, p90} from the desktop benchmark's table.
function desktopFigures(text) {
  const figures = {};
  for (const line of text.split('\n')) {
    const [scene, median, , p90] = line.trim().split(/\s+/);
    if (Number.isFinite(Number(median)) && Number.isFinite(Number(p90))) {
      figures[scene] = {median: Number(median), p90: Number(p90)};
    }
  }
  return figures;
}

if (process.argv[1].endsWith('bench_page.mjs')) {
  const [folder, ...options] = process.argv.slice(2);
  const option = (name) => (options.indexOf(name) >= 0 ? options[options.indexOf(name) + 1] : '');
  const desktopFile = option('--desktop'), passes = Number(option('--passes')) || 0;
  const {results, browser} = await runBenchmark(folder, passes);
  const figures = (f) => f && Number.isFinite(f.median) && Number.isFinite(f.p90) && f.median > 0;
  const reported = (results || []).filter((r) => figures(r.pass) && figures(r.passAndRaster)).map((r) => r.scene);
  if (reported.join(' ') !== 'typical heaviest') {
    console.log(`FAIL: scenes with figures: ${reported.join(' ') || 'none'}`);
    process.exit(1);
  }
  const desktop = desktopFile ? desktopFigures(fs.readFileSync(desktopFile, 'utf8')) : {};
  const ms = (v) => v.toFixed(2).padStart(8);
  const ratio = (page, desk) => (desk ? (page / desk).toFixed(2) + 'x' : '-').padStart(7);
  console.log('ms            desktop frame   |  page pass      |  page pass+raster | page/desktop');
  console.log('scene         median    p90   |  median    p90  |  median    p90   | median   p90');
  for (const {scene, pass, passAndRaster} of results) {
    const desk = desktop[scene] || {};
    console.log(`${scene.padEnd(10)} ${desk.median ? ms(desk.median) : '       -'} ${desk.p90 ? ms(desk.p90) : '       -'} |` +
                `${ms(pass.median)}${ms(pass.p90)} |${ms(passAndRaster.median)}${ms(passAndRaster.p90)}   |` +
                `${ratio(passAndRaster.median, desk.median)}${ratio(passAndRaster.p90, desk.p90)}`);
  }
  console.log(`browser: ${browser}`);
}
