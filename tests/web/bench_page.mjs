// Opens the page benchmark (bench.html) in headless Chromium and prints its
// figures. Usage: node bench_page.mjs BUILD_WEB_FOLDER
import {openPage} from './page_session.mjs';

const session = await openPage(process.argv[2], 'bench.html');
try {
  await session.page.goto(session.url);
  await session.page.waitForFunction(() => Module.benchDone === true, {timeout: 120000, polling: 200});
  console.log(session.console.filter((line) => !/^(did not open|Canvas2D)/.test(line)).join('\n'));
  console.log(`browser: ${await session.page.browser().version()}`);
} finally {
  await session.close();
}
