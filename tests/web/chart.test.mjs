// The Readings panel's chart over run files whose levels are absurd or have
// no range, which the reader accepts: a bracket of 1e12 eV (a level at
// 5.2e11 eV), no brackets at all (every level 0), every bracket [5, 5] eV
// (every level 5 eV). Show bands opens, the page keeps answering, its chart has a
// handful of ticks, no attribute of it is NaN, and without levels to show
// it says so. Every page shows the readings, so on the served program a
// second page looks on; on the site, a run file opened in the page is
// charted afresh. The axis's step is checked over ranges from 1e-300 to 1e15
// against what a nice axis is.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import {
  finishOpenView, launchBrowser, onSite, openPage, settle, shippedRunFile, startTunwel,
} from './harness.mjs';

const shipped = await readFile(shippedRunFile, 'utf8');
const isBracket = (line) => /# width 0\.\d+, \d wells?, band \d, (lower|upper)$/.test(line);
const edited = (edit) => `${edit(shipped.replace(/\n$/, '').split('\n')).join('\n')}\n`;

const cases = [
  {
    name: 'a bracket of 1e12 eV: e1 of six wells at 5e11 eV',
    runFile: edited((lines) => lines.map((l) => (l.endsWith('# width 0.020, 6 wells, band 0, upper') ? l.replace(/^3\.6829 /, '1e12 ') : l))),
    levels: true,
  },
  {
    name: 'no brackets (nint 0): every level 0',
    runFile: edited((lines) => lines.filter((l) => !isBracket(l)).map((l) => l.replace(/^11 0\.02 0\.008 1e-7 /, '0 0.02 0.008 1e-7 '))),
    levels: false,
  },
  {
    name: 'every bracket [5, 5] eV: every level 5 eV',
    runFile: edited((lines) => lines.map((l) => (isBracket(l) ? l.replace(/^[^#]+/, (v) => `${v.trim().split(/\s+/).map(() => '5').join(' ')}  `) : l))),
    levels: false,
  },
];

// One browser for the file; each test closes its pages and its program before it asserts.
let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

async function endTest(pages, tunwel) {
  try {
    await Promise.all(pages.map((page) => page.close()));
  } finally {
    await tunwel.stop();
  }
}

// A promise's value, or 'frozen' if it takes longer than `ms`.
const within = (promise, ms) => Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve('frozen'), ms))]);

// What the chart shows, read in the page.
function chartFacts() {
  const svg = document.querySelector('#readings svg.fan-chart');
  const elements = [...svg.querySelectorAll('*')];
  return {
    elements: elements.length,
    notANumber: elements.flatMap((e) => [...e.attributes].filter((a) => /NaN|Infinity/.test(a.value)).map((a) => `${e.tagName} ${a.name}="${a.value}"`)),
    bold: svg.querySelectorAll('polyline.level.bold').length,
    energyTicks: [...svg.querySelectorAll('.tick-label')].filter((t) => t.getAttribute('text-anchor') === 'end').map((t) => t.textContent),
    widthTicks: [...svg.querySelectorAll('.tick-label')].filter((t) => t.getAttribute('text-anchor') === 'middle').map((t) => t.textContent),
    sentence: svg.querySelector('.no-levels')?.textContent ?? null,
    cursorShown: getComputedStyle(svg.querySelector('.cursor')).display !== 'none',
    label: svg.getAttribute('aria-label'),
  };
}

async function watched(browser, url) {
  const page = await openPage(browser, url, { viewport: { width: 1500, height: 900 } });
  page.consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.consoleErrors.push(m.text()); });
  return page;
}

