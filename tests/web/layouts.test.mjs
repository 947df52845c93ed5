// The page's layouts on a phone (both ways round), a tablet, a laptop and a
// projector, the last two at 100 % and 200 % zoom: in the touch layout the
// open view is a touch panel whose every control is a finger's size (its
// bars' drags are touch_panel.test.mjs's), no text is smaller than 16 px, the Readings' table shares a tablet's screen with the picture;
// axe-core, target size too, finds nothing in any view on any of them;
// zoomed in, the window's text grows with the zoom; the magnifier at 4x
// shows Show bands' close levels as distinct, sharp rows of pixels.
//
// The browser's zoom is modelled by what it does to the page: fewer CSS
// pixels, each more device pixels (Emulation.setDeviceMetricsOverride with
// the viewport halved and the device scale factor doubled while the page is
// open, as pressing Ctrl and + does). Emulation.setPageScaleFactor is a
// pinch zoom of the visual viewport, which leaves the CSS pixels as they
// were, and a device scale factor given at the start is a sharper screen,
// not a zoom.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, decodePng, onSite, pixels, settle, startTunwel } from './harness.mjs';
import { axeViolations } from './axe.mjs';
import { endTest, open, sheetBar, sizes, views } from './layouts.mjs';

// The view's controls where the user reaches them: the touch panel's, or
// the dialog's (whose sizes are the template's, the touch panel being their
// finger-sized equivalent); each with its size on the screen in CSS pixels and whether
// it can be reached (something a pointer hits at its middle, within the
// viewport after scrolling its panel to it).
const controlsOf = (page) => page.evaluate(() => {
  const touch = document.body.dataset.layout === 'touch';
  const root = document.querySelector(touch ? '#touch-sheet' : '#dialogs .dialog');
  const targets = [...root.querySelectorAll(touch ? 'button, .scrollbar .sb-arrow, .scrollbar .sb-thumb'
    : '.control.pushbutton, .control.radio, .control.checkbox, .scrollbar .sb-arrow, .scrollbar .sb-thumb')];
  return targets.map((t) => {
    t.scrollIntoView({ block: 'nearest' });
    const r = t.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
      name: t.getAttribute('aria-label') ?? (t.textContent.trim() || t.className),
      width: r.width, height: r.height, reached: hit !== null && (t === hit || t.contains(hit)),
    };
  });
});

// Every text of the page that shows, with its size on the screen in CSS
// pixels (an SVG text by its chart's scale, a text under a transform, such
// as the scaled window's, by the transform's).
const textsOf = (page) => page.evaluate(() => {
  const out = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const e = node.parentElement;
    if (!node.textContent.trim() || e.closest('[aria-hidden="true"], .live') || e.getClientRects().length === 0) continue;
    const style = getComputedStyle(e);
    if (style.visibility === 'hidden') continue;
    let size = parseFloat(style.fontSize);
    const svg = e.closest('svg');
    if (svg) size *= svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    // The scales of the transforms above it.
    for (let box = svg ?? e; box; box = box.parentElement) {
      const transform = getComputedStyle(box).transform;
      if (transform !== 'none') size *= new DOMMatrix(transform).a;
    }
    out.push({ text: node.textContent.trim().slice(0, 30), size });
  }
  return out;
});

// Every part of the toolbar that shows lies within the screen's width.
const toolbarOffScreen = (page) => page.evaluate(() => [...document.querySelectorAll('#toolbar *')]
  .filter((e) => e.getClientRects().length > 0)
  .filter((e) => { const r = e.getBoundingClientRect(); return r.left < -0.5 || r.right > window.innerWidth + 0.5; })
  .map((e) => e.id || e.textContent.trim()));

