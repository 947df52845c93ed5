// The site over many runs and on huge run files: a run that is over, ended
// or left behind for a new one, gives back its module and memory, and a run
// file with a line of 20 MB is read without freezing the page.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, onSite, openPage, runHeadless, shippedRunFile, startTunwel } from '../harness.mjs';
import { downloadLog, freshRun, openRunFile } from './runs.mjs';

let site;
let shipped;
before(async () => {
  site = await startTunwel();
  shipped = await readFile(shippedRunFile, 'utf8');
});
after(async () => {
  await site?.stop();
});

const options = { skip: !onSite && 'the site alone runs the program in the page' };

// The resident memory of the browser's renderers in MB, after garbage
// collection: the modules' memories lie outside the JavaScript heap, so only
// the processes show what they keep. The browser holds the one page.
async function rendererMemory(browserSession, pageSession) {
  for (let i = 0; i < 3; ++i) {
    await pageSession.send('HeapProfiler.collectGarbage');
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  let kb = 0;
  for (const p of processInfo.filter((p) => p.type === 'renderer')) {
    const status = await readFile(`/proc/${p.id}/status`, 'utf8').catch(() => '');
    kb += Number(status.match(/^VmRSS:\s+(\d+)/m)?.[1] ?? 0);
  }
  return kb / 1024;
}

async function quit(page) {
  await page.locator('#menubar').getByText('Quit', { exact: true }).click();
  await page.waitForFunction(() => window.tunwel.endedStatus !== null);
}

const notText = Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 151 + 7) % 256));
const brokenLine = () => shipped.replace(/^.*# Line 3:.*$/m, 'x y z  # not numbers');

async function answerBox(page) {
  await page.locator('.message-box').getByText('OK').click();
  await page.waitForFunction(() => window.tunwel.endedStatus !== null);
}

// Each a run of the program, after which the one before is over.
const runs = [
  ['"Start again" after Quit', async (page) => {
    await quit(page);
    await freshRun(page, () => page.click('#start-again'));
  }],
  ['"Open run file…" while the program runs', (page) => openRunFile(page, shipped)],
  ['"Open run file…" on a file that is not text, left at its message box', async (page) => {
    await openRunFile(page, notText, { picture: false });
    await page.locator('.message-box').waitFor();
  }],
  ['a failed run, ended from its message box', async (page) => {
    await openRunFile(page, brokenLine(), { picture: false });
    await answerBox(page);
  }],
];

for (const [name, run] of runs) {
  test(`60 runs, ${name}: the renderer keeps no more than 20 MB of them`, { ...options, timeout: 180000 }, async () => {
    const browser = await launchBrowser();
    let grown;
    let errors;
    try {
      const page = await openPage(browser, site.url);
      const browserSession = await browser.newBrowserCDPSession();
      const pageSession = await page.context().newCDPSession(page);
      // The first run also fills what the page keeps once (code tiers, caches).
      await run(page);
      const before = await rendererMemory(browserSession, pageSession);
      for (let i = 0; i < 60; ++i) await run(page);
      grown = await rendererMemory(browserSession, pageSession) - before;
      errors = page.errors;
    } finally {
      await browser.close();
    }
    assert.ok(grown < 20, `${grown.toFixed(1)} MB more after 60 runs`);
    assert.deepEqual(errors, []);
  });
}

// Given as a file on disk, which the browser reads as it reads a user's: the
// page neither freezes on it nor takes long, and the log is the native one.
const hugeFiles = [
  ['a title line of 20 MB', () => shipped.replace(/^Tunwel/, `Tunwel ${'x'.repeat(20e6)}`), true],
  ['one line of 20 MB without a line end, which is trouble', () => 'x'.repeat(20e6), false],
];

test('a run file with a line of 20 MB is read within 1 s, as the native program reads it', { ...options, timeout: 120000 }, async () => {
  const dir = await mkdtemp(path.join(tmpdir(), 'tunwel-huge-'));
  const browser = await launchBrowser();
  try {
    for (const [name, text, works] of hugeFiles) {
      const file = path.join(dir, 'twl.run');
      await writeFile(file, text());
      const native = await runHeadless('', text());
      const page = await openPage(browser, site.url);
      await page.evaluate(() => {
        window.longestTask = 0;
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
        }).observe({ type: 'longtask' });
        document.addEventListener('change', () => { window.chosenAt = performance.now(); }, { capture: true });
      });
      await openRunFile(page, { path: file }, { picture: works });
      const [took, longest] = await page.evaluate(() => [performance.now() - window.chosenAt, window.longestTask]);
      if (!works) await answerBox(page);
      const log = await downloadLog(page);
      const errors = page.errors;
      await page.close();
      assert.ok(took < 1000, `${name}: read and shown in ${took} ms`);
      assert.ok(longest < 1000, `${name}: the page was frozen for ${longest} ms`);
      assert.equal(log, native.log, `${name}: the native log`);
      assert.deepEqual(errors, [], name);
    }
  } finally {
    await browser.close();
    await rm(dir, { recursive: true, force: true });
  }
});
