// In the touch layout's panel, on a phone both ways round, a finger's drag
// of 4 and of 30 px moves each bar of each view by the positions dragged,
// and Try energy's log takes one trial a drag.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, settle, startTunwel, touchDrag } from './harness.mjs';
import { endTest, open, sheetBar, sizes, trials, views } from './layouts.mjs';

test('in the touch panel a finger drag of 4 and of 30 px moves each bar by the positions dragged, one trial each', { timeout: 180000 }, async () => {
  const tunwel = await startTunwel();
  const seen = [];
  let errors;
  try {
    for (const size of sizes.filter((s) => s.name.startsWith('phone'))) {
      const { page, cdp, context } = await open(tunwel, size);
      for (const view of views) {
        await chooseMenu(page, view.menu);
        for (const id of view.bars) {
          for (const dx of [4, 30, -4, -30]) {
            const bar = sheetBar(page, id);
            await bar.scrollIntoViewIfNeeded();
            const from = Number(await bar.getAttribute('aria-valuenow'));
            const before = view.menu === 'TryE' ? await trials(page) : 0;
            const expected = await touchDrag(page, cdp, bar, dx, Math.ceil(Math.abs(dx) / 2));
            const pos = Number(await bar.getAttribute('aria-valuenow'));
            // A new barrier width starts the log afresh with that trial.
            const wanted = view.menu !== 'TryE' || expected === from ? before : id === 72 ? 1 : before + 1;
            seen.push({ size: size.name, view: view.menu, id, dx, moved: from !== expected || dx < 0,
              got: { pos, trials: view.menu === 'TryE' ? await trials(page) : 0 }, wanted: { pos: expected, trials: wanted } });
          }
        }
        await page.locator(`#touch-sheet [data-id="${view.finish}"]`).click();
        await settle(page);
      }
      errors = page.errors;
      await context.close();
    }
  } finally {
    await endTest(tunwel);
  }
  for (const s of seen) assert.deepEqual(s.got, s.wanted, `${s.size} ${s.view} bar ${s.id} by ${s.dx} px`);
  assert.deepEqual(seen.filter((s) => !s.moved).map((s) => `${s.size} ${s.view} ${s.id}`), [], 'a 4 px drag moves each bar');
  assert.deepEqual(errors, []);
});
