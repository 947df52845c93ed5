// The window on common screens: "Fit to window" fills the browser's height
// or width by any factor; shown smaller, the picture keeps every one-pixel
// line (Show bands at width 0.05 on a 1366x768 laptop, scanned against the
// unscaled picture); Fit follows the zoom (the window grows with it); a
// dialog's caption drags by touch, and a view stays on a small browser
// window's screen; forced colours keep every state visible.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseMenu, control, decodePng, openPage, settle, sharedTunwel, withQuery } from './harness.mjs';

const shared = sharedTunwel();

const fitted = (page) => page.evaluate(() => {
  const s = document.getElementById('scaler');
  const box = document.getElementById('main-window').getBoundingClientRect();
  const stage = document.getElementById('stage').getBoundingClientRect();
  return { scale: Number(s.dataset.scale), rendering: s.dataset.rendering, box, stage,
    view: document.getElementById('surface-view').width };
});

async function finish(page, id) {
  await control(page, id).click();
  await settle(page);
}

// One-pixel lines of the picture in rows 122 to 767 (graph 16): columns
// with a run of 60 or more pixels of one colour (walls and axes), and rows
// with more than 400 pixels of one colour that is not a grey (the levels;
// the potential and the axes are greys).
function linesOf(picture) {
  const at = (x, y) => {
    const i = (y * picture.width + x) * 4;
    return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
  };
  const black = (p) => p[0] + p[1] + p[2] === 0;
  const walls = [];
  for (let x = 0; x < picture.width; ++x) {
    let run = 0;
    let best = { length: 0 };
    for (let y = 122; y < picture.height; ++y) {
      const p = at(x, y);
      run = !black(p) && run > 0 && p.join() === at(x, y - 1).join() ? run + 1 : black(p) ? 0 : 1;
      if (run > best.length) best = { length: run, end: y };
    }
    if (best.length >= 60) walls.push({ x, y0: best.end - best.length + 1, y1: best.end, colour: at(x, best.end) });
  }
  const levels = [];
  for (let y = 122; y < picture.height; ++y) {
    const counts = new Map();
    for (let x = 0; x < picture.width; ++x) {
      const p = at(x, y).join();
      const [r, g, b] = at(x, y);
      if (r !== g || g !== b) counts.set(p, (counts.get(p) ?? 0) + 1);
    }
    for (const [p, n] of counts) if (n > 400) levels.push({ y, colour: p.split(',').map(Number) });
  }
  return { walls, levels };
}