for (const c of cases) {
  test(`the chart, ${c.name}: the page answers, a handful of ticks, no NaN`, { timeout: 90000 }, async () => {
    const tunwel = await startTunwel({ runFile: c.runFile });
    const results = [];
    let pages = [];
    try {
      pages = [await watched(browser, tunwel.url)];
      if (!onSite) pages.push(await watched(browser, tunwel.url));
      await pages[0].locator('#menubar').getByText('ShownE', { exact: true }).click({ timeout: 10000 });
      for (const page of pages) {
        const shown = await within(page.waitForFunction(() => document.querySelector('#readings svg.fan-chart polyline, #readings svg.fan-chart .no-levels'),
          null, { timeout: 20000 }).then(() => 'shown', (e) => e.message), 25000);
        const answer = await within(page.evaluate(() => 6 * 7), 1000);
        const facts = answer === 42 ? await within(page.evaluate(chartFacts), 5000) : null;
        results.push({ shown, answer, facts, errors: [...page.errors, ...page.consoleErrors] });
      }
    } finally {
      await endTest(pages, tunwel);
    }
    for (const [i, r] of results.entries()) {
      const which = `page ${i + 1}`;
      assert.equal(r.shown, 'shown', `${which}: the chart is drawn`);
      assert.equal(r.answer, 42, `${which}: the page answers within 1 s`);
      assert.deepEqual(r.errors, [], `${which}: no errors`);
      const f = r.facts;
      assert.ok(f.elements <= 80, `${which}: ${f.elements} elements`);
      assert.deepEqual(f.notANumber, [], which);
      if (c.levels) {
        assert.equal(f.bold, 12, `${which}: the twelve levels`);
        assert.ok(f.energyTicks.length >= 3 && f.energyTicks.length <= 12, `${which}: energy ticks ${f.energyTicks}`);
        assert.ok(f.energyTicks.at(-1).includes('e+11'), `${which}: the axis reaches the level at 5e11 eV: ${f.energyTicks}`);
        assert.deepEqual(f.widthTicks, ['0.02', '0.04', '0.06', '0.08', '0.10'], which);
        assert.equal(f.sentence, null, which);
        assert.ok(f.cursorShown, which);
      } else {
        assert.equal(f.sentence, 'No levels to chart for this run file.', which);
        assert.equal(f.bold + f.energyTicks.length + f.widthTicks.length, 0, `${which}: an empty chart`);
        assert.equal(f.cursorShown, false, which);
        assert.match(f.label, /^Levels of 6 wells against barrier width from 0\.0200 nm to 0\.1000 nm: No levels to chart/, which);
      }
    }
  });
}

test('an axis has at most its number of steps, covers its range, and steps by 1, 2 or 5 times a power of ten',
  { timeout: 60000 }, async () => {
    const tunwel = await startTunwel();
    const ranges = [[0, 38.7669], [0, 78.1439], [0.02, 0.1], [0, 5.2e11], [-3, 1e15], [-1e15, 1e15], [1e-300, 3e-300],
      [4.4856, 4.4857], [0, 1], [0, 0.5], [-7.5, -2.5]];
    let axes;
    const pages = [];
    try {
      const page = await openPage(browser, tunwel.url);
      pages.push(page);
      axes = await page.evaluate(async (ranges) => {
        const { niceAxis } = await import(new URL('chart_axis.js', location.href));
        return ranges.map(([lo, hi]) => niceAxis(lo, hi, 8));
      }, ranges);
    } finally {
      await endTest(pages, tunwel);
    }
    ranges.forEach(([lo, hi], i) => {
      const a = axes[i];
      const name = `[${lo}, ${hi}]`;
      assert.ok(a, name);
      assert.ok(a.ticks.length >= 2 && a.ticks.length <= 9, `${name}: ${a.ticks.length} ticks`);
      const ulps = (v) => 1e-12 * Math.abs(v);  // the ends are multiples of the step, rounded
      assert.ok(a.from <= lo + ulps(lo) && a.to >= hi - ulps(hi), `${name}: from ${a.from} to ${a.to}`);
      const mantissa = a.step / 10 ** Math.floor(Math.log10(a.step) + 1e-9);
      assert.ok([1, 2, 5].some((m) => Math.abs(mantissa - m) < 1e-9), `${name}: step ${a.step}`);
      // The smallest such step: the next smaller one would need more than 8.
      const smaller = { 1: 0.5, 2: 0.5, 5: 0.4 }[Math.round(mantissa)] * a.step;
      assert.ok(Math.ceil(hi / smaller) - Math.floor(lo / smaller) > 8, `${name}: step ${a.step} is the finest`);
    });
    assert.deepEqual(axes[0].ticks, [0, 5, 10, 15, 20, 25, 30, 35, 40], 'tens of eV, in fives as before');
  });

test('a run file opened in the page charts its own levels, of the same wells as before', {
  timeout: 90000, skip: !onSite && 'the site alone opens a run file in the page',
}, async () => {
  const tunwel = await startTunwel();
  const ticks = [];
  let errors;
  const pages = [];
  try {
    const page = await watched(browser, tunwel.url);
    pages.push(page);
    const showBands = async () => {
      await page.locator('#menubar').getByText('ShownE', { exact: true }).click();
      await settle(page);
      ticks.push((await page.evaluate(chartFacts)).energyTicks);
      await finishOpenView(page);
    };
    await showBands();
    const runs = await page.evaluate(() => window.tunwel.stats.opened);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-run-file')]);
    await chooser.setFiles({ name: 'twl.run', mimeType: 'text/plain', buffer: Buffer.from(cases[0].runFile) });
    await page.waitForFunction((runs) => window.tunwel.stats.opened > runs && window.tunwel.state, runs);
    await settle(page);
    await showBands();
    errors = [...page.errors, ...page.consoleErrors];
  } finally {
    await endTest(pages, tunwel);
  }
  assert.match(ticks[0].at(-1), /^[1-4]\d$/, `the shipped run file: tens of eV, ${ticks[0]}`);
  assert.ok(ticks[1].at(-1).includes('e+11'), `the opened one: ${ticks[1]}`);
  assert.deepEqual(errors, []);
});
