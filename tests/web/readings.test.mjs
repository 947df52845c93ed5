// The Readings panel read as a user reads it: its text and table cells
// against tunwel-levels run on the same run file, the CSV it downloads and
// copies, Help, the canvas's accessible name and the live region after a
// drag, its place beside or below the window, hiding it, and the same panel
// on a second page.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import {
  binary, chooseMenu, control, dialog, dragThumb, endAll, finishOpenView, launchBrowser, onSite, openPage, settle, startTunwel,
} from './harness.mjs';
import { eachMessage } from './raw_page.mjs';

let tunwel;
let browser;
let page;
before(async () => {
  tunwel = await startTunwel();
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url, { viewport: { width: 1500, height: 900 } });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: tunwel.origin });
});
after(async () => {
  await endAll(browser, tunwel);
  assert.deepEqual(page?.errors ?? [], []);
});

const panel = () => page.locator('#readings');
const position = async (id) => Number(await control(page, id).getAttribute('data-pos'));

// tunwel-levels's rows at these positions, run where the program runs.
async function levels(...positions) {
  const args = ['--csv', ...positions.flatMap((p) => ['--pos', String(p)])];
  const { stdout } = await promisify(execFile)(path.join(path.dirname(binary), 'tunwel-levels'), args,
    { cwd: tunwel.dir, maxBuffer: 1 << 24 });
  const [header, ...rows] = stdout.trim().split('\n');
  return { header, rows, energy: (pos, itype, band, ist) => Number(rows.find((r) => r.startsWith(`${pos},`)
    && r.split(',').slice(2, 5).join(',') === `${itype},${band},${ist}`).split(',')[5]) };
}

// The body cells of the panel's table with this caption, row by row.
async function cells(caption) {
  const table = panel().locator('table', { has: page.locator('caption', { hasText: caption }) });
  return table.locator('tbody tr').evaluateAll((rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
}

async function downloaded(button) {
  const [download] = await Promise.all([page.waitForEvent('download'), panel().getByRole('button', { name: button, exact: true }).click()]);
  return readFile(await download.path(), 'utf8');
}

async function finish(id) {
  await control(page, id).click();
  await settle(page);
}

test('Show bands: the table, the band edges, the CSV and the canvas name follow the width bar', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShownE');
  await dragThumb(page, 70, 45);
  const pos = await position(70);
  assert.ok(pos > 0, 'the bar moved');
  const l = await levels(pos);
  const want = (band, ist) => l.energy(pos, 3, band, ist);

  const twelve = await cells('The twelve levels');
  assert.equal(twelve.length, 12);
  twelve.forEach((row, i) => {
    const band = Math.floor(i / 6);
    const ist = i % 6;
    assert.deepEqual([row[0], row[2], row[3], row[4]], [`e${i + 1}`, String(band + 1), String(ist + 1), want(band, ist).toFixed(7)]);
  });
  const edges = [0, 1].map((band) => [0, 1, 2, 3, 4, 5].map((ist) => want(band, ist)));
  const bands = await cells('Bands');
  bands.forEach((row, band) => {
    assert.equal(row[1], Math.min(...edges[band]).toFixed(7));
    assert.equal(row[2], Math.max(...edges[band]).toFixed(7));
  });
  assert.match(await panel().textContent(), /Gap between the bands: \d+\.\d{7} eV/);
  const headers = await panel().locator('table').first().locator('thead th').allTextContents();
  assert.deepEqual(headers, ['Level', 'Colour', 'Band', 'State', 'Energy (eV)']);

  // The canvas is named by the picture's numbers; after the drag the live region says them.
  const xwid = Number(l.rows.find((r) => r.startsWith(`${pos},`)).split(',')[1]).toFixed(4);
  const name = `Show bands, barrier ${xwid} nm: band 1 from ${Math.min(...edges[0]).toFixed(4)} to `
    + `${Math.max(...edges[0]).toFixed(4)} eV, band 2 from ${Math.min(...edges[1]).toFixed(4)} to ${Math.max(...edges[1]).toFixed(4)} eV`;
  assert.equal(await page.locator('#surface').getAttribute('aria-label'), name);
  assert.equal(await page.locator('#surface').getAttribute('role'), 'img');
  await page.waitForFunction((n) => document.querySelector('#readings [aria-live="polite"]').textContent === n, name);

  // The table as CSV: tunwel-levels's columns and digits, with the label.
  const table = await downloaded('Download CSV');
  const csvRows = l.rows.filter((r) => r.split(',')[2] === '3');
  assert.equal(table, `${l.header},label\n${csvRows.map((r, i) => `${r},e${i + 1}`).join('\n')}\n`);
  await panel().getByRole('button', { name: 'Copy CSV' }).click();
  await page.waitForFunction(() => document.querySelector('#readings .copied').textContent === 'Copied.');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), table);

  // The chart's data are tunwel-levels's rows for six wells at its positions.
  const chart = await downloaded('Download chart CSV');
  const all = await levels(...Array.from({ length: 101 }, (_, i) => 10 * i));
  assert.equal(chart, `${all.header}\n${all.rows.filter((r) => r.split(',')[2] === '3').join('\n')}\n`);
  const svg = panel().locator('svg.fan-chart');
  assert.equal(await svg.locator('polyline.level.bold').count(), 12);
  assert.match(await svg.getAttribute('aria-label'), new RegExp(`^Levels of 6 wells against barrier width .*cursor at ${xwid} nm$`));
  await finish(600);
});

