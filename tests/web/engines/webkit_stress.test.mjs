// WebKit keeps the static site's page through many drags: 20 sessions, each
// a fresh MiniBrowser dragging Show bands' width bar 20 times, where each
// move paints a picture of changed tiles. With a canvas WebKit accelerates
// and reads back, its web process was killed by SIGILL in some of such
// sessions; a lost session, a crashed process or a script error fails it.
// A page that never shows its first picture (seen once in some hundreds of
// sessions, with four WebKits starting at once) is opened once more in a
// fresh MiniBrowser, and said in the test's output; twice fails. The first
// session that fails ends the run: a broken page would fail every one.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startSite } from '../harness.mjs';
import { openEngine } from './engines.mjs';

const sessions = 20;
const drags = 20;
// Entries that run beside each other may share the sessions out:
// TUNWEL_STRESS_PART "k/n" runs the k-th of n shares (all of them by default).
const [part, parts] = (process.env.TUNWEL_STRESS_PART ?? '1/1').split('/').map(Number);
const first = Math.floor(((part - 1) * sessions) / parts) + 1;
const last = Math.floor((part * sessions) / parts);

// What the page had got to, for a page that never showed its first picture.
const startState = () => JSON.stringify({
  readyState: document.readyState,
  connection: document.getElementById('connection')?.textContent,
  probe: Boolean(window.tunwel),
  state: Boolean(window.tunwel?.state),
  frames: window.tunwel?.stats.frames,
  visibility: document.visibilityState,
});

async function dragAway(page) {
  try {
    await page.waitFor(() => window.tunwel?.state && window.tunwel.stats.frames > 0, null, { timeout: 20000 });
  } catch (e) {
    if (!e.timedOut) throw e;
    const stalled = new Error(`${e.message}; the page: ${await page.evaluate(startState).catch((why) => why.message)}`);
    stalled.firstPicture = true;
    throw stalled;
  }
  await page.clickOn('#menubar .menu-entry > span', 'ShownE');
  await page.settle();
  for (let i = 0; i < drags; ++i) {
    const b = await page.box('.dialog [data-id="70"] .sb-thumb');
    const from = { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    await page.drag(from, { x: from.x + (i % 2 ? -60 : 60), y: from.y }, 15);
    await page.settle();
  }
  return page.errors();
}

test(`WebKit keeps the site's page through sessions ${first} to ${last} of ${sessions}, of ${drags} bar drags each`, {
  timeout: 900000, skip: !process.env.TUNWEL_SITE && 'no static site (TUNWEL_SITE)',
}, async (t) => {
  const site = await startSite();
  const failures = [];
  // One session: what went wrong (null for nothing), and whether the page
  // only never started.
  const run = async () => {
    const engine = await openEngine('webkit');
    let trouble = null;
    let stalled = false;
    try {
      const errors = await dragAway(await engine.open(site.url));
      if (errors.length) trouble = `script errors: ${errors.join('; ')}`;
    } catch (e) {
      trouble = e.message;
      stalled = e.firstPicture === true;
    }
    const crashed = await engine.close();
    return { trouble: crashed ?? trouble, stalled: stalled && !crashed };
  };
  try {
    for (let session = first; session <= last && failures.length === 0; ++session) {
      let { trouble, stalled } = await run();
      if (stalled) {
        t.diagnostic(`session ${session}, opened again: ${trouble}`);
        ({ trouble } = await run());
      }
      if (trouble) failures.push(`session ${session}: ${trouble}`);
    }
  } finally {
    await site.stop();
  }
  assert.deepEqual(failures, []);
});
