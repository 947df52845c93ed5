// What assistive technology is given, from Chromium's own accessibility tree
// (DevTools protocol): every control of each view with its role, name, group,
// check state and value text, the window and its menu, and the focus that
// follows Tab. Activation by a click event alone (what a screen reader sends)
// works on a bar's arrows and trough, and the focus mark is 2 px wide. The
// page's own words: its title and heading, the Readings' colours by name
// (kept in forced colours), the chart's lines against their background, and
// axe-core's rules, target size too, in every view.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { axeViolations } from './axe.mjs';
import { chooseMenu, control, endAll, finishOpenView, launchBrowser, openPage, settle, startTunwel } from './harness.mjs';

let tunwel;
let browser;
let page;
let cdp;
before(async () => {
  tunwel = await startTunwel();
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url);
  cdp = await page.context().newCDPSession(page);
});
beforeEach(() => finishOpenView(page));
after(async () => {
  await endAll(browser, tunwel);
  assert.deepEqual(page?.errors ?? [], []);
});

const shown = new Set(['dialog', 'group', 'radiogroup', 'button', 'radio', 'checkbox', 'slider', 'menubar', 'menu',
  'menuitem', 'image']);

// The tree's entries of those roles below the node with `role` and `name`,
// each as "group name > role name [checked] = value text", in tree order. The
// protocol reports no aria-valuetext (its valuetext is empty for every
// slider), so a slider's value text is read from the element behind its node.
async function entries(role, name, roles = shown) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const root = nodes.find((n) => !n.ignored && n.role?.value === role && n.name?.value === name);
  assert.ok(root, `${role} "${name}" in the tree`);
  const out = [];
  const walk = async (n, path) => {
    let inner = path;
    if (!n.ignored && roles.has(n.role?.value) && n !== root) {
      const props = Object.fromEntries((n.properties ?? []).map((p) => [p.name, p.value.value]));
      let text = `${path}${n.role.value} ${n.name?.value ?? ''}`;
      if (props.checked === 'true') text += ' [checked]';
      if (props.disabled) text += ' [disabled]';
      if (n.role.value === 'slider') {
        const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: n.backendDOMNodeId });
        const { result } = await cdp.send('Runtime.callFunctionOn', {
          objectId: object.objectId, functionDeclaration: 'function () { return this.getAttribute("aria-valuetext"); }',
          returnByValue: true,
        });
        text += ` = ${result.value} (${n.value?.value})`;
      }
      out.push(text);
      if (['group', 'radiogroup', 'menubar', 'menu'].includes(n.role.value)) inner = `${path}${n.role.value} ${n.name?.value} > `;
    }
    for (const id of n.childIds ?? []) await walk(byId.get(id), inner);
  };
  await walk(root, '');
  return out;
}

const wells = (rows) => rows.flatMap(([n, states]) =>
  Array.from({ length: states }, (_, i) => `group Wells > button ${n} ${n === 1 ? 'well' : 'wells'}, e${i + 1}`));

const views = [
  ['TryE', 'Try Energy', [
    'button Close',
    'group Energy Settings',
    'group Energy Settings > slider coarse = 3.20000 eV (32)',
    'group Energy Settings > slider fine = 0.00000 eV (500)',
    'group Barrier',
    'group Barrier > slider width = 0.0200 nm (0)',
    'radiogroup Wells Selection',
    'radiogroup Wells Selection > radio 1 [checked]',
    'radiogroup Wells Selection > radio 2',
    'radiogroup Wells Selection > radio 4',
    'radiogroup Wells Selection > radio 6',
    'radiogroup Wells Selection > radio 8',
    'button Finish',
  ]],
  ['ShowEandPsi', 'Show psi and energy', [
    'button Close',
    'group Wells',
    ...wells([[1, 1], [2, 2], [4, 4], [6, 6], [8, 8]]),
    'group Wells > button Clear',
    'checkbox Save ee-psi',
    'radiogroup Bands',
    'radiogroup Bands > radio 1st band [checked]',
    'radiogroup Bands > radio 2nd band',
    'button Finish',
    'group Barrier',
    'group Barrier > slider width = 0.0300 nm (124)',
    'radiogroup Envelope',
    ...[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `radiogroup Envelope > radio ${n}`),
  ]],
  ['ShownE', 'Show energy bands', [
    'group Barrier',
    'group Barrier > slider width = 0.0200 nm (0)',
    'button Finish',
  ]],
];

