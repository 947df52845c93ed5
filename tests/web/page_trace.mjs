// The page's own work while a function runs, from Chromium's trace of its
// main thread (the drag benchmark's split, the step tests' counts): the
// time in script, style, layout and paint, each moment counted once (layout
// or style inside script is layout or style), how many style
// recalculations and layouts there were, and how many of those a script
// forced (began inside script, not in the browser's own frame).
const buckets = {
  layout: ['Layout'],
  style: ['UpdateLayoutTree', 'RecalculateStyles'],
  paint: ['Paint', 'PrePaint', 'Layerize', 'PaintImage', 'UpdateLayer'],
  script: ['FunctionCall', 'EventDispatch', 'TimerFire', 'FireAnimationFrame', 'RunMicrotasks', 'v8.callFunction'],
};
const order = ['layout', 'style', 'paint', 'script'];  // a moment in several goes to the first
const bucketOf = new Map(Object.entries(buckets).flatMap(([b, names]) => names.map((n) => [n, b])));

// The renderer's main thread that ran the most display frames: the page's.
function mainThread(events) {
  const frames = new Map();
  for (const e of events) {
    if (e.name !== 'FireAnimationFrame') continue;
    const key = `${e.pid}:${e.tid}`;
    frames.set(key, (frames.get(key) ?? 0) + 1);
  }
  return [...frames].sort((a, b) => b[1] - a[1])[0]?.[0];
}

// { ms: per bucket, count: style and layout events, forced }.
export function splitWork(events) {
  const thread = mainThread(events);
  const spans = [];
  for (const e of events) {
    const bucket = bucketOf.get(e.name);
    if (!bucket || e.ph !== 'X' || `${e.pid}:${e.tid}` !== thread) continue;
    spans.push({ bucket, from: e.ts, to: e.ts + (e.dur ?? 0) });
  }
  const points = spans.flatMap((s) => [{ at: s.from, s, d: 1 }, { at: s.to, s, d: -1 }]).sort((a, b) => a.at - b.at || a.d - b.d);
  const open = Object.fromEntries(order.map((b) => [b, 0]));
  const ms = Object.fromEntries(order.map((b) => [b, 0]));
  const count = { style: 0, layout: 0 };
  let forced = 0;
  let last = null;
  for (const p of points) {
    const top = order.find((b) => open[b] > 0);
    if (top && last !== null) ms[top] += (p.at - last) / 1000;
    last = p.at;
    if (p.d > 0 && (p.s.bucket === 'style' || p.s.bucket === 'layout')) {
      ++count[p.s.bucket];
      if (open.script > 0) ++forced;
    }
    open[p.s.bucket] += p.d;
  }
  return { ms, count, forced };
}

// Traces the page's renderer while `run` runs: what run returns, and the
// split of the page's work.
export async function tracePage(browser, page, run) {
  await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  let result;
  try {
    result = await run();
  } finally {
    const trace = JSON.parse((await browser.stopTracing()).toString());
    result = { result, split: splitWork(trace.traceEvents ?? trace) };
  }
  return result;
}