test('on every size each view\'s controls are reached at a finger\'s size on touch, no text below 16 px, no axe violation, the toolbar on screen', { timeout: 240000 }, async () => {
  const tunwel = await startTunwel();
  const seen = [];
  try {
    for (const size of sizes) {
      const { page, context } = await open(tunwel, size);
      const layout = await page.evaluate(() => document.body.dataset.layout);
      const entry = { name: size.name, layout, small: [], unreached: [], texts: [], axe: [], off: await toolbarOffScreen(page), errors: page.errors };
      const axe = async (where) => entry.axe.push(...(await axeViolations(page)).map((v) => `${where} ${v}`));
      await axe('start');
      // The page's own tools of these layouts (from the Tools menu where the toolbar has collapsed).
      const menu = page.locator('#toolbar-menu');
      if (await menu.isVisible()) await menu.click();
      for (const tool of await page.locator('#layout-tool, #magnifier button').all()) {
        const box = await tool.boundingBox();
        const least = size.touch ? 44 : 24;
        if (box.width < least - 0.5 || box.height < least - 0.5) entry.small.push(`${await tool.textContent()} ${box.width}x${box.height}`);
      }
      if (await menu.isVisible()) await menu.click();
      for (const view of views) {
        await chooseMenu(page, view.menu);
        const least = size.touch ? 44 : 0;
        for (const c of await controlsOf(page)) {
          if (c.width < least - 0.5 || c.height < least - 0.5) entry.small.push(`${view.menu} ${c.name} ${c.width}x${c.height}`);
          if (!c.reached) entry.unreached.push(`${view.menu} ${c.name}`);
        }
        await axe(view.menu);
        if (size.touch) {
          const small = async (where) => entry.texts.push(...(await textsOf(page)).filter((t) => t.size < 16 - 0.01)
            .map((t) => `${view.menu}${where} "${t.text}" ${t.size.toFixed(1)}`));
          await small('');
          // In portrait the Readings are the second tab.
          if (await page.locator('#tab-readings').isVisible()) {
            await page.locator('#tab-readings').click();
            await small(' (Readings)');
            await axe(`${view.menu} (Readings)`);
            await page.locator('#tab-view').click();
          }
        }
        await page.locator(size.touch ? '#touch-sheet' : '#dialogs').locator(`[data-id="${view.finish}"]`).click();
        await settle(page);
      }
      seen.push(entry);
      await context.close();
    }
  } finally {
    await endTest(tunwel);
  }
  assert.deepEqual(seen.map((s) => [s.name, s.layout]), sizes.map((s) => [s.name, s.touch ? 'touch' : 'desktop']));
  // Every size's faults at once.
  assert.deepEqual(Object.fromEntries(seen.map((s) => [s.name, { small: s.small, unreached: s.unreached, texts: s.texts, axe: s.axe, off: s.off, errors: s.errors }])),
    Object.fromEntries(seen.map((s) => [s.name, { small: [], unreached: [], texts: [], axe: [], off: [], errors: [] }])));
});

test('on a 1024x768 tablet the picture and the Readings\' trial table are on screen together while Try energy is open', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  let boxes;
  try {
    const { page } = await open(tunwel, sizes[2]);
    await chooseMenu(page, 'TryE');
    await sheetBar(page, 70).focus();
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('ArrowRight');
      await settle(page);
    }
    boxes = await page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right }; };
      const table = [...document.querySelectorAll('#readings table')].find((t) => t.caption?.textContent.includes('Trial log'));
      return { picture: box(document.getElementById('surface')), table: box(table), rows: table.tBodies[0].rows.length,
        viewport: { top: 0, left: 0, bottom: innerHeight, right: innerWidth }, sheet: box(document.getElementById('touch-sheet')) };
    });
  } finally {
    await endTest(tunwel);
  }
  const inside = (b, v) => b.top >= v.top - 0.5 && b.left >= v.left - 0.5 && b.bottom <= v.bottom + 0.5 && b.right <= v.right + 0.5;
  assert.equal(boxes.rows, 4, 'the first trial and three more');
  assert.ok(inside(boxes.picture, boxes.viewport), `the picture ${JSON.stringify(boxes.picture)}`);
  assert.ok(inside(boxes.table, boxes.viewport), `the table ${JSON.stringify(boxes.table)}`);
  assert.ok(inside(boxes.sheet, boxes.viewport), 'and the view\'s panel');
});

// The dialog's text on the screen, in device pixels.
const dialogText = (page) => page.evaluate(() => {
  const client = document.querySelector('.dialog .dialog-client');
  return parseFloat(getComputedStyle(client).fontSize) * (client.getBoundingClientRect().width / client.offsetWidth) * devicePixelRatio;
});