// How much of each line's own colour the screen shows at its place, at the
// weakest of several places along it (the best of the neighbouring pixels):
// the lines with less than a fifth of the scale (a line shown smaller has
// less light to give; one that vanished has none). Measured: at least 0.45
// of the scale at 0.87, 0.28 at 0.46; nearest sampling leaves lines at 0.
async function scan(page, walls, levels) {
  const canvas = await page.locator('#surface').boundingBox();
  const shot = await decodePng(page, await page.screenshot());
  const s = canvas.width / 1024;
  const at = (x, y) => {
    const i = (Math.floor(y) * shot.width + Math.floor(x)) * 4;
    return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
  };
  const strength = (c, samples) => Math.min(...samples.map((points) => Math.max(...points.map(([x, y]) => {
    const p = at(x, y);
    return (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  }))));
  const faint = [];
  for (const w of walls) {
    const X = canvas.x + (w.x + 0.5) * s;
    const samples = [];
    for (let y = Math.max(w.y0, 300) + 3; y < w.y1 - 3; y += 17) {
      const Y = canvas.y + (y + 0.5) * s;
      samples.push([-1, 0, 1].map((d) => [X + d, Y]));
    }
    const v = strength(w.colour, samples);
    if (v < 0.2 * s) faint.push(`wall at x ${w.x}: ${v.toFixed(2)}`);
  }
  const wallXs = walls.map((w) => w.x);
  for (const l of levels) {
    const Y = canvas.y + (l.y + 0.5) * s;
    const samples = [];
    for (let x = 80; x < 800; x += 11) {
      if (wallXs.some((wx) => Math.abs(wx - x) < 3)) continue;
      const X = canvas.x + (x + 0.5) * s;
      samples.push([-1, 0, 1].map((d) => [X, Y + d]));
    }
    const v = strength(l.colour, samples);
    if (v < 0.2 * s) faint.push(`level at y ${l.y}: ${v.toFixed(2)}`);
  }
  return faint;
}

test('at 1366x768 every wall and all twelve levels of Show bands survive the shrinking', { timeout: 90000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { viewport: { width: 1366, height: 768 } });
  await chooseMenu(page, 'ShownE');
  await page.keyboard.press('Home');
  for (let i = 0; i < 37; ++i) await page.keyboard.press('PageDown');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
  await settle(page);
  assert.equal((await control(page, 80).textContent()).trim(), '0.0500');

  const f = await fitted(page);
  assert.ok(f.scale > 0.8 && f.scale < 0.9, `scale ${f.scale}`);
  assert.equal(f.rendering, 'smooth');
  const { walls, levels } = linesOf(await decodePng(page));
  assert.ok(walls.length >= 13, `${walls.length} walls`);
  assert.equal(levels.length, 12, 'twelve levels');

  // At the laptop's scale, and at one below a half, where the browser's own
  // scaling of the canvas drops lines too.
  for (const viewport of [{ width: 1366, height: 768 }, { width: 600, height: 420 }]) {
    await page.setViewportSize(viewport);
    await page.waitForFunction((w) => window.innerWidth === w, viewport.width);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.deepEqual(await scan(page, walls, levels), [], `${viewport.width}x${viewport.height}: no line vanishes`);
  }
  await finish(page, 600);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Fit fills the height or the width by any factor, sharp from scale 1 up', { timeout: 60000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { viewport: { width: 1920, height: 1080 } });
  const cases = [
    [{ width: 1920, height: 1080 }, 'sharp'],
    [{ width: 1366, height: 768 }, 'smooth'],
    [{ width: 2200, height: 1800 }, 'sharp'],
    [{ width: 700, height: 1000 }, 'smooth'],
    [{ width: 420, height: 360 }, 'smooth'],
  ];
  for (const [viewport, rendering] of cases) {
    await page.setViewportSize(viewport);
    await page.waitForFunction((w) => window.innerWidth === w, viewport.width);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    const f = await fitted(page);
    const name = `${viewport.width}x${viewport.height}`;
    assert.equal(f.rendering, rendering, name);
    const fillsWidth = Math.abs(f.box.width - f.stage.width) < 1;
    const fillsHeight = Math.abs(f.box.height - f.stage.height) < 1;
    assert.ok(fillsWidth || fillsHeight, `${name}: ${f.box.width}x${f.box.height} in ${f.stage.width}x${f.stage.height}`);
    assert.ok(f.box.width <= f.stage.width + 0.5 && f.box.height <= f.stage.height + 0.5, `${name}: it fits`);
    if (rendering === 'smooth') assert.equal(f.view, Math.round(1024 * f.scale), `${name}: drawn at the screen's pixels`);
    if (viewport.width === 1920) assert.ok(f.box.height >= 0.9 * 1080, `${f.box.height} of 1080`);
  }
  // So narrow, the tools drop down from their button.
  if (await page.locator('#toolbar-menu').isVisible()) await page.locator('#toolbar-menu').click();
  await page.locator('#fit').press('Space');
  assert.equal((await fitted(page)).scale, 1, 'without Fit, scale 1');
  await page.locator('#fit').press('Space');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Fit follows the zoom: zoomed in, the window is as much larger on the screen and the stage pans', { timeout: 60000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { viewport: { width: 1366, height: 768 } });
  const cdp = await page.context().newCDPSession(page);
  // The laptop's 1366x768 screen pixels at zooms of 100%, 150% and 200%, as
  // the browser's zoom does it while the page is open: fewer CSS pixels, each
  // more screen pixels.
  const heights = [];
  for (const zoom of [1, 1.5, 2]) {
    const [width, height] = [Math.round(1366 / zoom), Math.round(768 / zoom)];
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: zoom, mobile: false });
    await page.waitForFunction(([w, z]) => window.innerWidth === w && window.devicePixelRatio === z, [width, zoom]);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const f = await fitted(page);
    const pans = await page.evaluate(() => {
      const stage = document.getElementById('stage');
      return stage.scrollHeight > stage.clientHeight + 1 && getComputedStyle(stage).overflow === 'auto';
    });
    assert.equal(f.rendering, zoom === 1 ? 'smooth' : 'sharp', `zoom ${zoom}`);
    if (zoom === 1) assert.equal(f.view, Math.round(1024 * f.scale), 'drawn at the screen\'s pixels');
    assert.equal(pans, zoom > 1, `zoom ${zoom}: the stage pans`);
    // The window fills the height the toolbar leaves, times the zoom, in
    // screen pixels: the toolbar's own height (zoomed, and wrapped or
    // collapsed by its width) is the screen's that the window does not get.
    const toolbar = await page.evaluate(() => document.getElementById('toolbar').offsetHeight) * zoom;
    heights.push([f.box.height * zoom, zoom * (768 - toolbar)]);
  }
  for (const [got, wanted] of heights)
    assert.ok(Math.abs(got - wanted) <= 0.01 * wanted, `screen pixels high against the zoom's: ${JSON.stringify(heights)}`);
  assert.deepEqual(page.errors, []);
  await page.close();

  // A screen of two pixels per CSS pixel: the same window is enlarged, sharp.
  const sharp = await openPage(shared.browser, shared.tunwel.url,
    { viewport: { width: 1366, height: 768 }, device: { deviceScaleFactor: 2 } });
  const f = await fitted(sharp);
  assert.ok(f.scale < 1, `scale ${f.scale}`);
  assert.equal(f.rendering, 'sharp');
  await sharp.close();
});

