// The whole program by keyboard alone: one tour of every view, taken once
// with the mouse and once with keys only (no pointer or mouse event reaches
// the page), on two fresh programs; both logs are the same, line for line.
// On the way the page's focused element is always the control that has the
// window system's focus.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { chooseMenu, control, launchBrowser, onSite, openPage, settle, startTunwel, withQuery } from './harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

// The page's focused element: the data-id of a dialog's control, the menu
// entry's or item's text, or the element's id.
const activeElement = (page) => page.evaluate(() => {
  const a = document.activeElement;
  if (a.dataset.id) return a.dataset.id;
  if (a.getAttribute('role') === 'menuitem') return a.firstChild.textContent;
  return a.id || a.tagName;
});

async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await settle(page);
    const platform = await page.evaluate(() =>
      !document.getElementById('menubar').contains(document.activeElement) &&
      document.querySelector('.dialog .control.focused')?.dataset.id);
    if (platform) assert.equal(await activeElement(page), platform, `after ${key}: the page's focus is the window system's`);
  }
}

// Each key pressed in turn, and where the focus is after each (read by `at`).
async function walkKeys(page, at, keys) {
  const seen = [];
  for (const key of keys) {
    await page.keyboard.press(key);
    await settle(page);
    seen.push(await at(page));
  }
  return seen;
}

// Tab (or Shift+Tab) until the control has the focus.
async function tabTo(page, id, key = 'Tab') {
  for (let i = 0; i < 40 && (await activeElement(page)) !== String(id); ++i) await press(page, key);
  assert.equal(await activeElement(page), String(id));
}

const menuEntry = (page, name) => page.locator('#menubar').getByText(name, { exact: true });
const click = async (page, locator) => { await locator.click(); await settle(page); };
const arrow = (page, id, side) => control(page, id).locator(`.sb-arrow.${side}`);
// A press on the trough right of the thumb: a page to the right.
async function pageRight(page, id) {
  const box = await control(page, id).locator('.sb-trough').boundingBox();
  await page.mouse.click(box.x + box.width - 3, box.y + box.height / 2);
  await settle(page);
}