test('at 200 % zoom the dialog\'s text is at least 1.8 times as large on the screen as at 100 %', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  const ratios = {};
  try {
    for (const screen of ['laptop', 'projector']) {
      const texts = [];
      for (const size of sizes.filter((s) => s.name.startsWith(screen))) {
        const { page, context } = await open(tunwel, size);
        await chooseMenu(page, 'TryE');
        texts.push(await dialogText(page));
        await page.locator('.dialog [data-id="700"]').click();
        await settle(page);
        await context.close();
      }
      ratios[screen] = texts[1] / texts[0];
    }
  } finally {
    await endTest(tunwel);
  }
  for (const [screen, ratio] of Object.entries(ratios)) assert.ok(ratio >= 1.8, `${screen}: ${ratio.toFixed(2)} times`);
});

// The rows of the picture that hold a level of Show bands: more than 300 of
// their pixels in one colour that is not a grey, below the top graphs.
function levelRows(picture, width, height) {
  const rows = [];
  for (let y = 130; y < height; ++y) {
    const counts = new Map();
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      const [r, g, b] = [picture[i], picture[i + 1], picture[i + 2]];
      if (r !== g || g !== b) counts.set(`${r},${g},${b}`, (counts.get(`${r},${g},${b}`) ?? 0) + 1);
    }
    if ([...counts.values()].some((n) => n > 300)) rows.push(y);
  }
  return rows;
}

test('the magnifier at 4x shows the close levels of Show bands at 0.1 nm as distinct, sharp rows of pixels', { timeout: 90000 }, async () => {
  const tunwel = await startTunwel();
  let found;
  try {
    const { page } = await open(tunwel, sizes[3]);
    await chooseMenu(page, 'ShownE');
    await page.locator('.dialog [data-id="70"]').focus();
    await page.keyboard.press('End');
    await settle(page);
    const picture = await pixels(page, 0, 0, 1024, 768);
    const rows = levelRows(picture, 1024, 768);
    // The closest two levels, 5 px or less apart, at the middle of the screen.
    const gaps = rows.slice(1).map((y, i) => ({ y0: rows[i], y1: y })).filter((g) => g.y1 - g.y0 > 1 && g.y1 - g.y0 <= 5);
    assert.ok(gaps.length > 0, `close levels at rows ${rows}`);
    const target = { x: 300, y: gaps[0].y0 };
    const canvas = await page.locator('#surface').boundingBox();
    const s = canvas.width / 1024;
    await page.mouse.move(canvas.x + target.x * s, canvas.y + target.y * s);
    await page.keyboard.down('Control');
    for (let i = 0; i < 4 && Number(await page.locator('#client').getAttribute('data-magnification')) < 4; ++i) {
      await page.mouse.wheel(0, -100);
      await page.waitForTimeout(50);
    }
    await page.keyboard.up('Control');
    const level = await page.locator('#zoom-level').textContent();
    const magnified = await page.locator('#surface').boundingBox();
    const inner = await page.locator('#client').boundingBox();
    const client = { x: Math.ceil(inner.x), y: Math.ceil(inner.y), width: Math.floor(inner.width) - 2, height: Math.floor(inner.height) - 2 };
    const over = await page.locator('.dialog').boundingBox();  // the view floats over the picture
    const shot = await page.screenshot({ clip: client });
    const screen = await decodePng(page, shot);
    // Each screen pixel against the picture pixel under it, nearest pixel.
    let differ = 0;
    let compared = 0;
    const rowsShown = new Set();
    for (let sy = 2; sy < screen.height - 2; ++sy) {
      for (let sx = 2; sx < screen.width - 2; sx += 3) {
        const px = Math.floor((client.x + sx + 0.5 - magnified.x) / 4);
        const py = Math.floor((client.y + sy + 0.5 - magnified.y) / 4);
        if (px < 0 || py < 0 || px >= 1024 || py >= 768) continue;
        const [X, Y] = [client.x + sx, client.y + sy];
        if (X >= over.x - 3 && X <= over.x + over.width + 3 && Y >= over.y - 3 && Y <= over.y + over.height + 3) continue;
        const i = (py * 1024 + px) * 4;
        const j = (sy * screen.width + sx) * 4;
        ++compared;
        if (picture[i] !== screen.data[j] || picture[i + 1] !== screen.data[j + 1] || picture[i + 2] !== screen.data[j + 2]) ++differ;
        else if (rows.includes(py)) rowsShown.add(`${py}:${sy}`);
      }
    }
    const shownRows = (py) => [...new Set([...rowsShown].filter((k) => k.startsWith(`${py}:`)).map((k) => k.split(':')[1]))].length;
    found = { level, magnification: magnified.width / 1024, differ: differ / compared, gap: gaps[0],
      rows0: shownRows(gaps[0].y0), rows1: shownRows(gaps[0].y1), errors: page.errors };
  } finally {
    await endTest(tunwel);
  }
  assert.equal(found.level, 'Picture: 4×');
  assert.ok(Math.abs(found.magnification - 4) < 1e-3, `${found.magnification} CSS px to a picture pixel`);
  assert.ok(found.differ < 0.002, `sharp: ${(100 * found.differ).toFixed(2)} % of the pixels differ from the picture's`);
  assert.deepEqual([found.rows0, found.rows1], [4, 4], `levels at rows ${found.gap.y0} and ${found.gap.y1}: four rows of the screen each`);
  assert.deepEqual(found.errors, []);
});

