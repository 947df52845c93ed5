// The explorations' cost in the page, in headless Chromium: one frame of
// the tunnelling animation (|Ψ(x,t)|² of eight wells' eight states on the
// part's positions, the curve's points and the clock, with the layout it
// forces) and the panel's preparation for a change of width (every
// exploration of eight wells and eight states drawn again from new parts).
// The parts are the native program's, from a headless run at two widths.
//
//   node bench/web/explore_frame.mjs                           (after a build in build/)
//   TUNWEL_TRANSPORT=site node bench/web/explore_frame.mjs     (the static site's page, build-site/)
import { spawnSync } from 'node:child_process';
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { binary, launchBrowser, onSite, openPage, shippedRunFile, startTunwel } from '../../tests/web/harness.mjs';

const script = ['menu 151', 'click 710', ...Array.from({ length: 8 }, (_, i) => `click ${525 + i}`),
  'scroll 70 thumbposition 375', 'readings a.json', 'scroll 70 thumbposition 500', 'readings b.json', ''].join('\n');

async function partsAtTwoWidths() {
  const dir = await mkdtemp(path.join(tmpdir(), 'tunwel-explore-bench-'));
  try {
    await copyFile(shippedRunFile, path.join(dir, 'twl.run'));
    await writeFile(path.join(dir, 'script'), script);
    const run = spawnSync(binary, ['--headless', path.join(dir, 'script'), '--dir', dir], { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`headless run failed: ${run.stderr}`);
    return Promise.all(['a.json', 'b.json'].map(async (f) => JSON.parse(await readFile(path.join(dir, f), 'utf8'))));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

const readings = await partsAtTwoWidths();
const tunwel = await startTunwel();
const browser = await launchBrowser({ whole: true });
try {
  const page = await openPage(browser, tunwel.url, { viewport: { width: 1500, height: 900 } });
  const figures = await page.evaluate(async (both) => {
    const { TunnelAnimation } = await import('./tunnel_animation.js');
    const { ExplorePanel } = await import('./explore_panel.js');
    const quantiles = (xs) => {
      const s = [...xs].sort((a, b) => a - b);
      return { median: s[Math.floor(s.length / 2)], p99: s[Math.floor(s.length * 0.99)] };
    };
    const host = document.getElementById('readings');

    const animation = new TunnelAnimation();
    host.append(animation.element);
    animation.take(both[0].tunnel);
    const frames = [];
    for (let i = 0; i < 600; i++) {
      const start = performance.now();
      animation.seek(i * 0.05);
      animation.element.getBoundingClientRect();  // the layout the frame forces
      frames.push(performance.now() - start);
    }
    animation.element.remove();

    const panel = new ExplorePanel(() => {}, { copy() {}, download() {} });
    host.append(panel.element);
    const prepare = [];
    for (let i = 0; i < 60; i++) {
      const r = both[i % 2];
      const fresh = { ...r, probability: { ...r.probability }, tunnel: { ...r.tunnel }, crystal: { ...r.crystal } };
      const start = performance.now();
      panel.update(fresh);
      panel.element.getBoundingClientRect();
      prepare.push(performance.now() - start);
    }
    panel.animation.stop();
    panel.element.remove();
    return { frame: quantiles(frames), prepare: quantiles(prepare), positions: both[0].tunnel.x.length };
  }, readings);
  const ms = (x) => `${x.toFixed(2)} ms`;
  console.log(`${onSite ? 'static site' : 'served page'}: eight wells, eight states on ${figures.positions} positions`);
  console.log(`  animation frame: median ${ms(figures.frame.median)}, 99th percentile ${ms(figures.frame.p99)}`);
  console.log(`  preparation for a change of width: median ${ms(figures.prepare.median)}, 99th percentile ${ms(figures.prepare.p99)}`);
} finally {
  await browser.close();
  await tunwel.stop();
}
