// How the page paints its picture: in display frames, at most once a frame, a burst
// of pictures that came between two frames at once (the site's raw tiles
// each painted once), and still the program's picture byte for byte; a page
// that gets no display frames still paints. Painting every picture as it
// came crashed WebKit's page process in its accelerated canvas during
// drags; so does a canvas that is not kept in memory (willReadFrequently).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import {
  chooseMenu, differsFromPng, finishOpenView, onSite, openPage, picturePng, runHeadless, settle, sharedTunwel,
  shippedRunFile,
} from './harness.mjs';

const shared = sharedTunwel();

// Run in the page before its scripts: counts the rounds of paints of the
// picture's canvas (the calls of one task or frame callback) in each display
// frame's time: those of a frame's callbacks, and those of the tasks before
// it, which show in that frame.
function countPaints() {
  const paints = { rounds: 0, inFrames: 0, perFrame: new Map() };
  window.paints = () => ({
    rounds: paints.rounds, inFrames: paints.inFrames, frames: paints.perFrame.size,
    mostInAFrame: Math.max(0, ...paints.perFrame.values()),
  });
  window.resetPaints = () => { paints.rounds = paints.inFrames = 0; paints.perFrame.clear(); };
  let frames = 0;  // display frames begun
  let lastTime = null;
  let inFrame = false;
  const request = window.requestAnimationFrame.bind(window);
  const begin = (time) => {
    if (time !== lastTime) ++frames;
    lastTime = time;
  };
  const watch = (time) => { begin(time); request(watch); };
  request(watch);
  window.requestAnimationFrame = (callback) => request((time) => {
    begin(time);
    inFrame = true;
    try {
      callback(time);
    } finally {
      inFrame = false;
    }
  });
  let round = false;
  const prototype = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const paint = prototype[name];
    prototype[name] = function counted(...args) {
      if (this.canvas.id === 'surface' && !round) {
        round = true;
        queueMicrotask(() => { round = false; });
        ++paints.rounds;
        if (inFrame) ++paints.inFrames;
        const frame = inFrame ? frames : frames + 1;
        paints.perFrame.set(frame, (paints.perFrame.get(frame) ?? 0) + 1);
      }
      return paint.apply(this, args);
    };
  }
}

// Run in the page before its scripts: the page is hidden, as a background
// tab is, where the browser gives it no display frames.
function hidePage() {
  Object.defineProperty(Document.prototype, 'hidden', { get: () => true });
  Object.defineProperty(Document.prototype, 'visibilityState', { get: () => 'hidden' });
  window.requestAnimationFrame = () => 0;
}

// Twenty moves of the Show bands width bar sent at once, then the thumb let go there.
const burst = Array.from({ length: 20 }, (_, i) => ({ do: 'scroll', id: 70, code: 5, pos: 200 + 15 * i }));
const burstScript = `menu 161\n${burst.map((a) => `scroll 70 thumbtrack ${a.pos}`).join('\n')}\nscroll 70 thumbposition 485\nscroll 70 endscroll\nsnapshot burst.png\n`;

// The program's picture after the burst: the served one's, or the native
// program's on the same actions.
async function expectedPicture() {
  if (!onSite) return picturePng(shared.tunwel);
  const native = await runHeadless(burstScript, await readFile(shippedRunFile, 'utf8'));
  return native.snapshots['burst.png'].toString('base64');
}

async function playBurst(page) {
  await page.evaluate((burst) => {
    for (const action of burst) window.tunwel.send(action);
    window.tunwel.send({ do: 'scroll', id: 70, code: 4, pos: 485 });
    window.tunwel.send({ do: 'scroll', id: 70, code: 8 });
  }, burst);
  await settle(page);
}

test('the canvas is painted in display frames, at most once a frame, a burst at once, and is the program\'s picture', { timeout: 60000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, { init: countPaints });
  const attributes = await page.evaluate(() => document.getElementById('surface').getContext('2d').getContextAttributes());
  await chooseMenu(page, 'ShownE');
  await page.evaluate(() => window.resetPaints());
  const frames = await page.evaluate(() => window.tunwel.stats.frames);
  await playBurst(page);
  const pictures = (await page.evaluate(() => window.tunwel.stats.frames)) - frames;
  const paints = await page.evaluate(() => window.paints());
  const differing = await differsFromPng(page, await expectedPicture());
  const errors = page.errors;
  await finishOpenView(page);
  await page.close();

  assert.equal(attributes.willReadFrequently, true, 'a canvas kept in memory');
  assert.equal(attributes.alpha, false);
  assert.ok(pictures >= 1, `${pictures} pictures came`);
  assert.ok(paints.rounds > 0);
  assert.equal(paints.inFrames, paints.rounds, 'every paint in a display frame');
  assert.equal(paints.mostInAFrame, 1, 'at most one round of paints a display frame');
  if (onSite) {
    // The program in the page answers the burst in one go: one or two frames paint it all.
    assert.ok(paints.frames <= 2, `${pictures} pictures painted in ${paints.frames} frames`);
  }
  assert.equal(differing, 0, 'the canvas is the program\'s picture');
  assert.deepEqual(errors, []);
});

test('a hidden page, which gets no display frames, still paints its picture', { timeout: 60000 }, async () => {
  const page = await openPage(shared.browser, shared.tunwel.url, {
    init: { content: `(${hidePage})(); (${countPaints})();` }, polling: 20,
  });
  await chooseMenu(page, 'ShownE');
  await playBurst(page);
  const paints = await page.evaluate(() => window.paints());
  const differing = await differsFromPng(page, await expectedPicture());
  const errors = page.errors;
  await finishOpenView(page);
  await page.close();
  assert.equal(paints.inFrames, 0, 'no display frame came');
  assert.ok(paints.rounds > 0);
  assert.equal(differing, 0);
  assert.deepEqual(errors, []);
});
