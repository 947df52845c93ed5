// The three views driven as a user drives them, checked against what the
// page shows and what the log says.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import {
  chooseMenu, control, decodePng, dialog, differs, differsFromPng, dragThumb, endAll, finishOpenView, graphs, launchBrowser, onSite,
  openPage, pixels, region, settle, startTunwel,
} from './harness.mjs';

let tunwel;
let browser;
let page;
before(async () => {
  tunwel = await startTunwel({ traceLevel: 1 });
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url);
});
// Each test starts at the main window, whatever the one before left open.
beforeEach(() => finishOpenView(page));
after(async () => {
  await endAll(browser, tunwel);
  assert.deepEqual(page?.errors ?? [], []);
});

const text = (id) => control(page, id).textContent();
const position = async (id) => Number(await control(page, id).getAttribute('data-pos'));
const lastMatch = (log, re) => [...log.matchAll(re)].at(-1);

async function finish(caption, id) {
  await control(page, id).click();
  await settle(page);
  assert.equal(await dialog(page, caption).count(), 0, `${caption} is closed`);
  assert.equal(await page.locator('#menubar.disabled').count(), 0, 'the menu works again');
}

test('the window shows its title and the menu of the window state', { timeout: 30000 }, async () => {
  assert.equal(await page.title(), 'vek-TESTS — Tunwel');
  assert.equal(await page.locator('#main-title').textContent(), 'vek-TESTS');
  const entries = await page.locator('#menubar > .menu-entry > span').allTextContents();
  assert.deepEqual(entries, ['TryE', 'ShowEandPsi', 'ShownE', 'Help', 'Quit']);
  await page.locator('#menubar').getByText('Help', { exact: true }).click();
  const popup = page.locator('#menubar .popup');
  assert.equal(await popup.isVisible(), true);
  assert.deepEqual(await popup.locator('.menu-item').allTextContents(), ['Contents', 'About']);
  assert.equal(await popup.locator('.menu-separator').count(), 1);
  const log = await tunwel.log();
  await popup.getByText('Contents').click();
  await settle(page);
  assert.equal(await popup.isVisible(), false);
  assert.equal(await page.locator('.dialog').count(), 0);
  assert.equal(await tunwel.log(), log, 'Contents does nothing');
});

test('Try energy: the bars change the energy, the picture and the log alike', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'TryE');
  assert.equal(await dialog(page, 'Try Energy').isVisible(), true);
  assert.equal(await page.locator('#menubar.disabled').count(), 1, 'no menu while a view runs');
  assert.equal(await text(90), '3.20000');
  assert.equal(await position(70), 32);

  const wave = await region(page, graphs[10]);
  const message = await region(page, graphs[1]);
  await dragThumb(page, 70, 60);
  const energy = await text(90);
  assert.notEqual(energy, '3.20000');
  assert.ok(differs(wave, await region(page, graphs[10])) > 50, 'graph 10 is redrawn');
  assert.ok(differs(message, await region(page, graphs[1])) > 20, 'graph 1 is rewritten');
  assert.equal(await text(80), energy.padStart(7), 'the fine energy is back at 0');
  assert.equal(await position(71), 500);

  let log = await tunwel.log();
  const ee = Number(lastMatch(log, /twlrtrye itype,iband,ist,ee=\S+ \S+ \S+ (\S+)\n/g)[1]);
  assert.equal(ee.toFixed(5), energy.trim());
  const shown = lastMatch(log, / grpmsg message= yend=(\S+) {8}Energy=(.{7})\n/g);
  assert.equal(shown[2], ee.toFixed(3).padStart(7), "graph 1's text is the energy of the log");

  // One click on an arrow is one step.
  const p = await position(70);
  await control(page, 70).locator('.sb-arrow.right').click();
  await settle(page);
  assert.equal(await position(70), p + 1);
  assert.equal(await text(90), ((p + 1) / 10).toFixed(5).padStart(7));
  log = await tunwel.log();
  assert.match(log, new RegExp(`twldtrye after setscroll ia,amp\\[ia\\]= 0 ${p + 1}\\n[^]*$`));

  // The fine bar moves the energy by 0.002 a step and leaves the coarse bar.
  await control(page, 71).locator('.sb-arrow.left').click();
  await settle(page);
  assert.equal(await position(71), 499);
  assert.equal(await text(90), ((p + 1) / 10 - 0.002).toFixed(5).padStart(7));
  await finish('Try Energy', 700);
});

