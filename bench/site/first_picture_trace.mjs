// Where the static site's first picture goes: one fresh load under
// Chromium's trace, the time from navigation to the first picture split by
// what ran on the page's main thread and off it (wasm compilation, script
// streaming). TUNWEL_CPU_RATE as in site_bench.mjs.
//
//   tools/site/build && TUNWEL_CPU_RATE=4 node bench/site/first_picture_trace.mjs
import { launchBrowser, startSite } from '../../tests/web/harness.mjs';
import { firstPicture } from './first_picture.mjs';

const cpuRate = Number(process.env.TUNWEL_CPU_RATE ?? 1);
const categories = ['devtools.timeline', 'v8', 'v8.wasm', 'v8.execute', 'blink', 'loading',
  'disabled-by-default-devtools.timeline', 'disabled-by-default-v8.compile', 'blink.user_timing'];

const site = await startSite();
const browser = await launchBrowser();
const events = [];
let firstPictureAt;
try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (cpuRate !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: categories }, transferMode: 'ReportEvents' });
  firstPictureAt = await firstPicture(page, cdp, site.url);
  await cdp.send('Tracing.end');
  await done;
  await context.close();
} finally {
  await browser.close();
  await site.stop();
}

// The renderer's main thread is the one that ran the page's navigation.
const threadNames = new Map();
for (const e of events) if (e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
const start = events.find((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame && e.args.data.documentLoaderURL?.startsWith('http'));
const mainKey = `${start.pid}:${start.tid}`;
const t0 = start.ts;
const end = t0 + firstPictureAt * 1000;
console.log(`first picture ${firstPictureAt.toFixed(0)} ms after navigation (CPU rate ${cpuRate})`);

// Top-level complete events per thread of the renderer, by name.
const rendererPid = start.pid;
const byThread = new Map();
for (const e of events) {
  if (e.pid !== rendererPid || e.ph !== 'X' || e.ts < t0 || e.ts > end) continue;
  const key = `${e.pid}:${e.tid}`;
  if (!byThread.has(key)) byThread.set(key, []);
  byThread.get(key).push(e);
}
for (const [key, list] of byThread) {
  list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const totals = new Map();
  let openEnd = 0;
  const top = [];
  for (const e of list) {
    if (e.ts >= openEnd) { top.push(e); openEnd = e.ts + (e.dur ?? 0); }
    const name = e.name === 'FunctionCall' || e.name === 'EvaluateScript' || e.name === 'v8.compile'
      ? `${e.name} ${(e.args?.data?.url ?? e.args?.data?.fileName ?? '').split('/').pop()}` : e.name;
    totals.set(name, (totals.get(name) ?? 0) + (e.dur ?? 0));
  }
  const busy = top.reduce((s, e) => s + (e.dur ?? 0), 0) / 1000;
  if (busy < 5) continue;
  console.log(`\n${threadNames.get(key) ?? key}${key === mainKey ? ' (main)' : ''}: busy ${busy.toFixed(0)} ms`);
  console.log('  top-level slices in order (>= 5 ms):');
  for (const e of top) if (e.dur >= 5000)
    console.log(`    ${((e.ts - t0) / 1000).toFixed(0).padStart(5)} ms +${(e.dur / 1000).toFixed(0).padStart(4)} ${e.name} ${e.args?.data?.url?.split('/').pop() ?? e.args?.data?.functionName ?? ''}`);
  console.log('  all events by name (inclusive, >= 5 ms):');
  for (const [name, us] of [...totals].sort((a, b) => b[1] - a[1])) if (us >= 5000)
    console.log(`    ${(us / 1000).toFixed(0).padStart(5)} ms ${name}`);
}
if (process.env.TUNWEL_TRACE_TREE) {
  const main = byThread.get(mainKey);
  const longTasks = main.filter((e) => e.name === 'RunTask' && e.dur >= 40000);
  for (const task of longTasks) {
    console.log(`\ntask at ${((task.ts - t0) / 1000).toFixed(0)} ms, ${(task.dur / 1000).toFixed(0)} ms`);
    const stack = [];
    for (const e of main) {
      if (e.ts < task.ts || e.ts >= task.ts + task.dur || e === task) continue;
      while (stack.length && e.ts >= stack.at(-1)) stack.pop();
      if (e.dur >= 3000 && stack.length < 7)
        console.log(`  ${'  '.repeat(stack.length)}+${(e.dur / 1000).toFixed(0)} ${e.name} ${(e.args?.data?.url ?? e.args?.data?.functionName ?? '').split('/').pop()}`);
      stack.push(e.ts + (e.dur ?? 0));
    }
  }
}
