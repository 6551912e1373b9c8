// The page by ear: a screen reader's view of it, and a start, a fleet sent and
// a save checked only by what the page's live region says, as a screen reader
// reads it out (never the game's stated state nor the canvas). The canvas,
// the strip and the help dialog are named in the page's accessibility tree;
// F6 and Enter start the game from the strip; the capital and a star in its
// reach, picked with the pointer, are read out; 90 ships take the star and
// the capture is heard; I reads the summary; S is heard, and the save it made
// holds the star, as the native simulator reads it. Then a match by keys
// alone, heard the same way (aMatchByKeysAlone).
// Usage: node spoken_test.mjs BUILD_WEB_FOLDER
import {HEIGHT, WIDTH, query, runPageTest, waitFor} from './page_session.mjs';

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

// The same without a pointer, in a browser of its own: keyboard play on, the
// capital and a neutral star in its reach found by name, every ship sent
// while paused, the capture heard; a standing order from the star taken to
// the capital, whose fleet the summary hears in flight; the save checked.
async function aMatchByKeysAlone(session) {
  const opened = await session.openPrivate({width: WIDTH, height: HEIGHT + session.stripHeight});
  const {page} = opened;
  await page.goto(session.url);
  await opened.firstFrame();
  const fresh = await opened.saveNow();
  const [target, targetName] = query(fresh, 'neutral_in_reach').split(' ');
  const name = escaped(targetName);
  const type = async (...keys) => {
    for (const key of keys) await page.keyboard.press(key);
  };
  // The search takes the letters once it says it is open (H would open the help).
  const find = async (text) => {
    await actAndHear(page, () => type('KeyF'), /^Find (your star|a target):$/);
    await type(...Array.from(text.toUpperCase(), (letter) => `Key${letter}`), 'Enter');
  };

  await actAndHear(page, () => type('KeyK'), /^Keyboard play on$/);
  await actAndHear(page, () => find('Sol'), /^Sol, yours, \d+ ships, production 10, \d+ other stars? in reach$/);
  await actAndHear(page, () => find(targetName), new RegExp(`^${name}, Neutral, \\d+ ships, production \\d+, in reach$`));
  // The dispatch panel as a click on the target would open it; its focus from
  // Send round to the source's ship count, which sends them all.
  await type('Enter', 'ArrowRight', 'ArrowRight', 'Enter');
  for (let k = 0; k < 40; k++) await page.keyboard.press('Equal'); // the fastest speed
  await actAndHear(page, () => type('Space'), /^Game running$/);
  const captured = await hear(page, new RegExp(`^${name} captured from `));

  await actAndHear(page, () => find(targetName), new RegExp(`^${name}, yours, `));
  await actAndHear(page, () => find('Sol'), /^Sol, yours, .*, in reach$/);
  // If Over 1, Send 1, Bump 9999: one fleet at once, then no more.
  await type('KeyR', 'Numpad1', 'Tab', 'Numpad1', 'Tab', 'Numpad9', 'Numpad9', 'Numpad9', 'Numpad9', 'Enter');
  // The summary, asked again until it hears the order's fleet in flight.
  let summary = '';
  for (let k = 0; k < 600 && !/ and [1-9]\d* ships? in flight/.test(summary); k++)
    summary = await actAndHear(page, () => type('KeyI'), /^You hold /);
  if (!/ and [1-9]\d* ships? in flight/.test(summary)) fail(`no fleet left under the order: "${summary}"`);

  await listen(page);
  const saved = await opened.saveNow();
  await hear(page, /^Game saved$/);
  const owner = Number(query(saved, 'stars').split('\n')[target].split(' ')[3]);
  if (owner !== 1) fail(`the save has star ${target} held by empire ${owner}`);
  const order = query(saved, 'order', target);
  if (!order.startsWith(`${query(saved, 'capital', 1)} 1 `)) fail(`the save's order from ${target}: ${order}`);
  console.log(`ok: by keys alone heard "${captured}" and "${summary}"; the save holds the star and its order`);
}

await runPageTest(process.argv[2], async (session) => {
  await session.page.goto(session.url);
  await session.firstFrame();
  await screenReadersView(session.page);
  console.log('ok: the canvas, the strip, the live region and the help are named for a screen reader');
  await aMatchByEar(session);
  await aMatchByKeysAlone(session);
});