test('two fingers pinch the picture larger, a level is taken when they lift, and Fit returns', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  let seen;
  try {
    const { page, cdp } = await open(tunwel, sizes[0]);
    const box = await page.locator('#surface').boundingBox();
    const [cx, cy] = [box.x + box.width / 2, box.y + box.height / 2];
    const touch = (type, d) => cdp.send('Input.dispatchTouchEvent', { type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }] });
    await touch('touchStart', 20);
    for (let d = 25; d <= 120; d += 5) await touch('touchMove', d);
    await touch('touchEnd', 120);
    await page.waitForTimeout(100);
    const pinched = Number(await page.locator('#client').getAttribute('data-magnification'));
    const announced = await page.locator('#zoom-level').textContent();
    await page.locator('#toolbar-menu').click();
    await page.locator('#zoom-reset').click();
    seen = { pinched, announced, reset: await page.locator('#zoom-level').textContent(),
      fit: Number(await page.locator('#scaler').getAttribute('data-scale')),
      after: Number(await page.locator('#client').getAttribute('data-magnification')), errors: page.errors };
  } finally {
    await endTest(tunwel);
  }
  assert.ok(Number.isInteger(seen.pinched) && seen.pinched >= 1, `a whole number of CSS px to a picture pixel: ${seen.pinched}`);
  assert.equal(seen.announced, seen.pinched === 1 ? 'Picture: 1:1' : `Picture: ${seen.pinched}×`);
  assert.equal(seen.reset, 'Picture: fit');
  assert.ok(Math.abs(seen.after - seen.fit) < 1e-9);
  assert.deepEqual(seen.errors, []);
});

test('layout=desktop on a tablet shows the dialog; the toolbar\'s Touch layout switches to the panel and back', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  const seen = [];
  try {
    const { page } = await open(tunwel, sizes[2], 'layout=desktop');
    await chooseMenu(page, 'ShownE');
    const state = async () => ({ layout: await page.evaluate(() => document.body.dataset.layout),
      dialog: await page.locator('.dialog').isVisible(), panel: await page.locator('#touch-sheet [data-id="70"]').isVisible(),
      pressed: await page.locator('#layout-tool').getAttribute('aria-pressed') });
    // The tool, from the Tools menu where the toolbar has collapsed.
    const toggle = async () => {
      if (await page.locator('#toolbar-menu').isVisible()) await page.locator('#toolbar-menu').click();
      await page.locator('#layout-tool').click();
    };
    seen.push(await state());
    await toggle();
    seen.push(await state());
    await toggle();
    seen.push(await state());
  } finally {
    await endTest(tunwel);
  }
  assert.deepEqual(seen, [
    { layout: 'desktop', dialog: true, panel: false, pressed: 'false' },
    { layout: 'touch', dialog: false, panel: true, pressed: 'true' },
    { layout: 'desktop', dialog: true, panel: false, pressed: 'false' },
  ]);
});

