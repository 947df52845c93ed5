// Pages that go away, as a closed tab or window does, while another page
// drags a bar and pictures are being written to them: a normal end of a
// page, which standard error does not report as a failure.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchBrowser, startTunwel } from './harness.mjs';
import { answered, openRawPage } from './raw_page.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('pages closed during a drag are not logged as failed connections', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  const browser = await launchBrowser();
  try {
    const driver = await openRawPage(tunwel);
    driver.send({ do: 'menu', id: 161 });  // Show energy bands
    await answered(driver);
    let dragging = true;
    const drag = (async () => {
      for (let pos = 0; dragging; pos = (pos + 7) % 1000) {
        driver.send({ do: 'scroll', id: 70, code: 5, pos });
        await sleep(1000 / 60);
      }
      await answered(driver);
    })();
    // A tab closed, and a window (its context) closed.
    for (let round = 0; round < 10; ++round) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(tunwel.url);
      await sleep(200);
      await (round % 2 ? context.close() : page.close());
    }
    dragging = false;
    await drag;
    await sleep(500);
  } finally {
    await browser.close();
    await tunwel.stop();
  }
  console.log(`# stderr:\n${tunwel.stderr().replace(/^/gm, '#   ')}`);
  assert.doesNotMatch(tunwel.stderr(), /failed/);
});
