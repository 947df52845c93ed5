// The site offline: after a first visit, with the network cut (the browser
// context offline and the site's server gone), the page reloads from the
// service worker's cache and the program runs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { dialog, launchBrowser, onSite, settle, startTunwel } from '../harness.mjs';

test('once visited, the site reloads and works without a network', { skip: !onSite, timeout: 60000 }, async () => {
  const site = await startTunwel();
  const browser = await launchBrowser();
  const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const running = () => page.waitForFunction(() => window.tunwel?.state && window.tunwel.stats.frames > 0);
  try {
    await page.goto(site.url);
    await running();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Tunwel');

    await context.setOffline(true);
    await site.stop();
    await page.reload();
    await running();
    await page.locator('#menubar').getByText('ShownE', { exact: true }).click();
    await settle(page);
    assert.equal(await dialog(page, 'Show energy bands').count(), 1, 'the program runs offline');
  } finally {
    await context.close();
    await browser.close();
    await site.stop();
  }
  assert.deepEqual(errors, []);
});