test('Show psi: a state button draws, "Save ee-psi" overlays the next', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShowEandPsi');
  assert.equal(await dialog(page, 'Show psi and energy').isVisible(), true);
  const empty = await region(page, graphs[10]);
  await control(page, 519).click();
  await settle(page);
  const first = await region(page, graphs[10]);
  assert.ok(differs(empty, first) > 200, 'a wave function is drawn');

  await control(page, 710).click();
  await settle(page);
  assert.equal(await control(page, 710).getAttribute('aria-checked'), 'true');
  await control(page, 520).click();
  await settle(page);
  const both = await region(page, graphs[10]);
  // Overlaid: most of the first curve is still there, and a second is added.
  let kept = 0;
  let curve = 0;
  for (let i = 0; i < first.length; i += 4) {
    if (first[i] === empty[i] && first[i + 1] === empty[i + 1] && first[i + 2] === empty[i + 2]) continue;
    ++curve;
    if (both[i] === first[i] && both[i + 1] === first[i + 1] && both[i + 2] === first[i + 2]) ++kept;
  }
  assert.ok(kept > 0.8 * curve, `${kept} of ${curve} pixels of the first curve kept`);
  assert.ok(differs(first, both) > 200, 'a second curve is drawn');

  // Without "Save ee-psi" the next state replaces the picture.
  await control(page, 710).click();
  await control(page, 521).click();
  await settle(page);
  const alone = await region(page, graphs[10]);
  assert.ok(differs(both, alone) > 200);
  assert.match(await tunwel.log(), /twlrshowey itype,iband,ist=3 0 2\n[^]*$/);
  await finish('Show psi and energy', 500);
});

test('Show bands: the width bar redraws the twelve levels', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShownE');
  assert.equal(await text(80), ' 0.0200');
  const bands = await region(page, graphs[16]);
  const before = (await tunwel.log()).length;
  const acks = await page.evaluate(() => window.tunwel.stats.acks);
  await dragThumb(page, 70, 400, 12);
  assert.equal(await position(70), 1000);
  assert.equal(await text(80), ' 0.1000');
  assert.ok(differs(bands, await region(page, graphs[16])) > 500, 'graph 16 is redrawn');
  const log = (await tunwel.log()).slice(before);
  const sent = (await page.evaluate(() => window.tunwel.stats.acks)) - acks;
  assert.equal(log.match(/dpvv after scroll/g).length, sent, 'every notification reached the program');
  assert.ok(sent >= 3, `${sent} notifications: track, position, end`);
  const lastRedraw = log.slice(log.lastIndexOf('dpvv after scroll ia,amp[ia]= 0 '));
  const lastSolve = log.slice(0, log.lastIndexOf('dpvv after scroll'));
  const levels = lastSolve.slice(lastSolve.lastIndexOf('dpvv after scroll')).match(/vekcstate itype,ist,esol= 3 /g);
  assert.equal(levels.length, 12, 'twelve levels solved for the last move');
  assert.doesNotMatch(lastRedraw, /vekcstate/, 'end-scroll redraws nothing');
  await finish('Show energy bands', 600);
});

test('keys: Tab to a bar, its keys, Escape ignored, Enter presses Finish', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'TryE');
  const focused = () => page.locator('.dialog .control.focused').getAttribute('data-id');
  const first = await focused();
  await page.keyboard.press('Tab');
  await settle(page);
  assert.notEqual(await focused(), first, 'Tab moves the focus');
  while ((await focused()) !== '72') {
    await page.keyboard.press('Tab');
    await settle(page);
  }
  const cases = [['ArrowRight', 1], ['End', 1000], ['PageUp', 990], ['ArrowLeft', 989], ['Home', 0], ['PageDown', 10]];
  for (const [key, pos] of cases) {
    await page.keyboard.press(key);
    await settle(page);
    assert.equal(await position(72), pos, key);
  }
  await page.keyboard.press('Escape');
  await settle(page);
  assert.equal(await dialog(page, 'Try Energy').count(), 1, 'Escape leaves the view open');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.equal(await dialog(page, 'Try Energy').count(), 0, 'Enter is Finish');
});

test('a dialog is dragged by its caption', { timeout: 30000 }, async () => {
  await chooseMenu(page, 'ShownE');
  const d = dialog(page, 'Show energy bands');
  const box = await d.boundingBox();
  await page.mouse.move(box.x + 40, box.y + 8);
  await page.mouse.down();
  await page.mouse.move(box.x + 140, box.y + 208, { steps: 4 });
  await page.mouse.up();
  const moved = await d.boundingBox();
  assert.deepEqual([Math.round(moved.x - box.x), Math.round(moved.y - box.y)], [100, 200]);
  await finish('Show energy bands', 600);
});

const oneProgramForAll = onSite && 'the program runs in each page';

