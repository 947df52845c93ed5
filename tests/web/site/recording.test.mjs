// Recordings in the page: a tour of the three views saved and replayed
// gives the recorded log byte for byte; a file that is not a good
// recording is refused with a sentence and leaves the run as it was. The
// headless display replays the same file to the same log and picture. The
// replay's controls pause it at a chosen action, with the page's own input
// held, and resume it in real time.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  differsFromPng, endAll, launchBrowser, onSite, openPage, runHeadless, settle, startTunwel,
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
  await endAll(browser, site);
  assert.deepEqual(page?.errors ?? [], []);
});

const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];
const tour = [
  { do: 'menu', id: 141 }, ...letGo(72, 300), { do: 'click', id: 414 }, ...letGo(70, 22), { do: 'click', id: 700 },
  { do: 'menu', id: 151 }, ...letGo(70, 120), { do: 'click', id: 515 }, { do: 'click', id: 517 }, { do: 'click', id: 500 },
  { do: 'menu', id: 161 }, ...letGo(70, 640), { do: 'click', id: 600 },
];

// The headless display's replay of `recording` (an object): its log and
// the picture at its end; by the script's verb, or with `option` by
// tunwel's --replay.
async function replayHeadless(recording, { option = false } = {}) {
  const file = path.join(tmpdir(), `tunwel-recording-${process.pid}.json`);
  await writeFile(file, JSON.stringify(recording));
  try {
    const headless = option
      ? await runHeadless('snapshot end.png\n', recording.runFile, ['--replay', file])
      : await runHeadless(`replay ${file}\nsnapshot end.png\n`, recording.runFile);
    assert.equal(headless.code, 0, headless.stderr);
    return { log: headless.log, png: headless.snapshots['end.png'].toString('base64') };
  } finally {
    await rm(file);
  }
}

const note = () => page.locator('#recording-note').textContent();
let tourRecording = null;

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

  tourRecording = recording;

  // The headless display replays the same file to the same log and picture.
  for (const option of [false, true]) {
    const headless = await replayHeadless(recording, { option });
    assert.equal(headless.log, recorded, `the headless replay's log (--replay: ${option})`);
    assert.equal(await differsFromPng(page, headless.png), 0, `its picture (--replay: ${option})`);
  }

  await freshRun(page, () => chooseRecording(text));
  await settle(page);
  assert.equal(await downloadLog(page), recorded, 'the replay\'s log');
  assert.match(await note(), /Replayed a recording of 17 actions/);
});

test('a replay paused at a chosen action holds the page\'s input and resumes in real time', { skip: !onSite, timeout: 60000 }, async () => {
  // The tour with a tenth of a second between its actions.
  const recording = { ...tourRecording, actions: tourRecording.actions.map(({ action }, i) => ({ t: 100 * i, action })) };
  const upTo = (n) => replayHeadless({ ...recording, actions: recording.actions.slice(0, n) });
  const [atSix, whole] = [await upTo(6), await upTo(17)];
  await freshRun(page, () => chooseRecording(JSON.stringify(recording)));
  await page.waitForFunction(() => document.getElementById('recording-note').textContent.includes('Replayed'));
  await settle(page);
  assert.equal(await downloadLog(page), whole.log, 'replayed at once');

  // Back to action 6: the program runs anew and takes the first six.
  await freshRun(page, () => page.evaluate(() => {
    const slider = document.getElementById('replay-position');
    slider.value = '6';
    slider.dispatchEvent(new Event('change'));
  }));
  assert.equal(await downloadLog(page), atSix.log, 'the log after six actions');
  assert.equal(await differsFromPng(page, atSix.png), 0, 'the picture after six actions');
  assert.match(await note(), /Replay paused after action 6 of 17: the page's own input is held/);
  assert.equal(await page.locator('#replay-where').textContent(), 'Action 6 of 17');
  assert.equal(await page.evaluate(() => document.body.hasAttribute('data-replaying')), true);
  await page.evaluate(() => window.tunwel.send({ do: 'menu', id: 161 }));
  await settle(page);
  assert.equal(await downloadLog(page), atSix.log, 'the page\'s own action was held');

  // Resumed in real time: the eleven actions left take their 1.1 s.
  await page.check('#replay-real-time');
  const started = Date.now();
  await page.click('#replay-play');
  await page.waitForFunction(() => Number(document.getElementById('replay-progress').value) === 7);
  assert.match(await note(), /Replaying a recording: the page's own input is held/);
  await page.waitForFunction(() => document.getElementById('recording-note').textContent.includes('Replayed'), null,
    { timeout: 20000 });
  assert.ok(Date.now() - started >= 1000, 'in real time');
  await settle(page);
  assert.equal(await downloadLog(page), whole.log, 'the log of the whole replay');
  assert.equal(await differsFromPng(page, whole.png), 0, 'its picture');
  assert.equal(await page.evaluate(() => document.body.hasAttribute('data-replaying')), false, 'input given back');

  await page.click('#replay-end');
  assert.equal(await page.locator('#replay').isHidden(), true);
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
