// What the site's tests do to run the program anew and read its log.
import assert from 'node:assert/strict';
import { settle } from '../harness.mjs';

// Runs the program anew, by the user's press: returns once the new run has
// sent its state (and, unless it has no window, its picture).
export async function freshRun(page, press, { picture = true } = {}) {
  const runs = await page.evaluate(() => window.tunwel.stats.opened);
  const frames = await page.evaluate(() => window.tunwel.stats.frames);
  await press();
  await page.waitForFunction(([runs, frames, picture]) => window.tunwel.stats.opened > runs && window.tunwel.state
    && (!picture || window.tunwel.stats.frames > frames), [runs, frames, picture]);
  await settle(page);
}

// "Open run file…" on `file`: text or bytes, or the path of a file on disk
// (the browser reads it itself, as it reads a user's file).
export async function openRunFile(page, file, options) {
  await freshRun(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-run-file')]);
    await chooser.setFiles(file.path ?? { name: 'twl.run', mimeType: 'text/plain', buffer: Buffer.from(file) });
  }, options);
}

export async function downloadLog(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-log')]);
  assert.equal(download.suggestedFilename(), 'vek.out');
  return Buffer.concat(await (await download.createReadStream()).toArray()).toString('utf8');
}
