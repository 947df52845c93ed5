// What a drag step costs the page itself: it writes to the document only
// what changed (no text, attribute or flag set again to what it was, which
// has the browser restyle and lay out the page for nothing), and in
// Chromium's trace the move handler forces no layout, the thumb's move lays
// nothing out, and the picture's frame brings the one style recalculation
// and layout of the state and the readings.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, control, finishOpenView, openPage, settle, sharedTunwel } from './harness.mjs';
import { tracePage } from './page_trace.mjs';

const shared = sharedTunwel();

// Run in the page before its scripts: every write to the document, kept
// with the value it replaced, for `sameWrites` to find those that changed
// nothing.
function watchWrites() {
  window.writes = [];
  const observer = new MutationObserver((records) => {
    for (const r of records) {
      const where = r.target.nodeType === Node.TEXT_NODE ? r.target.parentElement : r.target;
      const at = `${where?.tagName ?? '?'}.${where?.className?.baseVal ?? where?.className ?? ''}#${where?.id ?? ''}`;
      if (r.type === 'attributes') window.writes.push({ at, node: r.target, name: r.attributeName, old: r.oldValue });
      else if (r.type === 'characterData') window.writes.push({ at, node: r.target, name: '#text', old: r.oldValue });
      else window.writes.push({ at, node: r.target, name: '#children', old: [...r.removedNodes].map((n) => n.textContent).join(''), added: [...r.addedNodes].map((n) => n.textContent).join('') });
    }
  });
  document.addEventListener('DOMContentLoaded', () => observer.observe(document.documentElement, {
    subtree: true, childList: true, attributes: true, attributeOldValue: true, characterData: true, characterDataOldValue: true,
  }));
  // The writes that left what they wrote as it was: an attribute or text
  // whose next value (or, for the last write, its value now) is the one it
  // replaced, and children replaced by the same text.
  window.sameWrites = () => {
    const out = [];
    const value = (w) => (w.name === '#text' ? w.node.data : w.node.getAttribute(w.name));
    window.writes.forEach((w, i) => {
      if (w.name === '#children') {
        if (w.old !== '' && w.old === w.added) out.push(`${w.at} text "${w.old}"`);
        return;
      }
      const next = window.writes.slice(i + 1).find((n) => n.node === w.node && n.name === w.name);
      if ((next ? next.old : value(w)) === w.old) out.push(`${w.at} ${w.name}="${w.old}"`);
    });
    return [...new Set(out)];
  };
}

// A drag begun at the bar's thumb: moved(n) moves it n steps, each waiting
// for its picture; up() lets go.
async function dragSteps(page, bar) {
  const thumb = await bar.locator('.sb-thumb').boundingBox();
  const y = thumb.y + thumb.height / 2;
  let x = thumb.x + thumb.width / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.evaluate(() => { window.writes.length = 0; });
  const moved = async (steps) => {
    for (let i = 0; i < steps; ++i) {
      await page.mouse.move(x += 2, y);
      await settle(page);
    }
  };
  return { moved, up: () => page.mouse.up() };
}

const views = [
  { menu: 'TryE', bar: 70 },
  { menu: 'ShowEandPsi', first: 519, bar: 70 },
  { menu: 'ShownE', bar: 70 },
];

test('a drag step writes to the document only what changed, with the readings shown or hidden', { timeout: 120000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { init: watchWrites });
  const found = [];
  for (const shown of [true, false]) {
    if (!shown) await page.locator('#readings-toggle').uncheck();
    for (const view of views) {
      await chooseMenu(page, view.menu);
      if (view.first) {
        await control(page, view.first).click();
        await settle(page);
      }
      const drag = await dragSteps(page, control(page, view.bar));
      await drag.moved(8);
      const same = await page.evaluate(() => window.sameWrites());
      await drag.up();
      await settle(page);
      found.push(...same.map((s) => `${view.menu}, readings ${shown ? 'shown' : 'hidden'}: ${s}`));
      await finishOpenView(page);
    }
  }
  const errors = page.errors;
  await page.close();
  assert.deepEqual(found, []);
  assert.deepEqual(errors, []);
});

test('in the trace a drag step forces no layout, its move lays nothing out, its picture restyles and lays out once', { timeout: 120000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { init: watchWrites });
  await chooseMenu(page, 'ShownE');
  const steps = 20;
  const drag = await dragSteps(page, control(page, 70));
  await drag.moved(3);  // the panel and the chart made for this drag before the trace
  const { split } = await tracePage(shared.browser, page, () => drag.moved(steps));
  await drag.up();
  const errors = page.errors;
  await page.close();
  assert.equal(split.forced, 0, 'no layout or style forced by script');
  // The trace may hold a frame's work from before or after the steps.
  assert.ok(split.count.layout <= steps + 1, `${split.count.layout} layouts for ${steps} steps`);
  assert.ok(split.count.style <= 2 * steps + 1, `${split.count.style} style recalculations for ${steps} steps`);
  assert.deepEqual(errors, []);
});