test('Try energy: the trial log, its bracket and Check, from the keyboard', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'TryE');
  // The coarse bar has the focus: each Page Down is a trial 1 eV higher.
  for (let i = 0; i < 5; i++) {
    await page.keyboard.press('PageDown');
    await settle(page);
  }
  const log = await cells('Trial log');
  assert.deepEqual(log.map((r) => r[1]), ['3.200000', '4.200000', '5.200000', '6.200000', '7.200000', '8.200000']);
  assert.deepEqual(log.map((r) => r[3]), ['', '', '', '', '', 'yes']);
  const bracket = await panel().locator('.brackets li').allTextContents();
  assert.equal(bracket.length, 1);
  assert.match(bracket[0], /^An odd number of levels lies between 7\.200000 and 8\.200000 eV; secant estimate 7\.\d{6} eV\.$/);
  assert.doesNotMatch(await panel().textContent(), /e1 = /, 'the level stays hidden until Check');

  await panel().getByRole('button', { name: 'Check' }).click();
  await settle(page);
  const e1 = (await levels(0)).energy(0, 0, 0, 0).toFixed(7);
  assert.match(await panel().textContent(), new RegExp(`Between 7\\.200000 and 8\\.200000 eV: e1 = ${e1} eV; the secant estimate is off by`));
  const table = await downloaded('Download CSV');
  assert.equal(table.split('\n')[0], 'pos,xwid,itype,energy,yend,sign_change');
  assert.equal(table.split('\n')[6], `0,0.02000,0,8.2000000000,${log[5][2]},1`);

  await panel().getByRole('button', { name: 'Clear log' }).click();
  await settle(page);
  assert.match(await panel().textContent(), /Trial log: empty/);
  assert.equal(await page.locator('#surface').getAttribute('aria-label'),
    `Try energy, 1 well, barrier 0.0200 nm: energy 8.200000 eV, yend ${log[5][2]}`);
  await finish(700);
  assert.match(await panel().locator('h3').first().textContent(), /Try Energy \(finished\)/);
});

