// Fingers on a phone-sized screen, where the window is shown small and a
// bar's thumb is narrower than the distance a finger may move in a tap: a
// drag of the thumb moves the bar by the positions dragged and nothing
// more (the tap that a short drag also makes is no press of the trough),
// and Try energy logs one trial for it (a new barrier width starts the log
// afresh with that trial).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, control, finishOpenView, settle, sharedTunwel } from './harness.mjs';

const shared = sharedTunwel();

// A finger pressed on the middle of bar `id`'s thumb, moved by dx in
// `steps` moves and lifted; the position under the dragged thumb's left
// edge, by the geometry shown (clamped to the bar's range).
async function touchDrag(page, cdp, id, dx, steps) {
  const bar = control(page, id);
  const thumb = await bar.locator('.sb-thumb').boundingBox();
  const trough = await bar.locator('.sb-trough').boundingBox();
  const [min, max] = [Number(await bar.getAttribute('aria-valuemin')), Number(await bar.getAttribute('aria-valuemax'))];
  const travel = trough.width - thumb.width;
  const left = Math.min(travel, Math.max(0, thumb.x - trough.x + dx));
  const expected = min + Math.round((left * (max - min)) / travel);
  const [x, y] = [thumb.x + thumb.width / 2, thumb.y + thumb.height / 2];
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x, y }]);
  for (let i = 1; i <= steps; ++i) await touch('touchMove', [{ x: x + (dx * i) / steps, y }]);
  await touch('touchEnd', []);
  // The tap a short drag makes comes after the finger is lifted.
  await page.waitForTimeout(300);
  await settle(page);
  return expected;
}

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
  await page.goto(shared.tunwel.url);
  await page.waitForFunction(() => window.tunwel?.state && window.tunwel.stats.frames > 0);
  const cdp = await context.newCDPSession(page);
  const seen = [];
  for (const { view, id, log } of bars) {
    await chooseMenu(page, view);
    for (const dx of [4, 30, -4, -30]) {
      const [pos, n] = [await position(page, id), log ? await trials(page) : 0];
      const expected = await touchDrag(page, cdp, id, dx, Math.ceil(Math.abs(dx) / 2));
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