test('the main window: its buttons, menu bar and picture', { timeout: 30000 }, async () => {
  const main = await entries('main', '');
  assert.deepEqual(main, [
    'button Close',
    'menubar ',
    'menubar  > menuitem TryE',
    'menubar  > menuitem ShowEandPsi',
    'menubar  > menuitem ShownE',
    'menubar  > menuitem Help',
    'menubar  > menuitem Quit',
    'image The picture of the program: no view has been opened yet',  // named by the readings
  ]);
  await page.keyboard.press('Alt+h');
  assert.deepEqual((await entries('main', '')).filter((e) => e.includes('menu Help')), [
    'menubar  > menu Help',
    'menubar  > menu Help > menuitem Contents',
    'menubar  > menu Help > menuitem About',
  ]);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
});

for (const [menu, caption, expected] of views) {
  test(`${caption}: every control's role, name, group, state and value text`, { timeout: 30000 }, async () => {
    await chooseMenu(page, menu);
    assert.deepEqual(await entries('dialog', caption), expected);
    const disabled = await entries('main', '');
    assert.ok(disabled.includes('menubar  > menuitem TryE [disabled]'), 'the menu is disabled while the view runs');
  });
}

test('the value text is the number the view shows, as it changes', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'TryE');
  await page.keyboard.press('ArrowRight');
  await settle(page);
  const coarse = (await entries('dialog', 'Try Energy')).find((e) => e.includes('slider coarse'));
  assert.equal(coarse, 'group Energy Settings > slider coarse = 3.30000 eV (33)');
});

test('the focused element follows Tab and Shift+Tab', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'TryE');
  const focused = async () => {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const f = nodes.filter((n) => !n.ignored && n.role.value !== 'RootWebArea' &&
      n.properties?.some((p) => p.name === 'focused' && p.value.value));
    return f.map((n) => `${n.role.value} ${n.name.value}`);
  };
  const seen = [await focused()];
  for (const key of [...Array(9).fill('Tab'), 'Shift+Tab']) {
    await page.keyboard.press(key);
    await settle(page);
    seen.push(await focused());
  }
  assert.deepEqual(seen.map((f) => f.join()), ['slider coarse', 'slider fine', 'slider width', 'radio 1', 'radio 2',
    'radio 4', 'radio 6', 'radio 8', 'button Finish', 'slider coarse', 'button Finish']);
});

test('a click event alone on an arrow or the trough is a press', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'TryE');
  const position = async () => Number(await control(page, 72).getAttribute('data-pos'));
  const activate = async (part, where = {}) => {
    await control(page, 72).locator(part).dispatchEvent('click', where);
    await settle(page);
  };
  const start = await position();
  await activate('.sb-arrow.right');
  assert.equal(await position(), start + 1);
  const trough = await control(page, 72).locator('.sb-trough').boundingBox();
  await activate('.sb-trough', { clientX: trough.x + trough.width - 2, clientY: trough.y + 2 });
  assert.equal(await position(), start + 11, 'a page right of the thumb');
  await activate('.sb-arrow.left');
  assert.equal(await position(), start + 10);
});

// WCAG's contrast ratio of two sRGB colours given as "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test('the focus mark is at least 2 px wide and stands out from the grey', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'ShowEandPsi');
  const grey = await page.locator('.dialog').evaluate((e) => getComputedStyle(e).backgroundColor);
  for (const press of [control(page, 502), control(page, 710), control(page, 70).locator('.sb-arrow.right')]) {
    await press.click();
    await settle(page);
    const [style, width, colour, kind] = await page.locator('.dialog .control.focused').evaluate((e) => {
      const s = getComputedStyle(e);
      return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor, e.getAttribute('role')];
    });
    assert.notEqual(style, 'none', kind);
    assert.ok(width >= 2, `${kind}: ${width} px`);
    assert.ok(contrast(colour, grey) >= 3, `${kind}: ${colour} on ${grey}`);
  }
});

