// Fingers on a phone-sized screen in the desktop layout (the program's own
// dialog, chosen by layout=desktop), where the window is shown small and a
// bar's thumb is narrower than the distance a finger may move in a tap: a
// drag of the thumb moves the bar by the positions dragged and nothing
// more (the tap that a short drag also makes is no press of the trough),
// and Try energy logs one trial for it (a new barrier width starts the log
// afresh with that trial). The toolbar wraps onto a second row where one
// does not hold its tools, and collapses into a "Tools" button where two
// would not (one, with a finger); the stage, the Readings and Fit follow its
// height.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, control, finishOpenView, sharedTunwel, startPage, touchDrag, withQuery } from './harness.mjs';

const shared = sharedTunwel();

const trials = (page) => page.locator('#readings table', { has: page.locator('caption', { hasText: 'Trial log' }) })
  .locator('tbody tr').count();
const position = async (page, id) => Number(await control(page, id).getAttribute('data-pos'));

// How many trials the log holds after a drag that moved the bar, from the
// number before.
const adds = (n) => n + 1;
const restarts = () => 1;
const bars = [
  { view: 'TryE', id: 70, log: adds }, { view: 'TryE', id: 71, log: adds }, { view: 'TryE', id: 72, log: restarts },
  { view: 'ShowEandPsi', id: 70, log: null }, { view: 'ShownE', id: 70, log: null },
];

test('a finger drag of 4 and of 30 px moves each bar by the positions dragged, one trial each', { timeout: 120000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await startPage(page, withQuery(shared.tunwel.url, 'layout=desktop'));
  const cdp = await context.newCDPSession(page);
  const seen = [];
  for (const { view, id, log } of bars) {
    await chooseMenu(page, view);
    for (const dx of [4, 30, -4, -30]) {
      const [pos, n] = [await position(page, id), log ? await trials(page) : 0];
      const expected = await touchDrag(page, cdp, control(page, id), dx, Math.ceil(Math.abs(dx) / 2));
      seen.push({ view, id, dx, from: pos, pos: await position(page, id), expected,
        trials: log ? await trials(page) : 0, wanted: log && expected !== pos ? log(n) : n });
    }
    await finishOpenView(page);
  }
  await context.close();
  assert.deepEqual(seen.map(({ view, id, dx, pos, trials }) => ({ view, id, dx, pos, trials })),
    seen.map(({ view, id, dx, expected, wanted }) => ({ view, id, dx, pos: expected, trials: wanted })));
  assert.ok(seen.filter((s) => s.dx === 4).every((s) => s.expected !== s.from), 'a 4 px drag moves each bar');
  assert.deepEqual(errors, []);
});

// Every part of the toolbar that shows lies within the screen's width.
const offScreen = (page) => page.evaluate(() => [...document.querySelectorAll('#toolbar *')]
  .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
  .filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > window.innerWidth + 0.5; })
  .map((e) => e.id || e.textContent.trim()));

test('at 390 px the toolbar collapses into Tools, nothing of it off screen; wide, every tool shows', { timeout: 60000 }, async () => {
  const context = await shared.browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await startPage(page, shared.tunwel.url);
  const menu = page.locator('#toolbar-menu');
  const narrow = { menu: await menu.isVisible(), save: await page.locator('#save-picture').isVisible(), off: await offScreen(page) };
  await menu.click();
  const tools = await page.locator('#tools .tool:visible').evaluateAll((ts) => ts.map((t) => {
    const r = t.getBoundingClientRect();
    return { name: t.textContent.trim(), inside: r.left >= 0 && r.right <= window.innerWidth, tall: r.height >= 44 };
  }));
  const open = { expanded: await menu.getAttribute('aria-expanded'), off: await offScreen(page) };
  await page.keyboard.press('Escape');
  const closed = { expanded: await menu.getAttribute('aria-expanded'), focused: await page.evaluate(() => document.activeElement.id) };
  await context.close();
  const desk = await shared.browser.newPage({ viewport: { width: 1100, height: 900 } });
  await startPage(desk, shared.tunwel.url);
  const wide = { menu: await desk.locator('#toolbar-menu').isVisible(), save: await desk.locator('#save-picture').isVisible(),
    off: await offScreen(desk) };
  await desk.close();
  assert.deepEqual(narrow, { menu: true, save: false, off: [] });
  assert.ok(tools.length >= 4, tools.map((t) => t.name).join());
  assert.deepEqual(tools.filter((t) => !t.inside || !t.tall), [], 'each tool on screen, 44 px tall');
  assert.deepEqual(open, { expanded: 'true', off: [] });
  assert.deepEqual(closed, { expanded: 'false', focused: 'toolbar-menu' });
  assert.deepEqual(wide, { menu: false, save: true, off: [] });
});

