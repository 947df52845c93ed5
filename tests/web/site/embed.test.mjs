// The site inside an iframe of another origin, driven through its message
// API by the worksheet embed-example.html served from a second file server:
// it opens a view, sends actions, reads the readings and the picture, saves
// and replays a recording, and hears the readings, trial and research
// events. A page of a third origin, not in the list the iframe's address
// gives, is ignored: no reply, nothing done.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { copyFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { differsFromPng, launchBrowser, onSite, serveFolder, siteDir, startTunwel, whileStarting } from '../harness.mjs';

let site;
let browser;
let folder;
let host;
let foreign;
before(async () => {
  if (!onSite) return;
  site = await startTunwel({ traceLevel: 1 });
  browser = await launchBrowser();
  folder = await mkdtemp(path.join(tmpdir(), 'tunwel-embedding-'));
  for (const name of ['embed-example.html', 'embed_example.js', 'embed_example.css']) {
    await copyFile(path.join(siteDir, name), path.join(folder, name));
  }
  host = await serveFolder(folder);
  foreign = await serveFolder(folder);
});
after(async () => {
  if (!onSite) return;
  await browser.close();
  host.stop();
  foreign.stop();
  await site.stop();
  await rm(folder, { recursive: true, force: true });
});

const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];

// `page` at `url`, and the site's frame in it once its program has shown its window.
const siteFrame = (page, url) => whileStarting(page, async () => {
  await page.goto(url);
  await page.waitForFunction((origin) => [...document.querySelectorAll('iframe')].some((f) => f.src.startsWith(origin)),
    site.origin);
  const frame = page.frames().find((f) => f.url().startsWith(site.origin));
  await frame.waitForFunction(() => window.tunwel?.state && window.tunwel.stats.frames > 0);
  return frame;
});
const settled = (frame) => frame.waitForFunction(() => window.tunwel.idle());
// One request through the worksheet's client; a reply that does not come
// within 10 s fails it, naming the request.
const call = (page, type, fields = {}) => page.evaluate(([type, fields]) => Promise.race([window.worksheet.call(type, fields),
  new Promise((resolve, reject) => setTimeout(() => reject(new Error(`no reply to ${type}`)), 10000))]), [type, fields]);