// The desktop layouts: a laptop's screen, where Fit shrinks the window, and
// a full-HD one, where it enlarges it.
const desktops = [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }];
async function atSize(viewport) {
  await page.setViewportSize(viewport);
  await page.waitForFunction((w) => window.innerWidth === w, viewport.width);
  await page.evaluate(() => new Promise(requestAnimationFrame));
}

const pageWords = [
  { menu: null, title: 'vek-TESTS — Tunwel' },  // the Readings keep the view before
  { menu: 'TryE', title: 'Try energy — Tunwel', colours: [] },
  { menu: 'ShowEandPsi', title: 'Show psi and energy — Tunwel', colours: ['orange'], press: [502] },
  { menu: 'ShownE', title: 'Show energy bands — Tunwel',
    colours: [...Array(2)].flatMap(() => ['orange', 'sky blue', 'bluish green', 'yellow', 'vermillion', 'reddish purple']) },
];

test('each view at 1366x768 and 1920x1080: the page title, one h1, the colours by word, the counts read with their buttons, no axe violation', { timeout: 90000 }, async () => {
  const seen = [];
  for (const viewport of desktops) {
    await atSize(viewport);
    for (const { menu, press = [] } of pageWords) {
      await finishOpenView(page);
      if (menu) await chooseMenu(page, menu);
      for (const id of press) await control(page, id).click();
      await settle(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const h1 = nodes.filter((n) => !n.ignored && n.role?.value === 'heading'
        && n.properties?.some((p) => p.name === 'level' && p.value.value === 1)).map((n) => n.name.value);
      const lone = menu === 'ShowEandPsi'
        ? (await entries('dialog', 'Show psi and energy', new Set(['StaticText', 'radiogroup'])))
          .filter((t) => /^StaticText \d$/.test(t)) : [];  // outside the radio groups, whose radios say their numbers
      seen.push({
        viewport, title: await page.title(), h1, lone,
        colours: menu ? (await page.locator('#readings table .colour').allTextContents()).map((w) => w.trim()) : undefined,
        axe: await axeViolations(page),
      });
    }
  }
  await finishOpenView(page);
  await atSize({ width: 1100, height: 900 });
  assert.deepEqual(seen, desktops.flatMap((viewport) =>
    pageWords.map(({ title, colours }) => ({ viewport, title, h1: ['Tunwel'], lone: [], colours, axe: [] }))));
});

// The small targets of the open view and the main window's close box, each
// with the points of its 24x24 CSS px square that reach something else: the
// push buttons, radio buttons and check boxes, the close boxes and the
// thumbs are at the square's centre, the arrows at its inner edge (the
// square lies outward of the bar), a thumb's square kept between its
// arrows, which win where they are near.
const targets = () => page.evaluate(() => {
  const parts = [...document.querySelectorAll('.dialog .control.pushbutton, .dialog .control.radio, .dialog .control.checkbox, '
    + '.dialog .sb-arrow, .dialog .sb-thumb, .dialog .caption-button.close, #main-close')].filter((e) => e.getClientRects().length > 0);
  const name = (e) => `${e.closest('[data-id]')?.dataset.id ?? e.closest('.window')?.id ?? 'dialog'} ${e.className}`;
  return parts.map((e) => {
    const r = e.getBoundingClientRect();
    let left = r.left + r.width / 2 - 12;
    if (e.matches('.sb-arrow.left')) left = r.right - 24;
    if (e.matches('.sb-arrow.right')) left = r.left;
    if (e.matches('.sb-thumb')) {
      const [before, after] = [...e.closest('.scrollbar').querySelectorAll('.sb-arrow')].map((a) => a.getBoundingClientRect());
      left = Math.min(Math.max(left, before.right), after.left - 24);
    }
    const top = r.top + r.height / 2 - 12;
    const missed = [];
    for (const dx of [1, 12, 23]) {  // 1 px in from its edges, as layout keeps fractions of a pixel
      for (const dy of [1, 12, 23]) {
        const hit = document.elementFromPoint(left + dx, top + dy);
        if (!(hit === e || e.contains(hit))) missed.push(`${dx},${dy}: ${hit?.className}`);
      }
    }
    return { name: name(e), missed };
  });
});

for (const viewport of desktops) {
  test(`${viewport.width}x${viewport.height}: a press anywhere in 24x24 CSS px around each small target of every view reaches it`, { timeout: 60000 }, async () => {
    await atSize(viewport);
    const missed = [];
    for (const [menu] of views) {
      await chooseMenu(page, menu);
      const seen = await targets();
      assert.ok(seen.length >= 4, `${menu}: ${seen.length} targets`);
      missed.push(...seen.filter((t) => t.missed.length > 0).map((t) => `${menu} ${t.name}: ${t.missed.join(' ')}`));
      await finishOpenView(page);
    }
    // A press by the mouse outside an arrow's pixels, within its square, is a press of the arrow.
    await chooseMenu(page, 'TryE');
    const bar = control(page, 72);
    const before = Number(await bar.getAttribute('data-pos'));
    const arrow = await bar.locator('.sb-arrow.right').boundingBox();
    await page.mouse.click(arrow.x + 22, arrow.y + arrow.height / 2 + 11);
    await settle(page);
    const moved = Number(await bar.getAttribute('data-pos')) - before;
    await finishOpenView(page);
    await atSize({ width: 1100, height: 900 });
    assert.deepEqual(missed, []);
    assert.equal(moved, 1, 'one step right');
  });
}

// The Readings' swatches (their colour as set and as drawn, their size and
// the word beside them) and the fan chart's lines with what lies behind
// them: the plot area, and the shading of the crystal's bands over it.
const drawnColours = () => page.evaluate(() => ({
  swatches: [...document.querySelectorAll('#readings .swatch')].map((s) => {
    const r = s.getBoundingClientRect();
    return { set: s.style.background, drawn: getComputedStyle(s).backgroundColor, seen: r.width >= 8 && r.height >= 8,
      word: s.parentElement.textContent.trim() };
  }),
  lines: [...document.querySelectorAll('#readings svg.fan-chart polyline.level')].map((l) => {
    const s = getComputedStyle(l);
    return { stroke: s.stroke, opacity: Number(s.opacity) * Number(s.strokeOpacity) };
  }),
  background: getComputedStyle(document.querySelector('#readings svg.fan-chart .plot-area')).fill,
  shading: [...document.querySelectorAll('#readings svg.fan-chart .crystal-band')].map((b) => {
    const s = getComputedStyle(b);
    return { fill: s.fill, opacity: Number(s.opacity) * Number(s.fillOpacity) };
  }),
}));

// `over` seen through `top` at `opacity`, as "rgb(r, g, b)".
const composite = (top, opacity, over) => {
  const [a, b] = [top, over].map((c) => c.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number));
  return `rgb(${a.map((v, i) => v * opacity + b[i] * (1 - opacity)).join(', ')})`;
};

test('forced colours keep every swatch drawn and named; every chart line is 3:1 on the plot and on the bands\' shading', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'ShownE');
  for (const forcedColors of ['none', 'active']) {
    await page.emulateMedia({ forcedColors });
    const { swatches, lines, background, shading } = await drawnColours();
    assert.ok(swatches.length >= 12, 'the twelve levels, and the explorations\' wells');
    for (const { set, drawn, seen, word } of swatches) {
      assert.deepEqual({ drawn, seen }, { drawn: set, seen: true }, `${forcedColors}: the swatch of ${set}`);
      assert.match(word, /^[a-z]+( [a-z]+)?$/, `${forcedColors}: ${set} named by a word`);
    }
    assert.ok(lines.length >= 12, 'the levels of six wells');
    assert.ok(shading.length >= 1, 'the crystal\'s bands shaded');
    const behind = [background, ...shading.map((b) => composite(b.fill, b.opacity, background))];
    for (const { stroke, opacity } of lines) {
      assert.equal(opacity, 1, 'no line is faded');
      for (const back of behind) assert.ok(contrast(stroke, back) >= 3, `${forcedColors}: ${stroke} on ${back}`);
    }
  }
  await page.emulateMedia({ forcedColors: 'none' });
});

