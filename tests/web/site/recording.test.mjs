// Recordings in the page: a tour of the three views saved and replayed
// gives the recorded log byte for byte; a file that is not a good
// recording is refused with a sentence and leaves the run as it was. The
// headless display replays the same file to the same log and picture.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  differsFromPng, launchBrowser, onSite, openPage, runHeadless, settle, startTunwel,
} from '../harness.mjs';
import { downloadLog, freshRun } from './runs.mjs';

let site;
let browser;
let page;
before(async () => {
  site = await startTunwel({ traceLevel: 1 });
  browser = await launchBrowser();
  page = await openPage(browser, site.url);
});
after(async () => {
  const errors = page.errors;
  await browser.close();
  await site.stop();
  assert.deepEqual(errors, []);
});

const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];
const tour = [
  { do: 'menu', id: 141 }, ...letGo(72, 300), { do: 'click', id: 414 }, ...letGo(70, 22), { do: 'click', id: 700 },
  { do: 'menu', id: 151 }, ...letGo(70, 120), { do: 'click', id: 515 }, { do: 'click', id: 517 }, { do: 'click', id: 500 },
  { do: 'menu', id: 161 }, ...letGo(70, 640), { do: 'click', id: 600 },
];

async function saveRecording() {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-recording')]);
  return Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
}

function chooseRecording(text) {
  return Promise.all([page.waitForEvent('filechooser'), page.click('#open-recording')])
    .then(([chooser]) => chooser.setFiles({ name: 'r.json', mimeType: 'application/json', buffer: Buffer.from(text) }));
}

test('a tour of the three views replays to the recorded log', { skip: !onSite, timeout: 60000 }, async () => {
  for (const action of tour) await page.evaluate((a) => window.tunwel.send(a), action);
  await settle(page);
  const recorded = await downloadLog(page);
  const text = await saveRecording();
  const recording = JSON.parse(text);
  assert.equal(recording.version, 1);
  assert.deepEqual(recording.actions.map((a) => a.action), tour);
  assert.ok(recording.runFile.includes('\n'), 'the run file text');

  // The headless display replays the same file to the same log and picture.
  const file = path.join(tmpdir(), `tunwel-recording-${process.pid}.json`);
  await writeFile(file, text);
  const headless = await runHeadless(`replay ${file}\nsnapshot end.png\n`, recording.runFile);
  await rm(file);
  assert.equal(headless.code, 0, headless.stderr);
  assert.equal(headless.log, recorded, 'the headless replay\'s log');
  assert.equal(await differsFromPng(page, headless.snapshots['end.png'].toString('base64')), 0, 'its picture');

  await freshRun(page, () => chooseRecording(text));
  await settle(page);
  assert.equal(await downloadLog(page), recorded, 'the replay\'s log');
  assert.match(await page.locator('#recording-note').textContent(), /Replayed a recording of 17 actions/);
});

test('a bad recording is refused with a sentence and nothing changes', { skip: !onSite, timeout: 60000 }, async () => {
  const good = { version: 1, runFile: 'x', actions: [{ t: 0, action: { do: 'menu', id: 141 } }] };
  const bad = [
    ['{"version": 1, "runFile": "a", "act', 'The recording is not complete JSON'],
    [JSON.stringify({ ...good, version: 2 }), 'The recording has version 2; this page reads version 1.'],
    [JSON.stringify({ ...good, runFile: 7 }), 'The recording has no run file text (runFile).'],
    [JSON.stringify({ ...good, actions: {} }), 'The recording has no list of actions (actions).'],
    [JSON.stringify({ ...good, actions: [{ t: 0, action: { do: 'menu', id: '141' } }] }), 'Action 1 of the recording has a wrong field "id".'],
    [JSON.stringify({ ...good, actions: [{ t: 5, action: { do: 'ok' } }, { t: 1, action: { do: 'ok' } }] }),
      'Action 2 of the recording has no time (t) at or after the one before.'],
    [JSON.stringify({ ...good, actions: [{ t: 0, action: { do: 'format' } }] }), 'Action 1 of the recording is not an action of the program.'],
    [JSON.stringify({ ...good, actions: Array(300000).fill({ t: 0, action: { do: 'menu', id: 141 } }) }),
      'The recording is larger than 4 MB.'],
  ];
  await page.evaluate((a) => window.tunwel.send(a), { do: 'menu', id: 161 });
  await settle(page);
  const log = await downloadLog(page);
  const opened = await page.evaluate(() => window.tunwel.stats.opened);
  for (const [text, sentence] of bad) {
    await chooseRecording(text);
    await page.waitForFunction((s) => document.getElementById('recording-note').textContent.includes(s), sentence);
    await settle(page);
    assert.equal(await page.evaluate(() => window.tunwel.stats.opened), opened, sentence);
    assert.equal(await downloadLog(page), log, sentence);
  }
});

test('actions for windows that do not exist replay safely', { skip: !onSite, timeout: 30000 }, async () => {
  const runFile = await page.evaluate(async () => (await fetch('twl.run')).text());
  const recording = { version: 1, runFile, actions: [] };
  recording.actions = [{ t: 0, action: { do: 'close', window: 999999 } }, { t: 1, action: { do: 'click', id: 700 } },
    { t: 2, action: { do: 'menu', id: 161 } }];
  await freshRun(page, () => chooseRecording(JSON.stringify(recording)));
  await settle(page);
  assert.equal(await page.locator('.dialog[aria-label="Show energy bands"]').count(), 1, 'the replay goes on');
});