// A drag of a dialog's caption by a finger, and by the mouse where Fit
// shrinks the window but the dialog is drawn at its own size: it follows the
// pointer exactly.
const captionDrags = [
  ['a finger', { viewport: { width: 1100, height: 900 }, device: { hasTouch: true } }, async (page, x0, y0, moves) => {
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: x0, y: y0 }]);
    for (const [x, y] of moves) await touch('touchMove', [{ x, y }]);
    await touch('touchEnd', []);
  }],
  ['the mouse at 1366x768', { viewport: { width: 1366, height: 768 } }, async (page, x0, y0, moves) => {
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    for (const [x, y] of moves) await page.mouse.move(x, y);
    await page.mouse.up();
  }],
];

for (const [by, options, drag] of captionDrags) {
  test(`a dialog is dragged by its caption with ${by}`, { timeout: 30000 }, async () => {
    const page = await openPage(shared.browser, withQuery(shared.tunwel.url, 'layout=desktop'), options);
    await chooseMenu(page, 'ShownE');
    const d = page.locator('.dialog[aria-label="Show energy bands"]');
    const box = await d.boundingBox();
    const [x0, y0] = [box.x + 40, box.y + 8];
    await drag(page, x0, y0, Array.from({ length: 10 }, (_, i) => [x0 + 10 * (i + 1), y0 + 20 * (i + 1)]));
    const moved = await d.boundingBox();
    assert.deepEqual([Math.round(moved.x - box.x), Math.round(moved.y - box.y)], [100, 200]);
    await finish(page, 600);
    await page.close();
  });
}

// In a small browser window a view drawn at its own size over the shrunken
// window stays on the screen, moved in from the client area's edge: a mouse
// reaches Show psi's Finish where it is seen.
test('in an 800x450 window Show psi is on the screen and its Finish ends it by a click where it is seen', { timeout: 30000 }, async () => {
  const page = await openPage(shared.browser, withQuery(shared.tunwel.url, 'layout=desktop'), { viewport: { width: 800, height: 450 } });
  await chooseMenu(page, 'ShowEandPsi');
  const box = await page.locator('.dialog[aria-label="Show psi and energy"]').boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 800 && box.y + box.height <= 450, JSON.stringify(box));
  const finish = await control(page, 500).boundingBox();
  await page.mouse.click(finish.x + finish.width / 2, finish.y + finish.height / 2);
  await settle(page);
  assert.equal(await page.locator('.dialog').count(), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Pixels of an image against its most common colour (the background):
// how many stand out, their mean colour, the colour that stands out most
// (a text's own, where smoothing mixes its edges with the background), and
// how many differ from the image mirrored left to right.
function ink(img) {
  const counts = new Map();
  const px = (i) => [img.data[4 * i], img.data[4 * i + 1], img.data[4 * i + 2]];
  const n = img.width * img.height;
  for (let i = 0; i < n; ++i) counts.set(px(i).join(), (counts.get(px(i).join()) ?? 0) + 1);
  const background = [...counts].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
  const distance = (p, q) => Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
  const far = (p, q) => distance(p, q) > 100;
  let count = 0;
  let strongest = background;
  const mean = [0, 0, 0];
  let asymmetric = 0;
  for (let y = 0; y < img.height; ++y) {
    for (let x = 0; x < img.width; ++x) {
      const p = px(y * img.width + x);
      if (far(p, background)) {
        ++count;
        for (let c = 0; c < 3; ++c) mean[c] += p[c];
        if (distance(p, background) > distance(strongest, background)) strongest = p;
      }
      if (far(p, px(y * img.width + img.width - 1 - x))) ++asymmetric;
    }
  }
  return { count, mean: mean.map((v) => v / Math.max(1, count)), strongest, asymmetric: asymmetric / n, colours: counts.size };
}

test('forced colours keep the check, the arrows, the trough and the disabled menu visible', { timeout: 30000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url);
  await page.emulateMedia({ forcedColors: 'active' });
  await chooseMenu(page, 'TryE');
  const shot = async (locator) => ink(await decodePng(page, await locator.screenshot()));

  assert.equal(await control(page, 411).getAttribute('aria-checked'), 'true');
  const checked = await shot(control(page, 411).locator('.mark'));
  const unchecked = await shot(control(page, 412).locator('.mark'));
  assert.ok(checked.count >= unchecked.count + 8, `the checked radio's mark: ${checked.count} against ${unchecked.count} pixels`);
  const arrow = await shot(control(page, 70).locator('.sb-arrow.right'));
  assert.ok(arrow.asymmetric > 0.05, 'an arrow that points, not a square');
  const t = await control(page, 70).locator('.sb-trough').boundingBox();
  const trough = ink(await decodePng(page, await page.screenshot({ clip: { x: t.x + t.width / 2, y: t.y, width: t.width / 2, height: t.height } })));
  assert.ok(trough.colours >= 2, 'the trough, right of the thumb');
  const disabled = await shot(page.locator('#menubar .menu-entry').first());
  await finish(page, 700);
  const enabled = await shot(page.locator('#menubar .menu-entry').first());
  const distance = disabled.strongest.reduce((sum, v, c) => sum + Math.abs(v - enabled.strongest[c]), 0);
  assert.ok(distance > 60, `a disabled menu looks disabled: ${disabled.strongest} against ${enabled.strongest}`);
  assert.deepEqual(page.errors, []);
  await page.close();
});