test('Show psi: the legend of the states drawn, their energies and the live region', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShowEandPsi');
  await control(page, 519).click();
  await settle(page);
  await dragThumb(page, 70, 30);
  const pos = await position(70);
  await control(page, 710).click();
  await control(page, 520).click();
  await control(page, 803).click();
  await settle(page);
  const l = await levels(pos);
  const states = await cells('States drawn');
  assert.deepEqual(states.map((r) => [r[0], r[2], r[3], r[4]]),
    [['e1', '6', '1', l.energy(pos, 3, 0, 0).toFixed(7)], ['e2', '6', '1', l.energy(pos, 3, 0, 1).toFixed(7)]]);
  const swatches = await panel().locator('table .colour').allTextContents();
  assert.deepEqual(swatches.map((w) => w.trim()), ['orange', 'sky blue'], 'each state its own colour, by its word');
  assert.match(await panel().textContent(), /Envelope: 3 half-waves, amplitude 1/);
  const name = await page.locator('#surface').getAttribute('aria-label');
  assert.match(name, /^Show psi and energy, barrier 0\.\d{4} nm: e1 of 6 wells at \d\.\d{4} eV, e2 of 6 wells at \d\.\d{4} eV, envelope of 3 half-waves$/);
  await page.waitForFunction((n) => document.querySelector('#readings [aria-live="polite"]').textContent === n, name);
  await finish(500);
});

test('Try energy: the log by energy with its sign changes, a bracket of more levels than Check solves', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'TryE');
  const log = () => cells('Trial log');
  assert.deepEqual((await log()).map((r) => r[1]), ['3.200000'], 'opening the view logs its trial');
  // The coarse bar's ends: 100 eV, then 0 eV.
  for (const key of ['End', 'Home']) {
    await page.keyboard.press(key);
    await settle(page);
  }
  const rows = await log();
  assert.deepEqual(rows.map((r) => [r[0], r[1], r[3]]),
    [['3', '0.000000', ''], ['1', '3.200000', ''], ['2', '100.000000', 'yes']], 'the sign change from the row above');
  const brackets = await panel().locator('.brackets li').allTextContents();
  assert.equal(brackets.length, 1);
  const m = brackets[0].match(/^An odd number of levels lies between 3\.200000 and 100\.000000 eV; secant estimate (\d+\.\d{6}) eV\.$/);
  assert.ok(m, brackets[0]);
  // The zero of the line through the two trials, from the yend shown.
  const [ya, yb] = [Number(rows[1][2]), Number(rows[2][2])];
  assert.ok(Math.abs(Number(m[1]) - (3.2 - (ya * (100 - 3.2)) / (yb - ya))) < 1e-3, m[1]);
  await panel().getByRole('button', { name: 'Check' }).click();
  await settle(page);
  const l = await levels(0);
  const [e1, e2] = [0, 1].map((ist) => l.energy(0, 0, 0, ist).toFixed(7));
  assert.match(await panel().textContent(), new RegExp(`Between 3\\.200000 and 100\\.000000 eV: e1 = ${e1} eV, e2 = ${e2} eV, `
    + 'and at least one level above the two bands that Check solves; the secant estimate is off by'));

  // A new number of wells starts the log afresh with its trial; "Copied." is of the view it was said in.
  await control(page, 412).click();
  await settle(page);
  assert.deepEqual((await log()).map((r) => r[1]), ['0.000000']);
  await panel().getByRole('button', { name: 'Copy CSV' }).click();
  await page.waitForFunction(() => document.querySelector('#readings .copied').textContent === 'Copied.');
  await finish(700);
  assert.equal(await panel().locator('.copied').textContent(), '', 'cleared when the view changes');
});

test('Help says what the views show, what yend is, the units, the end of a view and the keys', { timeout: 30000 }, async () => {
  const help = panel().locator('details.help');
  await help.locator('summary').click();
  const text = await help.textContent();
  for (const words of ['Try energy', 'Show psi and energy', 'Show energy bands', 'yend is the wave function at the right wall',
    'in eV', 'in nm', 'Finish ends a view', 'Tab and Shift+Tab', 'Page Up', 'F6 and Shift+F6',
    'A trial is logged when the view opens, when a bar stops moving (you let go of it, or of the key that moved it) and '
      + 'when you pick a number of wells']) assert.ok(text.includes(words), words);
  await help.locator('summary').click();
});

