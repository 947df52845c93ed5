// Input-to-canvas latency and bytes of the web display: drags a bar of each
// view from its thumb to the end of its trough in headless Chromium, one
// pixel a move, and reports per notification the time from the page sending
// it to the canvas holding its picture (painted at the next display frame)
// and to its answer's coming, the server's own time (the program's work,
// publishing the changed tiles and sending them to the page; the sending
// is the publish before's, as each answer tells), and the bytes that came: picture
// bytes per step, all bytes per step and per second.
//
// Input to canvas is to the display frame that paints the picture: a move
// is sent at the start of a frame, and a picture that comes after that
// frame's callbacks is painted at the next (input to answer is when the
// picture is ready on the served page). Each view is then dragged once more
// under Chromium's trace, for the page's own work a step: script, style,
// layout and paint, and how many style recalculations and layouts a step
// brought, how many a script forced.
//
// First at trace level 0, the shipped run file's: what a user gets. Then the
// Show bands drag again at trace level 1, where every notification writes a
// "dpvv after scroll" line, to prove that none was dropped or merged.
//
//   node bench/web/drag_latency.mjs            (after a build in build/)
//   TUNWEL_BINARY=build-x/bin/tunwel node bench/web/drag_latency.mjs
//   TUNWEL_CPU_RATE=4 node bench/web/drag_latency.mjs   (the page's CPU 4 times slower, Chromium's throttling)
//
// Show bands is dragged twice: "paced" waits for each picture before the
// next move (latency alone); "burst" moves as fast as the browser sends
// events (latency with the notifications queueing behind each other).
import { loadavg } from 'node:os';
import { chooseMenu, control, launchBrowser, openPage, settle, startTunwel } from '../../tests/web/harness.mjs';
import { tracePage } from '../../tests/web/page_trace.mjs';

const cpuRate = Number(process.env.TUNWEL_CPU_RATE ?? 1);

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const ms = (x) => `${x.toFixed(2)} ms`;
const kib = (x) => `${(x / 1024).toFixed(1)} KiB`;

const views = [
  { name: 'Try energy, coarse energy bar', menu: 'TryE', bar: 70, finish: 700 },
  { name: 'Show psi, width bar (8 wells, e1)', menu: 'ShowEandPsi', first: 519, bar: 70, finish: 500 },
  { name: 'Show bands, width bar', menu: 'ShownE', bar: 70, finish: 600, burst: true },
];

async function drag(page, bar, paced) {
  const thumb = await bar.locator('.sb-thumb').boundingBox();
  const trough = await bar.locator('.sb-trough').boundingBox();
  const y = thumb.y + thumb.height / 2;
  const from = thumb.x + thumb.width / 2;
  const to = trough.x + trough.width;
  const before = await page.evaluate(() => {
    const s = window.tunwel.stats;
    s.latencies.length = s.arrivals.length = s.work.length = s.publish.length = s.send.length = s.pictureBytes.length = s.acks = 0;
    return { ...s.bytes };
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
  const bytes = stats.bytes.picture + stats.bytes.text - before.picture - before.text;
  const position = Number(await bar.getAttribute('data-pos'));
  return { stats, elapsed, bytes, position };
}

// Drags the view's bar, reports, and moves the thumb back for the next drag.
async function measure(page, view, paced, countLines) {
  const bar = control(page, view.bar);
  const linesBefore = countLines ? await countLines() : 0;
  const { stats, elapsed, bytes, position } = await drag(page, bar, paced);
  const sent = stats.acks;
  const server = stats.work.map((w, i) => w + stats.publish[i] + stats.send[i]);
  console.log(`  ${paced ? 'paced' : 'burst'}: ${sent} notifications in ${elapsed} ms, thumb ends at ${position}`);
  console.log(`    input to canvas   median ${ms(quantile(stats.latencies, 0.5))}, p95 ${ms(quantile(stats.latencies, 0.95))}`);
  console.log(`    input to answer   median ${ms(quantile(stats.arrivals, 0.5))}, p95 ${ms(quantile(stats.arrivals, 0.95))}`);
  console.log(`    server            median ${ms(quantile(server, 0.5))}, p95 ${ms(quantile(server, 0.95))}` +
    ` (program ${ms(quantile(stats.work, 0.5))}, publishing ${ms(quantile(stats.publish, 0.5))}, sending ${ms(quantile(stats.send, 0.5))})`);
  const pictures = stats.pictureBytes.filter((b) => b > 0);
  console.log(`    bytes             picture per step median ${kib(quantile(pictures, 0.5))}, ` +
    `p95 ${kib(quantile(pictures, 0.95))}; all ${kib(bytes / sent)} per step, ${kib((bytes * 1000) / elapsed)}/s`);
  let ok = stats.refused.length === 0 && position === 1000;
  if (countLines) {
    const lines = (await countLines()) - linesBefore;
    ok &&= lines === sent;
    console.log(`    "after scroll" lines ${lines} for ${sent} notifications: ${lines === sent ? 'none dropped or merged' : 'MISMATCH'}`);
  }
  if (!ok) console.log('    FAILED: refused actions, or the thumb did not reach the end');
  await thumbHome(page, bar);
  return ok;
}

async function thumbHome(page, bar) {
  await bar.locator('.sb-arrow.left').click();
  await page.keyboard.press('Home');
  await settle(page);
}

// The page's own work a step, from Chromium's trace of a paced drag.
async function traceSteps(browser, page, view) {
  const bar = control(page, view.bar);
  const { result, split } = await tracePage(browser, page, () => drag(page, bar, true));
  const steps = result.stats.acks;
  const each = (x) => (x / steps).toFixed(2);
  console.log(`  traced: ${steps} notifications; the page's main thread a step: script ${each(split.ms.script)} ms,` +
    ` style ${each(split.ms.style)} ms (${each(split.count.style)} recalculations), layout ${each(split.ms.layout)} ms` +
    ` (${each(split.count.layout)}), paint ${each(split.ms.paint)} ms; forced by script: ${each(split.forced)}`);
  await thumbHome(page, bar);
}

async function run(traceLevel, chosen) {
  const tunwel = await startTunwel({ traceLevel });
  const browser = await launchBrowser({ whole: true });
  let ok = true;
  try {
    const page = await openPage(browser, tunwel.url);
    if (cpuRate !== 1) await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    const countLines = traceLevel ? async () => ((await tunwel.log()).match(/dpvv after scroll/g) ?? []).length : null;
    console.log(`\ntrace level ${traceLevel ?? '0 (shipped)'}, CPU rate ${cpuRate}, load average ${loadavg()[0].toFixed(1)}: tunwel ${tunwel.url.replace(/token=.*/, 'token=...')}`);
    for (const view of chosen) {
      console.log(`\n${view.name}, 0 to 1000`);
      await chooseMenu(page, view.menu);
      if (view.first) {
        await control(page, view.first).click();
        await settle(page);
      }
      ok = (await measure(page, view, true, countLines)) && ok;
      if (view.burst) ok = (await measure(page, view, false, countLines)) && ok;
      if (!traceLevel) await traceSteps(browser, page, view);
      await control(page, view.finish).click();
      await settle(page);
    }
  } finally {
    await browser.close();
    await tunwel.stop();
  }
  return ok;
}

const shipped = await run(undefined, views);
const traced = await run(1, views.filter((v) => v.menu === 'ShownE'));
process.exitCode = shipped && traced ? 0 : 1;
