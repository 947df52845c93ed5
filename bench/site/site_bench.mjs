// The static site in headless Chromium: the size of build-site/ and of its
// one-file page, and the time from navigation to the first picture on the
// canvas, the folder served by Python's file server on loopback and the
// one-file page opened from disk, each time in a fresh browser context
// (nothing cached).
// The width-bar drag runs over the site with the same benchmark as the
// served page: TUNWEL_TRANSPORT=site node bench/web/drag_latency.mjs
//
// TUNWEL_CPU_RATE=4 slows the page's CPU that many times (Chromium's
// throttling), about a school's cheap laptop.
//
//   tools/site/build && node bench/site/site_bench.mjs
import { readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser, siteDir, startSite } from '../../tests/web/harness.mjs';
import { firstPicture } from './first_picture.mjs';

const runs = 7;
const oneFile = 'tunwel-one-file.html';
const cpuRate = Number(process.env.TUNWEL_CPU_RATE ?? 1);

async function folderBytes(dir) {
  let total = 0;
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const p = path.join(dir, entry.name);
    if (entry.name === oneFile) continue;
    total += entry.isDirectory() ? await folderBytes(p) : (await stat(p)).size;
  }
  return total;
}

const bytes = await folderBytes(siteDir);
console.log(`build-site/ without ${oneFile}: ${(bytes / (1024 * 1024)).toFixed(2)} MiB (${bytes} bytes)`);
for (const name of ['tunwel.wasm', 'tunwel.js', oneFile])
  console.log(`  ${name}: ${((await stat(path.join(siteDir, name))).size / 1024).toFixed(0)} KiB`);

async function firstPictures(what, url) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    if (cpuRate !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    times.push(await firstPicture(page, cdp, url));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`${what}: navigation to first picture, CPU rate ${cpuRate}, ${runs} fresh loads: median ${times[runs >> 1].toFixed(0)} ms,` +
    ` best ${times[0].toFixed(0)} ms, worst ${times[runs - 1].toFixed(0)} ms`);
}

const site = await startSite();
const browser = await launchBrowser();
try {
  await firstPictures('served folder', site.url);
  await firstPictures('one-file page from disk', pathToFileURL(path.join(siteDir, oneFile)).href);
} finally {
  await browser.close();
  await site.stop();
}
