// Input-to-canvas latency of the web display: drags the thumb of the Show
// energy bands width bar from one end to the other in headless Chromium and
// reports, per notification, the time from the page sending it to the
// canvas holding its picture, and the server's own time (the program's work
// plus publishing the changed rectangle). Checks that every notification
// reached the program: one "dpvv after scroll" trace line (level 1) each.
//
//   node bench/web/drag_latency.mjs            (after a build in build/)
//   TUNWEL_BINARY=build-x/bin/tunwel node bench/web/drag_latency.mjs
//
// Two drags: "paced" waits for each picture before the next move (latency
// alone); "burst" moves as fast as the browser sends events (latency with
// the notifications queueing behind each other).
import { chooseMenu, control, launchBrowser, openPage, settle, startTunwel } from '../../tests/web/harness.mjs';

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const ms = (x) => `${x.toFixed(1)} ms`;

async function drag(page, tunwel, paced) {
  const bar = control(page, 70);
  const thumb = await bar.locator('.sb-thumb').boundingBox();
  const trough = await bar.locator('.sb-trough').boundingBox();
  const y = thumb.y + thumb.height / 2;
  const from = thumb.x + thumb.width / 2;
  const to = trough.x + trough.width;
  const countLines = async () => ((await tunwel.log()).match(/dpvv after scroll/g) ?? []).length;
  const linesBefore = await countLines();
  await page.evaluate(() => {
    const s = window.tunwel.stats;
    s.latencies.length = s.work.length = s.publish.length = s.acks = 0;
  });
  const start = Date.now();
  await page.mouse.move(from, y);
  await page.mouse.down();
  for (let x = from + 1; x <= to; ++x) {
    await page.mouse.move(x, y);
    if (paced) await settle(page);
  }
  await page.mouse.up();
  await settle(page);
  const elapsed = Date.now() - start;
  const stats = await page.evaluate(() => window.tunwel.stats);
  const lines = (await countLines()) - linesBefore;
  const position = Number(await bar.getAttribute('data-pos'));
  // Move back to the start for the next drag.
  await bar.locator('.sb-arrow.left').click();
  await page.keyboard.press('Home');
  await settle(page);
  return { stats, lines, elapsed, position };
}

const tunwel = await startTunwel({ traceLevel: 1 });
const browser = await launchBrowser();
let failed = false;
try {
  const page = await openPage(browser, tunwel.url);
  await chooseMenu(page, 'ShownE');
  console.log(`tunwel ${tunwel.url.replace(/token=.*/, 'token=...')}, Show energy bands, width bar 0 to 1000`);
  for (const paced of [true, false]) {
    const { stats, lines, elapsed, position } = await drag(page, tunwel, paced);
    const server = stats.work.map((w, i) => w + stats.publish[i]);
    const sent = stats.acks;
    console.log(`\n${paced ? 'paced' : 'burst'} drag: ${sent} notifications in ${elapsed} ms, thumb ends at ${position}`);
    console.log(`  input to canvas   median ${ms(quantile(stats.latencies, 0.5))}, p95 ${ms(quantile(stats.latencies, 0.95))}`);
    console.log(`  server            median ${ms(quantile(server, 0.5))}, p95 ${ms(quantile(server, 0.95))}` +
      ` (program ${ms(quantile(stats.work, 0.5))}, publishing ${ms(quantile(stats.publish, 0.5))})`);
    const ok = lines === sent && stats.refused.length === 0 && position === 1000;
    console.log(`  "after scroll" lines ${lines} for ${sent} notifications: ${ok ? 'none dropped or merged' : 'MISMATCH'}`);
    failed ||= !ok;
  }
} finally {
  await browser.close();
  await tunwel.stop();
}
process.exitCode = failed ? 1 : 0;
