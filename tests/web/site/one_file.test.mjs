// The one-file page (tools/site/one-file): the whole site in one HTML file
// that runs opened from disk with no server at all. Each test opens a copy
// of it alone in an empty folder, as on a USB stick, so that nothing beside
// it can stand in for what it must carry.
import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import {
  chooseMenu, control, dialog, differs, differsFromPng, dragThumb, graphs, launchBrowser, onSite, openPage, region,
  runHeadless, settle, shippedRunFile, siteDir, withQuery,
} from '../harness.mjs';
import { downloadLog, freshRun, openRunFile } from './runs.mjs';

const name = 'tunwel-one-file.html';
const options = { timeout: 60000, skip: !onSite && 'the one-file page is made with the static site' };

let folder;
let address;
let browser;
let shipped;
before(async () => {
  if (!onSite) return;
  folder = await mkdtemp(path.join(tmpdir(), 'tunwel-one-file-'));
  await copyFile(path.join(siteDir, name), path.join(folder, name));
  address = pathToFileURL(path.join(folder, name)).href;
  browser = await launchBrowser();
  shipped = await readFile(shippedRunFile, 'utf8');
});
after(async () => {
  await browser?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const saved = async (page, click) => {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(await (await download.createReadStream()).toArray()) };
};

test('the one-file page is at most 4 MB', options, async () => {
  const { size } = await stat(path.join(siteDir, name));
  assert.ok(size <= 4e6, `${size} bytes`);
});

test('opened from disk, it draws what the native program draws; Try energy through the menu follows a dragged bar', options, async () => {
  const native = await runHeadless('snapshot main.png\n', shipped);
  const page = await openPage(browser, address);
  assert.equal(await page.locator('#notice').isVisible(), false, 'no word of a server');
  assert.equal(await differsFromPng(page, native.snapshots['main.png'].toString('base64')), 0,
    'the main window as the native program draws it, its fonts and all');

  await chooseMenu(page, 'TryE');
  assert.equal(await dialog(page, 'Try Energy').isVisible(), true);
  const energy = () => control(page, 90).textContent();
  assert.equal(await energy(), '3.20000');
  const readings = await page.locator('#readings').textContent();
  const wave = await region(page, graphs[10]);
  await dragThumb(page, 70, 60);
  const moved = await energy();
  assert.notEqual(moved, '3.20000', 'the trial energy moved');
  assert.ok(differs(wave, await region(page, graphs[10])) > 50, 'graph 10 is redrawn');
  const now = await page.locator('#readings').textContent();
  assert.notEqual(now, readings, 'the Readings follow');
  assert.ok(now.includes(moved.trim()), `the Readings show ${moved}: ${now}`);
  await page.close();
  assert.deepEqual(page.errors, []);
});

test('a start link in the file\'s address opens its view', options, async () => {
  const cases = [
    { query: 'view=trye&wells=4&width=0.05&energy=2.5', caption: 'Try Energy', texts: { 82: ' 0.0500', 90: '2.50000' } },
    { query: 'view=showne&width=0.0333', caption: 'Show energy bands', texts: { 80: ' 0.0333' } },
  ];
  for (const { query, caption, texts } of cases) {
    const page = await openPage(browser, withQuery(address, query));
    await settle(page);
    assert.equal(await dialog(page, caption).count(), 1, query);
    for (const [id, text] of Object.entries(texts)) assert.equal(await control(page, id).textContent(), text, `${query}: ${id}`);
    await page.close();
    assert.deepEqual(page.errors, [], query);
  }
});

test('from disk it saves pictures, its log and recordings, and opens run files and recordings', options, async () => {
  const page = await openPage(browser, address);
  const png = [0x89, 0x50, 0x4e, 0x47];
  for (const [button, file] of [['#save-picture', 'tunwel-captioned.png'], ['#save-plain-picture', 'tunwel.png']]) {
    const picture = await saved(page, () => page.click(button));
    assert.equal(picture.name, file);
    assert.deepEqual([...picture.bytes.subarray(0, 4)], png, `${file} is a PNG`);
  }

  // A run file the program refuses, then "Open another run file…" with one
  // whose graph 10 lies lower and whose run traces the model.
  const before = await region(page, graphs[10]);
  await openRunFile(page, shipped.replace(/^.*# Graph section\..*$/m, 'x 1 0 0 0 0 0 0 0 0'), { picture: false });
  const trouble = page.locator('#run-trouble');
  await trouble.waitFor();
  const lower = shipped.replace(/^.*# Graph 10 block.*$/m, '40 100 1000 140 0 8 1024 156').replace(/^0(?= +# Last line)/m, '1');
  await freshRun(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
      trouble.getByRole('button', { name: 'Open another run file…' }).click()]);
    await chooser.setFiles({ name: 'twl.run', mimeType: 'text/plain', buffer: Buffer.from(lower) });
  });
  await chooseMenu(page, 'TryE');
  assert.ok(differs(before, await region(page, graphs[10])) > 100, 'graph 10 is drawn elsewhere');
  await dragThumb(page, 70, 60);
  const log = await downloadLog(page);
  assert.match(log, /twlrtrye itype,iband,ist,ee=/, 'the run of the opened file, the drag in its log');

  // Its recording, saved and opened again, replays to the same log.
  const recording = await saved(page, () => page.click('#save-recording'));
  assert.equal(recording.name, 'tunwel-recording.json');
  assert.equal(JSON.parse(recording.bytes).runFile, lower);
  await freshRun(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-recording')]);
    await chooser.setFiles({ name: 'r.json', mimeType: 'application/json', buffer: recording.bytes });
  });
  await settle(page);
  assert.equal(await downloadLog(page), log, 'the replay\'s log');
  await page.close();
  assert.deepEqual(page.errors, []);
});
