// Research events: off unless asked for; with events=1 in the address (or
// the toolbar's switch) each action the page sent, once answered, is one
// JSON line with the view's readings after it, the program's refusal
// included, and the lines download as tunwel-events.jsonl.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, openPage, settle, startTunwel } from './harness.mjs';

let browser;
let tunwel;
before(async () => {
  browser = await launchBrowser();
  tunwel = await startTunwel();
});
after(async () => {
  await browser.close();
  await tunwel.stop();
});

const withQuery = (url, query) => `${url}${url.includes('?') ? '&' : '?'}${query}`;
const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];

async function downloadEvents(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-events')]);
  assert.equal(download.suggestedFilename(), 'tunwel-events.jsonl');
  const text = Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
  return text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}

async function sendAll(page, actions) {
  for (const action of actions) await page.evaluate((a) => window.tunwel.send(a), action);
  await settle(page);
}

test('the research events are off by default', { timeout: 30000 }, async () => {
  const page = await openPage(browser, tunwel.url);
  assert.equal(await page.locator('#research-events').isChecked(), false);
  assert.equal(await page.locator('#download-events').isHidden(), true);
  const errors = page.errors;
  await page.close();
  assert.deepEqual(errors, []);
});

test('each action answered is a line with the readings after it', { timeout: 30000 }, async () => {
  const page = await openPage(browser, withQuery(tunwel.url, 'events=1'));
  assert.equal(await page.locator('#research-events').isChecked(), true);
  const actions = [{ do: 'menu', id: 161 }, ...letGo(70, 640), { do: 'click', id: 4242 }];
  await sendAll(page, actions);
  const lines = await downloadEvents(page);
  assert.deepEqual(lines.map((l) => l.action), actions);
  assert.equal(lines[0].view.kind, 'show-bands');
  assert.equal(lines[2].view.pos, 640, 'the width after the bar was let go');
  assert.deepEqual(lines.map((l) => typeof l.refused), ['undefined', 'undefined', 'undefined', 'string']);
  assert.ok(lines.every((l, i) => i === 0 || l.t >= lines[i - 1].t), 'times in order');

  // Switched off: no more lines.
  await page.uncheck('#research-events');
  await sendAll(page, [{ do: 'click', id: 600 }]);
  await page.check('#research-events');
  assert.equal((await downloadEvents(page)).length, 4);
  const errors = page.errors;
  await page.close();
  assert.deepEqual(errors, []);
});
