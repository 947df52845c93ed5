// Recordings on the served page: "Save recording" saves the program's own
// recording (every page's actions, the run file); "Open recording…" replays
// one into a program that is as a fresh run, to the recorded log and
// picture, and otherwise says why not and changes nothing: another page
// connected, actions taken already, another run file, a move back.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, onSite, openPage, picturePng, settle, startTunwel } from './harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];
const tour = [
  { do: 'menu', id: 141 }, ...letGo(72, 300), { do: 'click', id: 414 }, ...letGo(70, 22), { do: 'click', id: 700 },
  { do: 'menu', id: 151 }, ...letGo(70, 120), { do: 'click', id: 515 }, { do: 'click', id: 500 },
  { do: 'menu', id: 161 }, ...letGo(70, 640),
];

async function sendAll(page, actions) {
  for (const action of actions) await page.evaluate((a) => window.tunwel.send(a), action);
  await settle(page);
}

async function saveRecording(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-recording')]);
  return Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
}

async function openRecording(page, text, sentence) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-recording')]);
  await chooser.setFiles({ name: 'r.json', mimeType: 'application/json', buffer: Buffer.from(text) });
  await page.waitForFunction((s) => document.getElementById('recording-note').textContent.includes(s), sentence);
  await settle(page);
}

// Each page and program this test opens, closed at its end.
async function closeAll(pages, programs) {
  const errors = pages.flatMap((p) => p.errors);
  for (const p of pages) await p.close();
  for (const t of programs) await t.stop();
  assert.deepEqual(errors, []);
}

test('a served program\'s recording replays into a fresh one, and only there', { skip: onSite, timeout: 90000 }, async () => {
  const recorded = await startTunwel({ traceLevel: 1 });
  const page = await openPage(browser, recorded.url);
  const other = await openPage(browser, recorded.url);
  await sendAll(page, tour.slice(0, 6));
  await sendAll(other, tour.slice(6));
  await settle(page);
  const text = await saveRecording(page);
  const recording = JSON.parse(text);
  assert.equal(recording.version, 1);
  assert.deepEqual(recording.actions.map((a) => a.action), tour, 'both pages\' actions, in order');
  assert.equal(recording.runFile, await readFile(path.join(recorded.dir, 'twl.run'), 'utf8'));
  const log = await recorded.log();

  // Not into the program that made it: two pages drive it, then it has taken actions.
  await openRecording(page, text, 'The recording was not replayed: 2 pages drive this program');
  await other.close();
  await page.waitForFunction(() => window.tunwel.pages === 1);
  await openRecording(page, text, 'The recording was not replayed: the program has taken actions since it started.');
  assert.equal(await recorded.log(), log, 'nothing changed');

  // Another run file: the shipped one at trace level 0.
  const otherRunFile = await startTunwel({ traceLevel: 0 });
  const otherPage = await openPage(browser, otherRunFile.url);
  await openRecording(otherPage, text, 'it was made on another run file');

  // A fresh program on the same run file replays it to the same log and picture.
  const fresh = await startTunwel({ traceLevel: 1 });
  const freshPage = await openPage(browser, fresh.url);
  await openRecording(freshPage, text, `Replayed a recording of ${tour.length} actions.`);
  assert.equal(await fresh.log(), log, 'the replay\'s log');
  assert.equal(await picturePng(fresh), await picturePng(recorded), 'its picture');

  // It goes forward only.
  await freshPage.evaluate(() => {
    const slider = document.getElementById('replay-position');
    slider.value = '3';
    slider.dispatchEvent(new Event('change'));
  });
  await freshPage.waitForFunction(() => document.getElementById('recording-note').textContent.includes('cannot go back'));
  await settle(freshPage);
  assert.equal(await fresh.log(), log, 'nothing changed');
  await closeAll([page, otherPage, freshPage], [recorded, otherRunFile, fresh]);
});