test('a reload in the middle of a view shows the same picture and dialog', { timeout: 60000, skip: oneProgramForAll }, async () => {
  await chooseMenu(page, 'ShowEandPsi');
  await control(page, 541).click();
  await control(page, 805).click();
  await control(page, 522).click();
  await settle(page);
  const picture = await pixels(page, 0, 0, 1024, 768);
  const controls = () => page.locator('.dialog .control').evaluateAll((els) =>
    els.map((e) => [e.dataset.id, e.textContent, e.getAttribute('aria-checked'), e.dataset.pos]));
  const shown = await controls();
  await page.reload();
  await page.waitForFunction(() => window.tunwel?.stats.frames > 0 && window.tunwel.state);
  await settle(page);
  assert.equal(differs(picture, await pixels(page, 0, 0, 1024, 768)), 0, 'the same picture');
  assert.deepEqual(await controls(), shown, 'the same dialog');
  assert.equal(await control(page, 522).textContent(), 'e10', 'labels of the 2nd band');
  await finish('Show psi and energy', 500);
});

test('a second page sees the same and drives the same program', { timeout: 60000, skip: oneProgramForAll }, async () => {
  const second = await openPage(browser, tunwel.url);
  await chooseMenu(second, 'TryE');
  await settle(second);
  await page.waitForSelector('.dialog[aria-label="Try Energy"]');
  await settle(page);
  assert.equal(differs(await pixels(page, 0, 0, 1024, 768), await pixels(second, 0, 0, 1024, 768)), 0);
  await control(page, 700).click();
  await settle(page);
  await second.waitForFunction(() => document.querySelectorAll('.dialog').length === 0);
  assert.deepEqual(second.errors, []);
  await second.close();
});

test('"Save plain picture" downloads a PNG equal to the surface', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShownE');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-plain-picture')]);
  assert.equal(download.suggestedFilename(), 'tunwel.png');
  const png = await (await download.createReadStream()).toArray();
  const bytes = Buffer.concat(png);
  assert.deepEqual([...bytes.subarray(1, 4)], [0x50, 0x4e, 0x47]);
  // Decoded by the browser, pixel for pixel the canvas, which mirrors the surface.
  const different = await differsFromPng(page, bytes.toString('base64'));
  assert.equal(different, 0);
  await finish('Show energy bands', 600);
});

test('"Save picture" adds a caption strip below the unchanged picture', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShownE');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-picture')]);
  assert.equal(download.suggestedFilename(), 'tunwel-captioned.png');
  const saved = await decodePng(page, Buffer.concat(await (await download.createReadStream()).toArray()));
  const surface = await pixels(page, 0, 0, 1024, 768);
  assert.equal(saved.width, 1024);
  assert.ok(saved.height > 768 + 30, `a strip of two lines: ${saved.height}`);
  assert.equal(Buffer.compare(Buffer.from(saved.data.subarray(0, surface.length)), Buffer.from(surface)), 0, 'the picture above, pixel for pixel');
  const strip = saved.data.subarray(surface.length);
  let ink = 0;
  for (let i = 0; i < strip.length; i += 4) if (strip[i] < 128) ++ink;
  assert.ok(ink > 200, `the caption is written: ${ink} dark pixels`);
  await finish('Show energy bands', 600);
});

test('the caption strip names the view, its wells and width, the window and the time', { timeout: 30000 }, async () => {
  const cases = [
    [null, 'No view opened yet'],
    [{ kind: 'try-energy', open: true, wells: 1, xwid: 0.02 }, 'Try energy: 1 well, barrier width 0.0200 nm'],
    [{ kind: 'show-psi', open: true, xwid: 0.031, states: [{ wells: 6 }, { wells: 6 }, { wells: 2 }] },
      'Show psi and energy: 6 wells and 2 wells, barrier width 0.0310 nm'],
    [{ kind: 'show-psi', open: false, xwid: 0.031, states: [] }, 'Show psi and energy (finished): no state drawn, barrier width 0.0310 nm'],
    [{ kind: 'show-bands', open: true, wells: 6, xwid: 0.1 }, 'Show energy bands: 6 wells, barrier width 0.1000 nm'],
  ];
  const lines = await page.evaluate(async (views) => {
    const { captionLines } = await import('./picture_caption.js');
    return views.map((view) => captionLines(view && { view }, 'vek-TESTS', new Date(Date.UTC(2026, 11, 25, 5, 40))));
  }, cases.map(([view]) => view));
  assert.deepEqual(lines, cases.map(([, shown]) => [shown, 'Tunwel, window "vek-TESTS", saved 2026-12-25 05:40 UTC']));
});
