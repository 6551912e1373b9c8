// The page on a phone, by touch only, upright (390x844) and turned (844x390),
// three device pixels per CSS pixel: every action of the control strip is on
// screen, in the strip or its More menu, and a thumb's size; the first
// visit's hint shows whole on the map; the More menu's items and the help's
// Close are a thumb's 44 CSS px, and a touch on the map puts the menu away; the
// help opens at its top, with its touch section first and Close in view, and a
// tap beside it closes it; a whole game of commands works: a long press
// starts it, a tap picks the capital, a pinch zooms in, a tap picks a target
// where the zoomed map shows it, the dispatch panel sends the fleet, Whole
// galaxy shows it all again, and a long press gives an order through the order
// panel. Each control of the panels opened lies wholly in the viewport and is
// a finger tall. Over five galaxies, as the program states them, no two texts
// of the map overlap at the whole galaxy or the largest zoom, and there every
// star has a spot a thumb's size that picks it; a sign names the picked star.
// Prints the smallest panel control's height and each galaxy's figures.
// Usage: node phone_test.mjs BUILD_WEB_FOLDER
import {execFileSync} from 'node:child_process';
import {canvasBox, onDisplay, openPage, pickingPixel, query, touchPoint, waitFor} from './page_session.mjs';

const FINGER_PX = 28; // CSS pixels: about 7 mm, the least a finger can hit
const THUMB_PX = 44; // CSS pixels: what the phones' own guidance asks of a control
const NO_STAR = 200; // what the program's star_under answers for a point over no star
const ACTIONS = ['resume-pause', 'whole-galaxy', 'speed-down', 'speed-up', 'autopilot', 'save', 'load',
                 'new-game', 'standings', 'mute', 'volume', 'marks', 'export', 'import', 'export-replay', 'watch-replay',
                 'watch-match', 'share', 'full-screen', 'help'];

function fail(message) {
  throw new Error(message);
}

// The panels' controls as the game states them: "panel name" to [left, right, top, bottom].
function panelAreas() {
  const areas = {};
  for (const line of execFileSync(process.env.STARHOLD_PANEL_GEOMETRY, {encoding: 'utf8'}).trim().split('\n')) {
    const words = line.split(' ');
    if (words[1] === 'size') continue;
    const numbers = words.slice(-4).map(Number);
    areas[words.slice(0, -4).join(' ')] = numbers;
  }
  return areas;
}

const state = (page) => page.evaluate(() => Module.screenState());

async function waitForScreen(page, screen, more = {}) {
  try {
    await waitFor(page, `the ${screen} screen ${JSON.stringify(more)}`, (wanted, fields) => {
      const now = Module.screenState();
      return now.screen === wanted && Object.keys(fields).every((key) => now[key] === fields[key]);
    }, screen, more);
  } catch (error) {
    error.message += `; the game states ${JSON.stringify(await state(page))}`;
    throw error;
  }
  return state(page);
}

// Every control of the open panel PANEL lies in the viewport, at least
// FINGER_PX tall, where the program draws it; returns the window position of
// each control's centre, and the least height.
async function panelOnScreen(page, panel, box, viewport, areas) {
  let least = Infinity;
  const at = {};
  for (const [name, [left, right, top, bottom]] of Object.entries(areas)) {
    if (!name.startsWith(`${panel} `) || name.endsWith('button_row')) continue;
    const corners = await page.evaluate((area) =>
        [Module.panelPoint(area[0], area[2]), Module.panelPoint(area[1], area[3])], [left, right, top, bottom]);
    const rect = [box.left + corners[0][0] * box.perPixel, box.left + corners[1][0] * box.perPixel,
                  box.top + corners[0][1] * box.perPixel, box.top + corners[1][1] * box.perPixel];
    if (rect[0] < 0 || rect[1] > viewport.width || rect[2] < 0 || rect[3] > viewport.height) {
      fail(`${name} lies at ${rect.map(Math.round).join(' ')}, outside the ${viewport.width}x${viewport.height} viewport`);
    }
    if (rect[3] - rect[2] < FINGER_PX) fail(`${name} is ${(rect[3] - rect[2]).toFixed(1)} CSS px tall`);
    least = Math.min(least, rect[3] - rect[2]);
    at[name.slice(panel.length + 1)] = [(rect[0] + rect[1]) / 2, (rect[2] + rect[3]) / 2];
  }
  return {at, least};
}

