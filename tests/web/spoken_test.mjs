// The page by ear: a screen reader's view of it, and a start, a fleet sent and
// a save checked only by what the page's live region says, as a screen reader
// reads it out (never the game's stated state nor the canvas). The canvas,
// the strip and the help dialog are named in the page's accessibility tree;
// F6 and Enter start the game from the strip; the capital and a star in its
// reach, picked with the pointer, are read out; 90 ships take the star and
// the capture is heard; I reads the summary; S is heard, and the save it made
// holds the star, as the native simulator reads it.
// Usage: node spoken_test.mjs BUILD_WEB_FOLDER
import {HEIGHT, WIDTH, openPage, query, waitFor} from './page_session.mjs';

function fail(message) {
  throw new Error(message);
}

// Every node of the accessibility tree with ROLE, by name.
function named(tree, role, found = []) {
  if (tree.role === role) found.push(tree.name || '');
  for (const child of tree.children || []) named(child, role, found);
  return found;
}

async function screenReadersView(page) {
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const checks = [
    ['application', /galaxy map/],
    ['toolbar', /^Game controls$/],
    ['log', /^What happens in the game$/],
  ];
  for (const [role, name] of checks) {
    if (!named(tree, role).some((each) => name.test(each))) {
      fail(`no ${role} named ${name} in the accessibility tree: ${named(tree, role).join('; ') || 'none'}`);
    }
  }
  await page.click('#help');
  const help = named(await page.accessibility.snapshot(), 'dialog');
  if (!help.includes('Help')) fail(`the open help dialog is not named Help: ${help.join('; ')}`);
  await page.keyboard.press('Escape');
  await waitFor(page, 'the help to close, handing the keys to the map', () =>
      !document.getElementById('help-dialog').open && document.activeElement === Module.displayCanvas);
}

// The region's lines heard so far are marked, so a wait hears only a new one.
function listen(page) {
  return page.evaluate(() => {
    for (const line of document.getElementById('spoken').children) line.dataset.heard = '1';
  });
}

// Waits for a new line of the live region matching PATTERN; returns it.
async function hear(page, pattern) {
  try {
    await waitFor(page, `${pattern}`, (source) => Array.from(document.getElementById('spoken').children)
        .some((line) => !line.dataset.heard && new RegExp(source).test(line.textContent)), pattern.source);
  } catch (error) {
    const said = await page.$eval('#spoken', (region) => Array.from(region.children, (line) => line.textContent));
    fail(`${error.message}; the live region's last lines: ${said.join(' | ')}`);
  }
  const line = await page.evaluate((source) => Array.from(document.getElementById('spoken').children)
      .find((each) => !each.dataset.heard && new RegExp(source).test(each.textContent)).textContent, pattern.source);
  await listen(page);
  return line;
}

// Acts, then hears what PATTERN says.
async function actAndHear(page, act, pattern) {
  await listen(page);
  await act();
  return hear(page, pattern);
}

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

async function aMatchByEar(session) {
  const {page} = session;
  const fresh = await session.saveNow();
  const capital = Number(query(fresh, 'capital', 1));
  const [target, ...targetAt] = query(fresh, 'dispatch_target', WIDTH, HEIGHT).split(' ');
  const name = escaped(query(fresh, 'name', target));

  await actAndHear(page, async () => {
    await page.keyboard.press('F6');
    await page.keyboard.press('Enter');
  }, /^Game running$/);
  await page.keyboard.press('F6'); // back to the map, whose keys are the game's
  for (let k = 0; k < 40; k++) await page.keyboard.press('Equal'); // the fastest speed

  const source = await actAndHear(page, () => session.clickAt(query(fresh, 'point', capital, WIDTH, HEIGHT)),
                                  /^Sol, yours, \d+ ships, production 10, \d+ other stars? in reach$/);
  const picked = await actAndHear(page, () => session.clickAt(targetAt.join(' ')),
                                  new RegExp(`^${name}, [^,]+, \\d+ ships, production \\d+, in reach$`));
  const captured = await actAndHear(page, async () => {
    for (const key of ['Numpad9', 'Numpad0', 'Enter']) await page.keyboard.press(key);
  }, new RegExp(`^${name} captured from `));
  const summary = await actAndHear(page, () => page.keyboard.press('KeyI'),
                                   /^You hold \d+ stars? with \d+ ships, and \d+ ships in flight\. Rank \d+ of \d+/);

  await listen(page);
  const saved = await session.saveNow();
  await hear(page, /^Game saved$/);
  const owner = Number(query(saved, 'stars').split('\n')[target].split(' ')[3]);
  if (owner !== 1) fail(`the save has star ${target} held by empire ${owner}`);
  console.log(`ok: heard "${source}", "${picked}", "${captured}", "${summary}" and the save, which holds star ${target}`);
}

const session = await openPage(process.argv[2], 'index.html');
try {
  await session.page.goto(session.url);
  await session.firstFrame();
  await screenReadersView(session.page);
  console.log('ok: the canvas, the strip, the live region and the help are named for a screen reader');
  await aMatchByEar(session);
  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
} catch (error) {
  console.log(`FAIL: ${error.message}\npage console:\n${session.console.slice(-40).join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
