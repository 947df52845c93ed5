// One user's tour of the page, the same in every engine: every view by the
// mouse, a bar by keys and one by a finger (where the engine has touch), a
// dialog dragged by its caption, Save plain picture, and the end by Quit; on the
// static site also Download log, Open run file and Start again. At each
// look it keeps the canvas's pixels, the Readings panel's text and the open
// dialog's controls, which another engine's tour must match exactly.
import assert from 'node:assert/strict';
import { differsFromPng } from '../harness.mjs';

// What a look keeps, read in the page.
function lookInPage() {
  const bytes = document.getElementById('surface').getContext('2d').getImageData(0, 0, 1024, 768).data;
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return {
    picture: btoa(s),
    // Without the live region, which speaks once the readings are quiet for a while.
    readings: [...document.querySelectorAll('#readings > :not(.live)')].map((e) => e.textContent).join('\n'),
    controls: [...document.querySelectorAll('.dialog .control')].map((e) =>
      [e.dataset.id, e.textContent, e.getAttribute('aria-checked'), e.dataset.pos ?? null].join(' ')),
  };
}

const menu = (page, name) => page.clickOn('#menubar .menu-entry > span', name).then(() => page.settle());
const press = (page, id) => page.clickOn(`.dialog [data-id="${id}"]`).then(() => page.settle());
const dialogCount = (page) => page.evaluate(() => document.querySelectorAll('.dialog').length);

async function dragThumb(page, id, dx, { steps = 10, touch = false } = {}) {
  const b = await page.box(`.dialog [data-id="${id}"] .sb-thumb`);
  const from = { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  await (touch ? page.touchDrag : page.drag)(from, { x: from.x + dx, y: from.y }, steps);
  await page.settle();
}

// A fresh run of the program in the page, by `press`.
async function freshRun(page, press) {
  const [runs, frames] = await page.evaluate(() => [window.tunwel.stats.opened, window.tunwel.stats.frames]);
  await press();
  await page.waitFor(([runs, frames]) => window.tunwel.stats.opened > runs && window.tunwel.state
    && window.tunwel.stats.frames > frames, [runs, frames]);
  await page.settle();
}

async function downloadLog(page) {
  const d = await page.download(() => page.clickOn('#download-log'));
  assert.equal(d.name, 'vek.out');
  return d.bytes.toString('utf8');
}

// `site`: the static site's tour; `runFile`: the path of a run file named
// twl.run whose graph 10 lies elsewhere, for Open run file. Returns the
// looks by name and what the tour saw besides.
export async function tour(page, { site, runFile }) {
  const looks = {};
  const look = async (name) => {
    await page.settle();
    looks[name] = await page.evaluate(lookInPage);
  };
  const seen = {};
  await page.waitFor(() => window.tunwel?.state && window.tunwel.stats.frames > 0);
  // One picture pixel a screen pixel, whatever the engine's toolbar takes.
  await page.clickOn('#fit');
  assert.equal(await page.evaluate(() => document.getElementById('fit').checked), false, 'Fit to window is off');
  await look('the main window');

  await menu(page, 'TryE');
  await dragThumb(page, 70, 60);
  await look('Try energy: the coarse bar dragged');
  const focused = () => page.evaluate(() => document.querySelector('.dialog .control.focused')?.dataset.id);
  for (let tabs = 0; (await focused()) !== '72'; ++tabs) {
    assert.ok(tabs < 20, 'Tab reaches the width bar');
    await page.press('Tab');
    await page.settle();
  }
  for (const key of ['End', 'PageUp', 'ArrowLeft']) {
    await page.press(key);
    await page.settle();
  }
  await look('Try energy: the width bar by keys');
  await page.press('Enter');
  await page.settle();
  assert.equal(await dialogCount(page), 0, 'Enter is Finish');

  await menu(page, 'ShowEandPsi');
  await press(page, 519);
  await look('Show psi: a state drawn');
  await press(page, 710);
  await press(page, 520);
  await look('Show psi: "Save ee-psi" and a second state');
  await press(page, 500);

  await menu(page, 'ShownE');
  await dragThumb(page, 70, 80, { steps: 12 });
  await look('Show bands: the width bar dragged');
  await dragThumb(page, 70, -40, { touch: true });
  await look('Show bands: the width bar by a finger');
  const caption = await page.box('.dialog .titlebar');
  const grab = { x: caption.x + 40, y: caption.y + caption.height / 2 };
  await page.touchDrag(grab, { x: grab.x + 100, y: grab.y + 60 }, 4);
  const moved = await page.box('.dialog .titlebar');
  seen.captionMoved = [Math.round(moved.x - caption.x), Math.round(moved.y - caption.y)];

  const picture = await page.download(() => page.clickOn('#save-plain-picture'));
  seen.pictureName = picture.name;
  seen.pictureDiffers = await differsFromPng(page, picture.bytes.toString('base64'));
  await press(page, 600);

  if (site) {
    const log = await downloadLog(page);
    assert.ok(log.includes('vekmn starting fpout\n'), 'the trace log from its start');
    assert.equal(log, await page.evaluate(() => window.tunwel.log()), 'Download log is the whole trace log');
    await freshRun(page, () => page.setFile('#run-file', runFile));
    await menu(page, 'TryE');
    await look('Try energy on an opened run file');
    await press(page, 700);
  }

  await page.clickOn('#menubar .menu-entry > span', 'Quit');
  await page.waitFor(() => window.tunwel.endedStatus === 0);
  seen.notice = await page.evaluate(() => document.getElementById('notice').textContent);
  if (site) {
    assert.match(await downloadLog(page), /wndpr: clean EXIT via Button QUIT !$/);
    await freshRun(page, () => page.clickOn('#start-again'));
    await look('after Start again');
  }
  seen.errors = await page.errors();
  return { looks, seen };
}

// How many pixels of two looks' pictures (RGBA, base64) differ.
export function pixelsDiffer(a, b) {
  const x = Buffer.from(a, 'base64');
  const y = Buffer.from(b, 'base64');
  if (x.length !== y.length) return -1;
  let n = 0;
  for (let i = 0; i < x.length; i += 4) if (x.readUInt32LE(i) !== y.readUInt32LE(i)) ++n;
  return n;
}