// Window CSS pixels of an element's box: {left, right, top, bottom}.
const boxOf = (page, selector) => page.$eval(selector, (element) => {
  const {left, right, top, bottom} = element.getBoundingClientRect();
  return {left, right, top, bottom};
});
const middle = (box) => [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
const smallerSide = (box) => Math.min(box.right - box.left, box.bottom - box.top);

// Each action is in the strip or, after a tap on More, in its menu: on
// screen and a thumb's THUMB_PX on its smaller side. The hint shows, and the
// signs on the map (the pause sign and the hint) lie whole on the display.
async function stripReachable(page, touch, viewport) {
  const where = (id) => page.evaluate((name) => {
    const element = document.getElementById(name), rect = element.getBoundingClientRect();
    return {shown: element.offsetParent !== null, inMenu: element.parentElement.id === 'more-menu',
            left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom,
            enabled: document.fullscreenEnabled || name !== 'full-screen'};
  }, id);
  const inView = (r) => r.left >= 0 && r.right <= viewport.width && r.top >= 0 && r.bottom <= viewport.height &&
                        smallerSide(r) >= THUMB_PX;
  const folded = [];
  for (const id of ACTIONS) {
    let place = await where(id);
    if (!place.enabled) continue;
    if (place.inMenu) {
      folded.push(id);
      const more = await where('more');
      if (!more.shown || !inView(more)) fail('More is not on screen');
      await touch.tap([(more.left + more.right) / 2, (more.top + more.bottom) / 2]);
      await waitFor(page, 'the More menu', () => !document.getElementById('more-menu').hidden);
      place = await where(id);
      await touch.tap([(more.left + more.right) / 2, (more.top + more.bottom) / 2]);
      await waitFor(page, 'the More menu to close', () => document.getElementById('more-menu').hidden);
    }
    if (!place.shown || !inView(place)) fail(`${id} is not on screen: ${JSON.stringify(place)}`);
  }
  const hint = await page.evaluate(() => {
    const state = Module.screenState();
    return {shown: state.hint, boxes: state.signs.map((sign) => sign.box), display: starhold.display};
  });
  const whole = (box) => box[0] >= 0 && box[1] >= 0 && box[2] <= hint.display.width && box[3] <= hint.display.height;
  if (!hint.shown || hint.boxes.length !== 2 || !hint.boxes.every(whole)) fail(`the hint: ${JSON.stringify(hint)}`);
  return folded;
}

// The More menu's items are a thumb's size, and a touch on the map (on empty
// space, where the paused game only passes through its menu) closes it.
async function moreMenu(page, touch, box) {
  await touch.tap(middle(await boxOf(page, '#more')));
  await waitFor(page, 'the More menu', () => !document.getElementById('more-menu').hidden);
  const items = await page.$$eval('#more-menu button', (buttons) => buttons.filter((b) => b.offsetParent !== null)
      .map((b) => ({id: b.id, ...JSON.parse(JSON.stringify(b.getBoundingClientRect()))})));
  for (const item of items) {
    if (smallerSide(item) < THUMB_PX) fail(`the More menu's ${item.id} is ${smallerSide(item).toFixed(1)} CSS px`);
  }
  // Empty space beside the menu, which lies over the map's corner.
  const menu = await boxOf(page, '#more-menu');
  const empty = await page.evaluate((box, menu, NO_STAR) => {
    for (let y = 8; y < box.height; y += 16) {
      for (let x = 8; x < box.width; x += 16) {
        const left = box.left + x * box.perPixel, top = box.top + y * box.perPixel;
        const underMenu = left >= menu.left && left <= menu.right && top >= menu.top && top <= menu.bottom;
        if (!underMenu && Module._starhold_web_star_under(x, y) === NO_STAR) return [x, y];
      }
    }
    return null;
  }, box, menu, NO_STAR);
  if (!empty) fail('no empty space beside the More menu');
  await touch.tap(onDisplay(box, empty));
  await waitFor(page, 'the More menu to close at a touch on the map', () => document.getElementById('more-menu').hidden);
}

// The help opens at its top with its touch section first and its Close in
// view and a thumb's size; a tap beside the dialog closes it.
async function helpOnPhone(page, touch, viewport) {
  await touch.tap(middle(await boxOf(page, '#help')));
  await waitFor(page, 'the help', () => document.getElementById('help-dialog').open);
  const firstHeading = await page.$eval('#help-text h3', (heading) => heading.textContent);
  if (firstHeading !== 'Touch') fail(`the help opens at ${firstHeading}, not at the touch section`);
  const dialog = await boxOf(page, '#help-dialog'), close = await boxOf(page, '#help-close');
  if (await page.$eval('#help-dialog', (help) => help.scrollTop) !== 0) fail('the help does not open at its top');
  if (close.top < dialog.top || close.bottom > Math.min(dialog.bottom, viewport.height) || smallerSide(close) < THUMB_PX) {
    fail(`the help's Close lies at ${JSON.stringify(close)} in ${JSON.stringify(dialog)}`);
  }
  await touch.tap([viewport.width / 2, dialog.top / 2]);
  await waitFor(page, 'the help to close at a tap beside it', () => !document.getElementById('help-dialog').open);
}

const GALAXIES = 5;

// Pairs of the map's texts, as the program states them, whose boxes overlap.
function overlappingTexts(texts) {
  const pairs = [];
  for (let a = 0; a < texts.length; a++) {
    for (let b = a + 1; b < texts.length; b++) {
      const [p, q] = [texts[a].box, texts[b].box];
      if (p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3]) pairs.push([texts[a], texts[b]]);
    }
  }
  return pairs;
}

