// The explorations in the Readings panel read as a teacher reads them: the
// charts and tables of each view they belong to, their numbers against
// tunwel-states and tunwel-levels run on the same run file, their CSV, the
// fan chart's crystal bands, the tunnelling animation by keyboard and with
// reduced motion, the band commands of Show energy bands, and the charts'
// lines against their background.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import {
  binary, chooseMenu, control, endAll, finishOpenView, launchBrowser, onSite, openPage, settle, startTunwel,
} from './harness.mjs';

let tunwel;
let browser;
let page;
before(async () => {
  tunwel = await startTunwel();
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url, { viewport: { width: 1500, height: 900 } });
});
after(async () => {
  await endAll(browser, tunwel);
  assert.deepEqual(page?.errors ?? [], []);
});

const panel = () => page.locator('#readings');
const section = (name) => panel().locator(`section.explore.${name}`);

// A tool's CSV output, run where the program runs: its header and rows of fields.
async function tool(name, ...args) {
  const { stdout } = await promisify(execFile)(path.join(path.dirname(binary), name), args, { cwd: tunwel.dir });
  const [header, ...rows] = stdout.trim().split('\n');
  return { header, rows: rows.map((r) => r.split(',')) };
}

// CSV text as the same header and rows.
function parsed(text) {
  const [header, ...rows] = text.trim().split('\n');
  return { header, rows: rows.map((r) => r.split(',')) };
}

// Two tables of CSV fields equal, numbers within `tolerance`.
function sameRows(actual, expected, tolerance) {
  assert.equal(actual.header, expected.header);
  assert.equal(actual.rows.length, expected.rows.length);
  actual.rows.forEach((row, i) => row.forEach((field, j) => {
    const want = expected.rows[i][j];
    if (Number.isNaN(Number(want))) assert.equal(field, want);
    else assert.ok(Math.abs(Number(field) - Number(want)) <= tolerance, `row ${i} field ${j}: ${field} against ${want}`);
  }));
}

async function downloaded(name) {
  const [download] = await Promise.all([page.waitForEvent('download'),
    panel().getByRole('button', { name, exact: true }).click()]);
  return readFile(await download.path(), 'utf8');
}

async function cells(caption) {
  const table = panel().locator('table', { has: page.locator('caption', { hasText: caption }) });
  return table.locator('tbody tr').evaluateAll((rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));
}

// The width bar let go at `pos` (the explorations follow a let-go bar).
async function width(pos) {
  await page.evaluate((p) => window.tunwel.send({ do: 'scroll', id: 70, code: 4, pos: p }), pos);
  await settle(page);
}

const animationTime = async () => Number((await section('tunnel').locator('.clock').textContent()).match(/[\d.]+/)[0]);

test('Show psi: where the electron is, state by state, equals tunwel-states', { timeout: 60000 }, async () => {
  await chooseMenu(page, 'ShowEandPsi');
  await width(375);
  await control(page, 710).click();  // Save ee-psi: e1 and e2 of four wells together
  await control(page, 515).click();
  await control(page, 516).click();
  await settle(page);
  const chart = section('probability').locator('svg.explore-chart');
  await chart.locator('polyline.curve[data-label="e2"]').waitFor();
  assert.equal(await chart.locator('polyline.curve').count(), 2);
  assert.match(await chart.getAttribute('aria-label'), /^\|psi\|² of e1, e2 over 4 wells/);

  // The teacher's numbers: 7.1 %, 40.3 %, 40.3 %, 7.1 % in the wells and 5.2 % inside the barriers.
  const table = await cells('Probability of finding the electron');
  assert.deepEqual(table.map((r) => r.slice(0, 2)),
    [['well 1', '7.1 %'], ['well 2', '40.3 %'], ['well 3', '40.3 %'], ['well 4', '7.1 %'], ['barriers', '5.2 %']]);
  // The chart's data as a table: every position, each state's |psi|².
  await section('probability').locator('.chart-data summary').click();
  await section('probability').locator('.chart-data tbody tr').first().waitFor();
  const data = await cells('|psi|² (1/nm) at x');
  assert.equal(data.length, 4 * 24 + 1);
  assert.equal(data[0].length, 3);

  for (const [n, label] of [[1, 'e1'], [2, 'e2']]) {
    const expected = await tool('tunwel-states', '--wells', '4', '--pos', '375', '--state', String(n));
    expected.rows.forEach((r, i) => assert.equal(table[i][n], `${(100 * Number(r[1])).toFixed(1)} %`));
    sameRows(parsed(await downloaded(`Download ${label} CSV`)), expected, 1e-9);
  }
});