test('a page of another origin drives the site through its messages and hears its events', { skip: !onSite, timeout: 60000 }, async () => {
  const page = await browser.newPage({ viewport: { width: 1200, height: 1200 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const frame = await siteFrame(page, `${host.origin}/embed-example.html?site=${encodeURIComponent(`${site.url}index.html`)}`);
  assert.notEqual(new URL(frame.url()).origin, host.origin, 'another origin');
  await page.waitForFunction(() => !document.getElementById('check').disabled);
  await settled(frame);

  // The worksheet's task opened Try energy with two wells, as a start link does.
  assert.equal(await frame.locator('.dialog[aria-label="Try Energy"]').count(), 1);
  const readings = await call(page, 'readings');
  assert.equal(readings.view.kind, 'try-energy');
  assert.equal(readings.view.wells, 2);
  assert.equal(readings.view.pos, 500);

  // Every event the site posts to the worksheet, from here on.
  await page.evaluate(() => {
    window.heard = [];
    window.addEventListener('message', (e) => { if (e.data?.event) window.heard.push(e.data); });
  });
  assert.deepEqual(await call(page, 'subscribe', { events: ['readings', 'trial', 'research'] }), ['readings', 'trial', 'research']);
  assert.equal(await call(page, 'research', { on: true }), true);
  for (const action of letGo(70, 3)) assert.deepEqual(await call(page, 'action', { action }), { refusedByProgram: [] });
  await settled(frame);
  await page.waitForFunction(() => window.heard.filter((m) => m.event === 'research').length === 2);
  const heard = await page.evaluate(() => window.heard);
  const trials = heard.filter((m) => m.event === 'trial');
  assert.equal(trials.length, 1, 'one trial logged');
  assert.equal(trials[0].trial.energy, 0.3);
  assert.match(await page.locator('#trials li').last().textContent(), /^E = 0\.3 eV, yend = /, 'the worksheet lists it');
  assert.ok(heard.some((m) => m.event === 'readings' && m.part === 'view' && m.readings.view.energy === 0.3));
  const research = heard.filter((m) => m.event === 'research').map((m) => m.entry);
  assert.deepEqual(research.map((e) => e.action), letGo(70, 3));
  assert.equal(research[1].view.energy, 0.3, 'the readings after the action');

  // A refused request says why; the program's refusal is passed on.
  await assert.rejects(call(page, 'action', { action: { do: 'format' } }), /The action is not an action of the program/);
  await assert.rejects(call(page, 'open', { link: 'view=showne' }), /A view is open/);
  assert.deepEqual(await call(page, 'action', { action: { do: 'click', id: 4242 } }),
    { refusedByProgram: [await frame.evaluate(() => window.tunwel.stats.refused.at(-1))] });

  // The picture, as the site's own canvas holds it.
  const png = await call(page, 'picture');
  assert.match(png, /^data:image\/png;base64,/);
  assert.equal(await differsFromPng(frame, png.slice(png.indexOf(',') + 1)), 0);

  // A recording saved and replayed through the messages gives the same log.
  const log = await frame.evaluate(() => window.tunwel.log());
  const recording = JSON.parse(await call(page, 'save-recording'));
  assert.deepEqual(recording.actions.slice(-3).map((a) => a.action), [...letGo(70, 3), { do: 'click', id: 4242 }]);
  assert.equal(await call(page, 'load-recording', { text: JSON.stringify(recording) }), null);
  await settled(frame);
  assert.equal(await frame.evaluate(() => window.tunwel.log()), log, 'the replay\'s log');
  await assert.rejects(call(page, 'load-recording', { text: '{"version": 2}' }), /has version 2/);

  // The worksheet checks the student's answer against e1 from the readings.
  const e1 = readings.fan.states.find((s) => s.label === 'e1').energy[readings.fan.pos.indexOf(500)];
  await page.fill('#answer', String(e1 + 0.05));
  await page.click('#check');
  await page.waitForFunction(() => document.getElementById('verdict').textContent.startsWith('Not yet'));
  await page.fill('#answer', String(e1 + 0.004));
  await page.click('#check');
  await page.waitForFunction(() => document.getElementById('verdict').textContent.startsWith('Right'));
  await page.close();
  assert.deepEqual(errors, []);
});

test('a page whose origin is not allowed is not answered and changes nothing', { skip: !onSite, timeout: 30000 }, async () => {
  await writeFile(path.join(folder, 'foreign.html'), `<!doctype html><iframe src="${site.url}index.html?embed=${host.origin}"></iframe>
<script>
window.replies = [];
window.addEventListener('message', (e) => window.replies.push(e.data));
</script>`);
  const page = await browser.newPage();
  const frame = await siteFrame(page, `${foreign.origin}/foreign.html`);
  await settled(frame);
  const log = await frame.evaluate(() => window.tunwel.log());
  await page.evaluate((origin) => {
    const target = document.querySelector('iframe').contentWindow;
    const asks = [
      { type: 'open', link: 'view=showne' }, { type: 'action', action: { do: 'menu', id: 161 } },
      { type: 'readings' }, { type: 'subscribe', events: ['readings'] }, { type: 'research', on: true },
    ];
    asks.forEach((ask, i) => target.postMessage({ tunwel: 1, id: i + 1, ...ask }, origin));
  }, site.origin);
  await page.waitForTimeout(1000);
  await settled(frame);
  assert.deepEqual(await page.evaluate(() => window.replies), [], 'no reply, and no ready either');
  assert.equal(await frame.locator('.dialog').count(), 0, 'no view opened');
  assert.equal(await frame.evaluate(() => window.tunwel.log()), log, 'the log as it was');
  assert.equal(await frame.locator('#research-events').isChecked(), false, 'the research events still off');
  await page.close();
});