// The map's texts once the view is zoomed by FACTOR (kept within the zoom's
// range) and two frames are drawn with it.
async function textsZoomed(page, factor) {
  const frames = await page.evaluate((factor) => {
    Module.panAndZoom(0, 0, 0, 0, factor);
    return Module.framesDrawn;
  }, factor);
  await waitFor(page, 'two frames', (until) => Module.framesDrawn >= until, frames + 2);
  return page.evaluate(() => ({view: Module.screenState(), texts: Module.mapTexts()}));
}

// Over GALAXIES galaxies: at the whole galaxy and at the largest zoom no two
// texts the map draws overlap; at the largest zoom every star has a spot at
// least THUMB_PX CSS px wide and tall where every point picks it, as the
// program answers (its spot, with the star centred as far as the pan goes,
// checked point by point). Returns the figures: stars no point picks at the
// whole galaxy, the smallest spot's side, counts and names shown. FRESH: the
// save of the galaxy shown.
async function mapOnPhone(page, box, saveNow, fresh) {
  const figures = [];
  for (let galaxy = 1; galaxy <= GALAXIES; galaxy++) {
    if (galaxy > 1) {
      const before = query(fresh, 'stars');
      await page.keyboard.press('KeyN');
      do fresh = await saveNow(); while (query(fresh, 'stars') === before);
    }
    const stars = query(fresh, 'stars').split('\n').map((line) => line.split(' ').map(Number));
    const whole = await textsZoomed(page, 1 / 16);
    const closest = await textsZoomed(page, 16);
    for (const [name, {texts}] of [['whole galaxy', whole], ['largest zoom', closest]]) {
      const pairs = overlappingTexts(texts);
      if (pairs.length) fail(`galaxy ${galaxy} at the ${name}: ${pairs.length} pairs of texts overlap, first ${JSON.stringify(pairs[0])}`);
    }
    const picking = await page.evaluate((stars, width, height, perPixel, thumb, NO_STAR) => {
      const unpicked = [], small = [];
      let least = Infinity;
      for (const [s, x, y] of stars) {
        const view = Module.screenState(), pixels = view.mapScale * view.zoom;
        Module.panAndZoom(width / 2 - (x * pixels + view.viewLeft), height / 2 - (y * pixels + view.viewTop), 0, 0, 1);
        const [left, top, right, bottom] = Module.pickSpot(s);
        const spot = [Math.max(left, 0), Math.max(top, 0), Math.min(right, width), Math.min(bottom, height)];
        const side = Math.min(spot[2] - spot[0], spot[3] - spot[1]) * perPixel;
        least = Math.min(least, side);
        if (side < thumb) small.push([s, side]);
        for (let py = spot[1]; py <= spot[3]; py += 2) {
          for (let px = spot[0]; px <= spot[2]; px += 2) {
            const picked = Module._starhold_web_star_under(Math.min(px, spot[2]), Math.min(py, spot[3]));
            if (picked !== s) {
              unpicked.push([s, px, py, picked]);
              px = py = Infinity;
            }
          }
        }
      }
      return {unpicked, small, least};
    }, stars, box.width, box.height, box.perPixel, THUMB_PX, NO_STAR);
    if (picking.small.length) fail(`galaxy ${galaxy}: stars whose spot is under ${THUMB_PX} CSS px: ${JSON.stringify(picking.small)}`);
    if (picking.unpicked.length) fail(`galaxy ${galaxy}: spots with points that pick another star: ${JSON.stringify(picking.unpicked)}`);
    await textsZoomed(page, 1 / 16);
    // Stars no display pixel picks at the whole galaxy, where picking is as it always was.
    const unreachable = await page.evaluate((width, height, count) => {
      const picked = new Set();
      for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) picked.add(Module._starhold_web_star_under(x, y));
      let none = 0;
      for (let s = 0; s < count; s++) none += !picked.has(s);
      return none;
    }, box.width, box.height, stars.length);
    const shown = (texts, kind) => texts.filter((text) => text.kind === kind).length;
    figures.push(`galaxy ${galaxy}: ${unreachable} stars unpicked at zoom 1, smallest spot at zoom ${closest.view.zoom} ` +
                 `${picking.least.toFixed(1)} CSS px, counts ${shown(whole.texts, 'count')} at zoom 1 and ` +
                 `${shown(closest.texts, 'count')} closest, names ${shown(closest.texts, 'name')} closest`);
  }
  return figures;
}