test('Show psi: the crystal\'s bands and the row\'s levels on them equal tunwel-levels', { timeout: 60000 }, async () => {
  const crystal = section('crystal');
  await crystal.locator('svg.explore-chart circle.dot').first().waitFor();
  assert.equal(await crystal.locator('circle.dot').count(), 8);
  assert.match(await crystal.locator('svg.explore-chart').getAttribute('aria-label'), /^E\(k\) of the crystal/);
  assert.match(await crystal.locator('svg.explore-chart').textContent(), /reduced zone/);

  const bands = await tool('tunwel-levels', '--crystal', '--csv', '--pos', '375');
  sameRows(parsed(await downloaded('Download bands CSV')), bands, 1e-9);
  const shown = await cells('Crystal and row: band edges');
  bands.rows.forEach((r, i) => assert.deepEqual([shown[0][i + 1], shown[1][i + 1]], [Number(r[3]).toFixed(7), Number(r[4]).toFixed(7)]));

  const bloch = await tool('tunwel-levels', '--bloch', '--csv', '--pos', '375');
  const fourWells = { header: bloch.header, rows: bloch.rows.filter((r) => r[2] === '2') };
  sameRows(parsed(await downloaded('Download levels CSV')), fourWells, 1e-7);

  // The fan chart shades both bands behind the levels.
  assert.equal(await panel().locator('.fan-chart polygon.crystal-band').count(), 2);
});

test('Two wells: the period h/(E2 - E1) stated and marked, the tunnelling CSV equals tunwel-states', { timeout: 60000 }, async () => {
  await control(page, 501).click();  // Clear
  await control(page, 511).click();
  await settle(page);
  const tunnel = section('tunnel');
  await tunnel.getByText(/2 wells, band 1/).waitFor();
  const period = Number((await tunnel.getByText(/Period h/).textContent()).match(/= ([\d.]+) fs/)[1]);
  const levels = await tool('tunwel-levels', '--csv', '--pos', '375');
  const [e1, e2] = levels.rows.filter((r) => r[2] === '1').map((r) => Number(r[5]));
  const h = 4.135667696;  // eV·fs
  assert.ok(Math.abs(period - h / (e2 - e1)) < 2e-3, `${period} against ${h / (e2 - e1)}`);
  assert.ok(await tunnel.locator('line.period').count() >= 1);

  const csv = parsed(await downloaded('Download tunnelling CSV'));
  const times = [...new Set(csv.rows.map((r) => r[0]))].filter((_, i) => i % 40 === 0);
  const expected = await tool('tunwel-states', '--tunnel', '--wells', '2', '--pos', '375', '--times', times.join(','));
  sameRows({ header: csv.header, rows: csv.rows.filter((r) => times.includes(r[0])) }, expected, 2e-6);
});

test('The animation plays, pauses and steps by keyboard', { timeout: 60000 }, async () => {
  const tunnel = section('tunnel');
  const play = tunnel.getByRole('button', { name: /^(Play|Pause)$/ });
  await tunnel.getByRole('button', { name: 'Start in well 1' }).click();
  assert.equal(await play.getAttribute('aria-pressed'), 'true');
  await page.waitForFunction(() => /t = (?!0\.00)/.test(document.querySelector('.tunnel .clock').textContent));
  await play.focus();
  await page.keyboard.press('Space');
  assert.equal(await play.getAttribute('aria-pressed'), 'false');
  const paused = await animationTime();
  await page.waitForTimeout(300);
  assert.equal(await animationTime(), paused);
  await page.keyboard.press('ArrowRight');
  const stepped = await animationTime();
  assert.ok(stepped > paused, `${stepped} after ${paused}`);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.ok(await animationTime() < stepped);
  await page.keyboard.press('Space');
  assert.equal(await play.getAttribute('aria-pressed'), 'true');
  await page.keyboard.press('Space');
  assert.equal(await play.getAttribute('aria-pressed'), 'false');
  // The keys stayed in the panel: the view's dialog got none (the state drawn is still e1 of two wells).
  assert.match(await panel().locator('.view-readings').textContent(), /e1/);
});