// Each step: what the keys do, and the same with the mouse.
const tour = [
  ['Help, Contents', (p) => press(p, 'Alt+h', 'Enter'),
    async (p) => { await click(p, menuEntry(p, 'Help')); await click(p, menuEntry(p, 'Contents')); }],
  ['TryE', (p) => press(p, 'F10', 'Enter'), (p) => click(p, menuEntry(p, 'TryE'))],
  ['coarse energy', (p) => press(p, 'ArrowRight', 'ArrowRight', 'PageDown'),
    async (p) => { await click(p, arrow(p, 70, 'right')); await click(p, arrow(p, 70, 'right')); await pageRight(p, 70); }],
  ['fine energy', (p) => press(p, 'Tab', 'ArrowLeft'), (p) => click(p, arrow(p, 71, 'left'))],
  ['width', (p) => press(p, 'Tab', 'PageDown', 'ArrowUp'),
    async (p) => { await pageRight(p, 72); await click(p, arrow(p, 72, 'right')); }],
  ['wells', (p) => press(p, 'Tab', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft', ' '),
    async (p) => { for (const id of [412, 414, 416, 418, 416, 416]) await click(p, control(p, id)); }],
  ['Finish', (p) => press(p, 'Enter'), (p) => click(p, control(p, 700))],

  ['ShowEandPsi', (p) => press(p, 'F10', 'ArrowRight', 'Enter'), (p) => click(p, menuEntry(p, 'ShowEandPsi'))],
  ['state buttons', async (p) => { await press(p, 'Enter', 'Tab', ' ', 'ArrowRight', 'Enter'); await tabTo(p, 519); await press(p, ' '); },
    async (p) => { for (const id of [502, 511, 512, 519]) await click(p, control(p, id)); }],
  ['Save ee-psi, and a state', async (p) => { await tabTo(p, 710); await press(p, ' ', 'ArrowLeft', 'Enter'); },
    async (p) => { await click(p, control(p, 710)); await click(p, control(p, 532)); }],
  ['bands', async (p) => { await tabTo(p, 540); await press(p, 'ArrowRight', 'ArrowLeft'); },
    async (p) => { await click(p, control(p, 541)); await click(p, control(p, 540)); }],
  ['width', async (p) => { await tabTo(p, 70); await press(p, 'ArrowRight'); }, (p) => click(p, arrow(p, 70, 'right'))],
  ['envelopes', (p) => press(p, 'Tab', ...Array(8).fill('ArrowRight')),
    async (p) => { for (const id of [802, 803, 804, 805, 806, 807, 808, 801]) await click(p, control(p, id)); }],
  ['Clear', async (p) => { await tabTo(p, 501, 'Shift+Tab'); await press(p, 'Enter'); }, (p) => click(p, control(p, 501))],
  ['Finish', (p) => press(p, 'Shift+Tab', 'Enter'), (p) => click(p, control(p, 500))],

  ['ShownE', (p) => press(p, 'F10', 'ArrowRight', 'ArrowRight', 'Enter'), (p) => click(p, menuEntry(p, 'ShownE'))],
  ['width', (p) => press(p, 'ArrowRight', 'PageDown', 'PageDown'),
    async (p) => { await click(p, arrow(p, 70, 'right')); await pageRight(p, 70); await pageRight(p, 70); }],
  ['Finish', (p) => press(p, 'Tab', ' '), (p) => click(p, control(p, 600))],
  ['Quit', (p) => p.keyboard.press('F10').then(() => p.keyboard.press('End')).then(() => p.keyboard.press('Enter')),
    (p) => menuEntry(p, 'Quit').click()],
];

// The pointer and mouse events that reach the page from now on (a key that
// presses a button makes a click of no press count, which is no pointer's).
const countPointerEvents = (page) => page.evaluate(() => {
  window.pointerEvents = 0;
  for (const type of ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click'])
    document.addEventListener(type, (e) => { if (type !== 'click' || e.detail > 0) ++window.pointerEvents; }, true);
});
const pointerEvents = (page) => page.evaluate(() => window.pointerEvents);

async function take(byKeys) {
  const tunwel = await startTunwel({ traceLevel: 1 });
  try {
    const page = await openPage(browser, tunwel.url);
    await countPointerEvents(page);
    const views = [];
    for (const [name, keys, mouse] of tour) {
      await (byKeys ? keys : mouse)(page);
      views.push([name, await page.evaluate(() => document.querySelector('.dialog')?.getAttribute('aria-label') ?? null)]);
    }
    assert.deepEqual(await tunwel.exited, { code: 0, signal: null });
    if (byKeys) assert.equal(await pointerEvents(page), 0, 'no pointer or mouse event');
    assert.deepEqual(page.errors, []);
    return { log: await tunwel.log(), views };
  } finally {
    await tunwel.stop();
  }
}

test('every view by keyboard alone, with the trace lines of the mouse tour', { timeout: 240000 }, async () => {
  const mouse = await take(false);
  const keys = await take(true);
  assert.deepEqual(keys.views, mouse.views, 'the same dialogs open and close');
  assert.deepEqual(mouse.views.map(([, d]) => d), [null, 'Try Energy', 'Try Energy', 'Try Energy', 'Try Energy',
    'Try Energy', null, 'Show psi and energy', 'Show psi and energy', 'Show psi and energy', 'Show psi and energy',
    'Show psi and energy', 'Show psi and energy', 'Show psi and energy', null, 'Show energy bands',
    'Show energy bands', null, null]);
  const lines = (log) => log.split('\n');
  assert.ok(lines(mouse.log).length > 1000, 'the tour is traced');
  for (const text of ['twldtrye: IDD_FINISHTRYE', 'vekd12: IDD_FINISHEY', 'wndpr: clean EXIT via Button QUIT !'])
    assert.match(keys.log, new RegExp(text.replace(/[[\]()!]/g, '\\$&')));
  assert.deepEqual(lines(keys.log), lines(mouse.log));
});

test('the menu bar by keyboard, and the Tab order of the page', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    const walk = (...keys) => walkKeys(page, activeElement, keys);
    const open = () => page.evaluate(() => [...document.querySelectorAll('#menubar .popup')].filter((p) => !p.hidden).length);

    // The site's toolbar also has the run's own tools; "Copy link to this
    // view" is a stop only while a view is open, the magnifier's "−" only
    // while the picture is magnified.
    // "1:1" is disabled where the fitted picture is already 1:1 or larger.
    const resetStop = await page.locator('#zoom-reset').isEnabled() ? ['zoom-reset'] : [];
    const toolbar = ['save-picture', 'save-plain-picture', 'fit', 'readings-toggle', 'layout-tool', 'zoom-in', ...resetStop,
      ...(onSite ? ['open-run-file', 'download-log'] : []), 'save-recording', 'open-recording', 'research-events'];
    const stops = [...toolbar, 'TryE', 'surface'];
    assert.deepEqual(await walk(...stops.map(() => 'Tab')), stops,
      'toolbar, menu bar (one stop), picture; the close box is no Tab stop');
    assert.deepEqual(await walk('Alt', 'ArrowLeft', 'ArrowRight', 'End', 'Home', 'Escape'),
      ['TryE', 'Quit', 'TryE', 'Quit', 'TryE', 'surface'], 'Alt alone; Escape gives the focus back');
    assert.deepEqual(await walk('F10', 'ArrowLeft', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp'),
      ['TryE', 'Quit', 'Help', 'Contents', 'About', 'Contents', 'About'], 'through the pop-up, past its separator');
    assert.equal(await open(), 1);
    assert.deepEqual(await walk('ArrowRight', 'ArrowLeft'), ['Quit', 'Contents'], 'moving on closes it; back opens it');
    assert.deepEqual(await walk('Escape'), ['Help']);
    assert.equal(await open(), 0, 'Escape closes the pop-up first');
    assert.deepEqual(await walk('Escape', 'Alt+h', 'Escape', 'F10'), ['surface', 'Contents', 'Help', 'surface']);
    assert.equal(await open(), 0);

    await walk('F10', 'Enter');
    assert.equal(await page.locator('.dialog').getAttribute('aria-label'), 'Try Energy');
    assert.equal(await activeElement(page), '70', 'the open view has the focus');
    assert.deepEqual(await walk('F10', 'Alt', 'Alt+h'), ['70', '70', '70'], 'a disabled menu is skipped');
    await page.focus('#open-recording');
    assert.deepEqual(await walk('Tab', 'Tab', 'Tab', 'Tab'), ['copy-link', 'research-events', 'surface', '70'],
      'the menu bar is no Tab stop while disabled');
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});

// The page's focused element by what a user sees: a dialog's control by its
// id, else its pane and its text or id.
const where = (page) => page.evaluate(() => {
  const a = document.activeElement;
  if (a.dataset.id) return a.dataset.id;
  const pane = a.closest('#readings, #toolbar, #stage')?.id ?? 'body';
  return `${pane}: ${a.id || a.textContent.trim()}`;
});

test('by keys alone: Try energy, three trials, F6 to Check and its answer, back to the view where the focus was', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    await countPointerEvents(page);
    const walk = (...keys) => walkKeys(page, where, keys);
    // Try energy, three trials of the fine bar, then Check in the Readings.
    assert.deepEqual(await walk('F10', 'Enter', 'Tab', 'PageDown', 'PageDown', 'PageDown'), ['stage: TryE', '70', '71', '71', '71', '71']);
    const trials = page.locator('#readings table', { has: page.locator('caption', { hasText: 'Trial log' }) }).locator('tbody tr');
    assert.equal(await trials.count(), 4, 'the trial of the opening and three more');
    assert.deepEqual(await walk('F6', 'Tab', 'Enter'), ['readings: Clear log', 'readings: Check', 'readings: Check']);
    assert.match(await page.locator('#readings').textContent(), /Your latest trial, \d+\.\d{6} eV, is \d+\.\d{7} eV (above|below) the nearest level, e1 = /);
    // On round the panes and back, each where it was; Escape in the Readings goes to the view.
    assert.deepEqual(await walk('F6', 'F6', 'F6', 'Shift+F6', 'Shift+F6', 'Escape'),
      ['toolbar: save-picture', '71', 'readings: Check', '71', 'toolbar: save-picture', 'toolbar: save-picture']);
    assert.deepEqual(await walk('Shift+F6', 'Shift+F6', 'Escape', 'PageDown'), ['readings: Check', '71', '71', '71']);
    assert.equal(await trials.count(), 5, 'the keys reach the view again');
    assert.equal(await pointerEvents(page), 0, 'no pointer or mouse event');
    // The hidden Readings are no pane.
    await page.locator('#readings-toggle').uncheck();
    assert.deepEqual(await walk('F6', 'F6'), ['71', 'toolbar: readings-toggle']);
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});

// The touch panel's well counts: one Tab stop, the checked one; the arrows
// move to the next or previous count (round the ends) and pick it.
test('in the touch panel the well counts are one Tab stop and the arrows pick the next', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, withQuery(tunwel.url, 'layout=touch'), { viewport: { width: 1024, height: 768 } });
    await chooseMenu(page, 'TryE');
    const radios = page.locator('#touch-sheet [role="radiogroup"] [role="radio"]');
    const group = () => radios.evaluateAll((rs) => rs.map((r) => [r.dataset.id, r.tabIndex, r.getAttribute('aria-checked')]));
    const stops = (checked) => ['411', '412', '414', '416', '418'].map((id) => [id, id === checked ? 0 : -1, String(id === checked)]);
    assert.deepEqual(await group(), stops('411'));
    await page.locator('#touch-sheet [data-id="411"]').focus();
    const seen = [];
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowLeft', 'ArrowUp']) {
      await page.keyboard.press(key);
      await settle(page);
      const active = await page.evaluate(() => document.activeElement.dataset.id);
      seen.push([key, active, (await group()).find(([, , checked]) => checked === 'true')?.[0]]);
    }
    assert.deepEqual(seen, [['ArrowRight', '412', '412'], ['ArrowDown', '414', '414'], ['ArrowLeft', '412', '412'],
      ['ArrowLeft', '411', '411'], ['ArrowUp', '418', '418']]);
    assert.deepEqual(await group(), stops('418'));
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});