test('the panel stands beside a wide window, below a narrow one, and can be hidden for good', { timeout: 60000 }, async () => {
  const box = async (sel) => page.locator(sel).boundingBox();
  const windowBox = await box('#main-window');
  const beside = await box('#readings');
  assert.ok(beside.x >= windowBox.x + windowBox.width, 'beside');
  await page.setViewportSize({ width: 1100, height: 900 });
  await page.waitForFunction(() => window.innerWidth === 1100);
  const below = await box('#readings');
  const narrowWindow = await box('#main-window');
  assert.ok(below.y >= narrowWindow.y + narrowWindow.height - 1, 'below');
  const viewport = page.viewportSize();
  assert.ok(narrowWindow.width <= viewport.width + 1 && narrowWindow.y + narrowWindow.height <= viewport.height + 1,
    'the window fills the browser, the panel is below it');

  await page.locator('#readings-toggle').uncheck();
  assert.equal(await panel().isVisible(), false);
  await page.reload();
  await page.waitForFunction(() => window.tunwel?.state);
  assert.equal(await page.locator('#readings-toggle').isChecked(), false, 'remembered across a reload');
  assert.equal(await panel().isVisible(), false);
  await page.locator('#readings-toggle').check();
  assert.equal(await panel().isVisible(), true);
  await page.setViewportSize({ width: 1500, height: 900 });
});

test('every page shows the same readings', { timeout: 60000, skip: onSite && 'the program runs in each page' }, async () => {
  const other = await openPage(browser, tunwel.url, { viewport: { width: 1500, height: 900 } });
  await chooseMenu(page, 'TryE');
  await control(page, 418).click();
  await panel().getByRole('button', { name: 'Check' }).click();
  await settle(page);
  const text = (p) => p.locator('#readings .view-readings').innerText();
  await other.waitForFunction(() => document.querySelector('#readings .view-readings').innerText.includes('Check'));
  assert.equal(await text(other), await text(page));
  assert.match(await text(other), /Wells\s+8/);
  assert.equal(await other.locator('#surface').getAttribute('aria-label'), await page.locator('#surface').getAttribute('aria-label'));
  assert.deepEqual(other.errors, []);
  await other.close();
  await finish(700);
  assert.equal(await dialog(page, 'Try Energy').count(), 0);
});

test('readings of a kind of view the page does not know: the panel says so, and shows no table of another view',
  { timeout: 60000, skip: onSite && 'no socket to forge the readings on' }, async () => {
    const forged = await browser.newPage({ viewport: { width: 1500, height: 900 } });
    const errors = [];
    forged.on('pageerror', (e) => errors.push(e.message));
    // The program's readings as a newer program would send them.
    await forged.routeWebSocket(/\/ws/, (ws) => {
      const server = ws.connectToServer();
      ws.onMessage((m) => server.send(m));
      // A bundle's messages go on one by one, as the page takes them.
      server.onMessage((bundle) => eachMessage(bundle, (m) => {
        const j = typeof m === 'string' ? JSON.parse(m) : null;
        if (j?.t === 'readings' && j.part === 'view' && j.value) {
          j.value.kind = 'show-crystal';
          ws.send(JSON.stringify(j));
        } else {
          ws.send(typeof m === 'string' ? m : Buffer.from(m));
        }
      }));
    });
    await forged.goto(tunwel.url);
    await forged.waitForFunction(() => window.tunwel?.state);
    await chooseMenu(forged, 'ShownE');
    const said = forged.locator('#readings .readings-error');
    await said.waitFor();
    const text = await said.textContent();
    const visible = await said.isVisible();
    const tables = await forged.locator('#readings .view-readings table').count();
    const tools = await forged.locator('#readings .tools').isVisible();
    const label = await forged.locator('#surface').getAttribute('aria-label');
    await finishOpenView(forged);
    await forged.close();
    assert.match(text, /a kind of view that this page does not know: "show-crystal"/);
    assert.ok(visible);
    assert.equal(tables, 0, 'no view\'s layout taken for it');
    assert.equal(tools, false, 'no CSV of it');
    assert.equal(label, text);
    assert.deepEqual(errors, []);
  });