test('Show bands: the tunnel\'s band by the panel\'s buttons, the crystal, no probability', { timeout: 60000 }, async () => {
  await finishOpenView(page);
  await chooseMenu(page, 'ShownE');
  await width(375);
  const tunnel = section('tunnel');
  await tunnel.getByText(/6 wells, band 1/).waitFor();
  assert.equal(await section('probability').isHidden(), true);
  await section('crystal').locator('circle.dot').first().waitFor();
  assert.equal(await section('crystal').locator('circle.dot').count(), 12);
  const band2 = tunnel.getByRole('button', { name: 'Band 2' });
  await band2.click();
  await settle(page);
  await tunnel.getByText(/6 wells, band 2/).waitFor();
  assert.equal(await tunnel.getByRole('button', { name: 'Band 2' }).getAttribute('aria-pressed'), 'true');
  const csv = parsed(await downloaded('Download tunnelling CSV'));
  const expected = await tool('tunwel-states', '--tunnel', '--wells', '6', '--pos', '375', '--band', '2', '--times', csv.rows[7][0]);
  sameRows({ header: csv.header, rows: csv.rows.filter((r) => r[0] === csv.rows[7][0]) }, expected, 2e-6);
  await tunnel.getByRole('button', { name: 'Band 1' }).click();
  await settle(page);
  await tunnel.getByText(/6 wells, band 1/).waitFor();
});

// Each visible chart's accessible name and the contrast of its lines
// against its background, as the browser draws them.
const chartContrasts = () => panel().evaluate((p) => {
  const lum = (c) => {
    const [r, g, b] = c.match(/\d+/g).slice(0, 3).map((v) => {
      const s = Number(v) / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  return [...p.querySelectorAll('svg.explore-chart')].filter((s) => s.checkVisibility()).map((s) => ({
    name: s.getAttribute('aria-label'),
    ratios: [...s.querySelectorAll('polyline.curve')].map((l) => {
      const [a, b] = [lum(getComputedStyle(l).stroke), lum(getComputedStyle(s).backgroundColor)].sort((x, y) => y - x);
      return (a + 0.05) / (b + 0.05);
    }),
  }));
});

test('Every chart line stands out 3:1 from its chart, in forced colours too, and each chart is named', { timeout: 60000 }, async () => {
  for (const forcedColors of ['none', 'active']) {
    await page.emulateMedia({ forcedColors });
    const found = await chartContrasts();
    assert.ok(found.length >= 3);
    for (const chart of found) {
      assert.ok(chart.name.length > 20, chart.name);
      assert.ok(chart.ratios.length > 0, chart.name);
      for (const r of chart.ratios) assert.ok(r >= 3, `${forcedColors}: ${chart.name}: ${r}`);
    }
  }
  await page.emulateMedia({ forcedColors: 'none' });
});

test('Help says how to read each exploration and its keys', { timeout: 30000 }, async () => {
  const help = panel().locator('details.help');
  await help.locator('summary').click();
  for (const heading of ['Where the electron is', 'Tunnelling in time', 'The crystal\'s bands'])
    await help.getByRole('heading', { name: heading, exact: true }).waitFor();
  const text = await help.textContent();
  assert.match(text, /Band 2's states are nearly zero at a well's centre/);
  assert.match(text, /Space plays and pauses/);
  assert.match(text, /k = jπ\/\(N d\)/);
  await help.locator('summary').click();
});

test('With reduced motion asked for, Start in well 1 leaves the animation paused', { timeout: 60000 }, async () => {
  const reduced = await openPage(browser, tunwel.url, { viewport: { width: 1500, height: 900 } });
  await reduced.emulateMedia({ reducedMotion: 'reduce' });
  if (onSite) await chooseMenu(reduced, 'ShownE');  // each page its own program
  const tunnel = reduced.locator('#readings section.explore.tunnel');
  await tunnel.getByText(/6 wells, band/).waitFor();
  await tunnel.getByRole('button', { name: 'Start in well 1' }).click();
  const pressed = await tunnel.getByRole('button', { name: 'Play' }).getAttribute('aria-pressed');
  await reduced.waitForTimeout(300);
  const clock = await tunnel.locator('.clock').textContent();
  const errors = reduced.errors;
  await reduced.close();
  assert.equal(pressed, 'false');
  assert.equal(clock, 't = 0.00 fs');
  assert.deepEqual(errors, []);
});