test('in the touch layout F6 reaches the view\'s panel, and Escape in the Readings returns to the control it left', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  const seen = [];
  try {
    const { page } = await open(tunwel, sizes[2]);
    await chooseMenu(page, 'TryE');
    const where = () => page.evaluate(() => {
      const e = document.activeElement;
      return e.closest('#touch-sheet') ? `panel ${e.closest('[data-id]')?.dataset.id}` : e.closest('#readings') ? 'readings' : e.id || e.tagName;
    });
    await page.locator('#touch-sheet [data-id="414"]').click();  // the press focuses the button
    await settle(page);
    seen.push(await where());
    for (const key of ['F6', 'Escape', 'F6', 'F6', 'F6']) {
      await page.keyboard.press(key);
      seen.push(await where());
    }
  } finally {
    await endTest(tunwel);
  }
  assert.deepEqual(seen, ['panel 414', 'readings', 'panel 414', 'readings', 'toolbar-menu', 'panel 414']);
});

test('on a phone the question before ending for everybody is at a finger\'s size, on screen', { timeout: 60000, skip: onSite && 'the program runs in each page' }, async () => {
  const tunwel = await startTunwel();
  let seen;
  try {
    const other = await open(tunwel, sizes[3]);  // a second page, so Quit asks first
    const { page } = await open(tunwel, sizes[0]);
    await page.waitForFunction(() => window.tunwel.pages === 2);
    await page.locator('#menubar').getByText('Quit', { exact: true }).click();
    const box = page.locator('.message-box.question');
    await box.waitFor();
    const texts = (await textsOf(page)).filter((t) => t.size < 16 - 0.01).map((t) => `"${t.text}" ${t.size.toFixed(1)}`);
    const buttons = await box.locator('button').evaluateAll((bs) => bs.map((b) => {
      const r = b.getBoundingClientRect();
      return { name: b.textContent, big: r.width >= 44 && r.height >= 44, inside: r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
    }));
    await box.getByText('Cancel').click();
    seen = { texts, buttons, after: await box.count(), errors: page.errors };
    await other.context.close();
  } finally {
    await endTest(tunwel);
  }
  assert.deepEqual(seen, {
    texts: [],
    buttons: [{ name: 'End for everybody', big: true, inside: true }, { name: 'Cancel', big: true, inside: true }],
    after: 0,
    errors: [],
  });
});

test('the picture\'s keys step the magnifier, pan what it shows and reset it', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  const seen = [];
  try {
    const { page } = await open(tunwel, sizes[3]);
    await page.locator('#surface').focus();
    const shown = () => page.evaluate(() => ({
      level: document.getElementById('zoom-level').textContent,
      transform: document.getElementById('surface').style.transform,
    }));
    for (const key of ['+', '+', 'ArrowRight', 'ArrowDown', '-', '0', '1', '=']) {
      await page.keyboard.press(key);
      seen.push({ key, ...(await shown()) });
    }
  } finally {
    await endTest(tunwel);
  }
  // At the laptop's fit (0.87 of a CSS pixel to a picture pixel) the next
  // levels are 1:1 and 2x; the arrows move what is shown right and down.
  assert.deepEqual(seen.map((s) => [s.key, s.level]), [
    ['+', 'Picture: 1:1'], ['+', 'Picture: 2×'], ['ArrowRight', 'Picture: 2×'], ['ArrowDown', 'Picture: 2×'],
    ['-', 'Picture: 1:1'], ['0', 'Picture: fit'], ['1', 'Picture: 1:1'], ['=', 'Picture: 2×'],
  ]);
  const pan = (s) => s.transform.match(/translate\((-?[\d.]+)px, (-?[\d.]+)px\)/).slice(1).map(Number);
  const [right, down] = [pan(seen[2]), pan(seen[3])];
  assert.ok(right[0] < pan(seen[1])[0] && right[1] === pan(seen[1])[1], `ArrowRight pans right: ${seen[1].transform} then ${seen[2].transform}`);
  assert.ok(down[1] < right[1] && down[0] === right[0], `ArrowDown pans down: ${seen[3].transform}`);
  assert.equal(seen[5].transform, '', 'fit: no magnifier');
});
