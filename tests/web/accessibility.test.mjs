// What assistive technology is given, from Chromium's own accessibility tree
// (DevTools protocol): every control of each view with its role, name, group,
// check state and value text, the window and its menu, and the focus that
// follows Tab. Activation by a click event alone (what a screen reader sends)
// works on a bar's arrows and trough, and the focus mark is 2 px wide.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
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
async function entries(role, name) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const root = nodes.find((n) => !n.ignored && n.role?.value === role && n.name?.value === name);
  assert.ok(root, `${role} "${name}" in the tree`);
  const out = [];
  const walk = async (n, path) => {
    let inner = path;
    if (!n.ignored && shown.has(n.role?.value) && n !== root) {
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
  Array.from({ length: states }, (_, i) => `group Wells > button ${n} wells, e${i + 1}`));

const views = [
  ['TryE', 'Try Energy', [
    'button Close',
    'group Energy Settings',
    'group Energy Settings > slider coarse = 3.20000 (32)',
    'group Energy Settings > slider fine = 0.00000 (500)',
    'group Barrier',
    'group Barrier > slider width = 0.0200 (0)',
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
    'group Barrier > slider width = 0.0300 (124)',
    'radiogroup Envelope',
    ...[1, 2, 3, 4, 5, 6, 7, 8].map((n) => `radiogroup Envelope > radio ${n}`),
  ]],
  ['ShownE', 'Show energy bands', [
    'group Barrier',
    'group Barrier > slider width = 0.0200 (0)',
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
  assert.equal(coarse, 'group Energy Settings > slider coarse = 3.30000 (33)');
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