async function phone(session, viewport) {
  const {page, saveNow, touch} = await session.openTouch({...viewport, deviceScaleFactor: 3});
  const folded = await stripReachable(page, touch, viewport);
  const areas = panelAreas();
  await helpOnPhone(page, touch, viewport);

  let fresh = await saveNow();
  const box = await canvasBox(page);
  const figures = await mapOnPhone(page, box, saveNow, fresh);
  fresh = await saveNow();
  if (folded.length) await moreMenu(page, touch, box);
  const W = box.width, H = box.height;
  // On a display this small the stars of a galaxy may lie closer than their
  // pick squares, and a star whose square earlier stars' squares cover can
  // never be picked (at any zoom: the squares are in galaxy pixels). A galaxy
  // where the capital or a target is such a star gives way to a new game (N,
  // which saves it first, so the stars saved change once the new one is).
  let capital, stars, target, orderTarget;
  for (let games = 1; ; games++) {
    capital = Number(query(fresh, 'capital', 1));
    stars = query(fresh, 'stars').split('\n').map((line) => line.split(' ').map(Number));
    [target] = query(fresh, 'dispatch_target', W, H).split(' ').map(Number);
    [orderTarget] = query(fresh, 'order_target', W, H).split(' ').map(Number);
    let playable = true;
    for (const star of [capital, target, orderTarget])
      playable &&= Boolean((await pickingPixel(page, box, star, [stars[star][1], stars[star][2]])).at);
    if (playable) break;
    if (games === 10) fail('ten new games in a row have a star the test needs that no touch picks');
    const before = query(fresh, 'stars');
    await page.keyboard.press('KeyN');
    do fresh = await saveNow(); while (query(fresh, 'stars') === before);
  }
  const centre = (star) => [stars[star][1], stars[star][2]];
  const emptyAt = await page.evaluate(() => Module._starhold_web_empty_point());
  if (emptyAt < 0) fail('no empty space');
  const empty = onDisplay(box, [emptyAt % 65536, Math.floor(emptyAt / 65536)]);

  await touch.longPress(empty);
  await waitFor(page, 'the game to run', () => !Module.screenState().paused);

  // The capital, then a pinch: one finger still on the target, the other
  // moving from 30 to 60 CSS px beside it, towards the middle, zooms the map
  // in twice with the target kept under the still finger.
  await touch.tap(await touchPoint(page, box, capital, centre(capital)));
  await waitForScreen(page, 'pick_target', {source: capital});
  // The picked star in words, its name and its owner, on a sign of the map.
  const [capitalName] = query(fresh, 'name', capital).split('\n');
  const signs = (await state(page)).signs.map((sign) => sign.text);
  if (!signs.includes(`Picked: ${capitalName}, Blue (you)`)) fail(`no sign names the picked capital: ${JSON.stringify(signs)}`);
  const still = await touchPoint(page, box, target, centre(target));
  const away = still[0] < box.left + W * box.perPixel / 2 ? 1 : -1;
  const beside = (px) => [still[0] + away * px, still[1]];
  await touch.pinch(still, beside(30), still, beside(60), 6);
  // The last moves may still be on their way: the pinch ends at twice the zoom.
  await waitFor(page, 'the map to zoom in twice', () => Math.abs(Module.screenState().zoom - 2) < 0.01);
  let view = await waitForScreen(page, 'pick_target', {source: capital});
  const zoom = view.zoom;

  // A target where the zoomed map shows it; five ships by the panel's digit row, and Send.
  await touch.tap(await touchPoint(page, box, target, centre(target)));
  view = await waitForScreen(page, 'dispatch', {target});
  const dispatch = await panelOnScreen(page, 'dispatch', box, viewport, areas);
  const dispatchScale = view.panelScale;
  await touch.tap(dispatch.at['digit 5']);
  await touch.tap(dispatch.at.send);
  await waitFor(page, 'the panel to close', () => Module.screenState().screen !== 'dispatch');
  const sent = query(await saveNow(), 'fleets').split('\n').map((line) => line.split(' ').slice(1).join(' '));
  if (!sent.includes(`1 ${target} 5`)) fail(`no fleet of 5 to star ${target}: ${sent.join('; ')}`);

  // Whole galaxy, from the strip or its menu.
  if (folded.includes('whole-galaxy')) await page.tap('#more');
  await page.tap('#whole-galaxy');
  await waitFor(page, 'the whole galaxy', () => {
    const now = Module.screenState();
    return now.zoom === 1 && now.viewLeft === 0 && now.viewTop === 0;
  });
  // An order by long press on its target: If Over 40 and Send 8 by the digit row, then Order.
  await touch.tap(await touchPoint(page, box, capital, centre(capital)));
  await waitForScreen(page, 'pick_target', {source: capital});
  await touch.longPress(await touchPoint(page, box, orderTarget, centre(orderTarget)));
  view = await waitForScreen(page, 'order', {target: orderTarget});
  const order = await panelOnScreen(page, 'order', box, viewport, areas);
  for (const control of ['if_over', 'digit 4', 'digit 0', 'send', 'digit 8', 'commit']) await touch.tap(order.at[control]);
  await waitFor(page, 'the order panel to close', () => Module.screenState().screen !== 'order');
  const stored = query(await saveNow(), 'order', capital).split(' ');
  if (`${stored[0]} ${stored[2]} ${stored[3]}` !== `${orderTarget} 40 8`) fail(`the capital's order: ${stored.join(' ')}`);

  await page.close();
  const least = Math.min(dispatch.least, order.least);
  console.log(`ok: ${viewport.width}x${viewport.height}: strip folds ${folded.join(', ') || 'nothing'};` +
              ` zoom ${zoom.toFixed(2)}; dispatch panel at ${dispatchScale.toFixed(3)}, order panel at ${view.panelScale.toFixed(3)};` +
              ` smallest control ${least.toFixed(1)} CSS px tall\n  ${figures.join('\n  ')}`);
}

const session = await openPage(process.argv[2], 'index.html');
try {
  for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}]) await phone(session, viewport);
  if (session.errors.length) fail(`page errors: ${session.errors.join('; ')}`);
} catch (error) {
  console.log(`FAIL: ${error.message}\npage console:\n${session.console.slice(-40).join('\n')}`);
  process.exitCode = 1;
} finally {
  await session.close();
}