// The toolbar as laid out: collapsed or not, its rows of shown items, its
// height against the variable that places what lies below it, and where the
// stage, the Readings and the fitted window stand.
const toolbarLayout = (page) => page.evaluate(() => {
  const bar = document.getElementById('toolbar');
  const items = [...bar.querySelectorAll(':scope > *, #tools > *')].filter((e) => e.id !== 'tools' && e.getClientRects().length > 0)
    .map((e) => e.getBoundingClientRect());
  const tops = new Set(items.map((r) => Math.round(r.top + r.height / 2)));
  const readings = document.getElementById('readings');
  const box = document.getElementById('main-window').getBoundingClientRect();
  const stage = document.getElementById('stage').getBoundingClientRect();
  return {
    touch: document.body.dataset.layout === 'touch',
    collapsed: bar.classList.contains('collapsed'),
    rows: tops.size,
    height: bar.offsetHeight,
    variable: getComputedStyle(document.documentElement).getPropertyValue('--toolbar-height'),
    stageTop: stage.top,
    readingsTop: getComputedStyle(readings).position === 'fixed' ? readings.getBoundingClientRect().top : null,
    fits: box.bottom <= stage.bottom + 0.5 && box.right <= stage.right + 0.5 && box.top >= stage.top - 0.5,
    fills: Math.abs(box.height - stage.height) < 1 || Math.abs(box.width - stage.width) < 1,
  };
});

test('with a mouse the toolbar wraps onto a second row before it collapses; the stage, the Readings and Fit follow its height', { timeout: 60000 }, async () => {
  const page = await shared.browser.newPage({ viewport: { width: 1920, height: 1080 } });
  await startPage(page, shared.tunwel.url);
  const seen = [];
  for (const width of [1920, 1366, 1100, 900, 700, 560, 390]) {
    await page.setViewportSize({ width, height: 800 });
    await page.waitForFunction((w) => window.innerWidth === w, width);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    seen.push({ width, ...(await toolbarLayout(page)), off: await offScreen(page) });
  }
  await page.close();
  for (const s of seen) {
    const at = `${s.width} px`;
    assert.deepEqual(s.off, [], `${at}: nothing off screen`);
    assert.equal(s.variable, `${s.height}px`, `${at}: the height kept`);
    // The touch layout (a phone's width) puts the window's bar between the
    // toolbar and the stage, and the Readings in a tab.
    if (s.touch) assert.ok(s.stageTop >= s.height, `${at}: the stage below the toolbar`);
    else assert.equal(s.stageTop, s.height, `${at}: the stage below the toolbar`);
    if (s.readingsTop !== null && !s.touch) assert.equal(s.readingsTop, s.height, `${at}: the Readings below the toolbar`);
    assert.ok(s.fits && s.fills, `${at}: Fit fills the stage`);
    assert.ok(s.collapsed || s.rows <= 2, `${at}: ${s.rows} rows`);
  }
  const byWidth = Object.fromEntries(seen.map((s) => [s.width, s.collapsed ? 'collapsed' : `${s.rows} rows`]));
  assert.equal(byWidth[1920], '1 rows', 'a wide screen holds it in one');
  assert.notEqual(byWidth[1100], 'collapsed', 'a desktop window wraps it');
  assert.equal(byWidth[390], 'collapsed', 'a phone\'s width would not hold it in two');
  assert.ok(seen.some((s) => !s.collapsed && s.rows === 2), `two rows somewhere: ${JSON.stringify(byWidth)}`);
});

test('at 1024x768 a finger gets the Tools button where a mouse gets a second row', { timeout: 60000 }, async () => {
  const layoutWith = async (device) => {
    const context = await shared.browser.newContext({ viewport: { width: 1024, height: 768 }, ...device });
    const page = await context.newPage();
    await startPage(page, shared.tunwel.url);
    const layout = { coarse: await page.evaluate(() => matchMedia('(pointer: coarse)').matches), ...(await toolbarLayout(page)) };
    await context.close();
    return layout;
  };
  const mouse = await layoutWith({});
  const finger = await layoutWith({ hasTouch: true, isMobile: true });
  assert.deepEqual([mouse.coarse, finger.coarse], [false, true]);
  assert.equal(mouse.collapsed, false);
  assert.equal(finger.collapsed, mouse.rows > 1, `a finger's toolbar collapses where a mouse's takes ${mouse.rows} rows`);
});
