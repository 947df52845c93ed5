// Screenshots of the page for the README, taken from the real page in
// Chromium: the window at start and each of the three views in use, with
// the Readings panel beside the window, each of the panel's explorations,
// and the layouts of a phone, a tablet (the touch layout) and a projector
// (1920x1080 at 150 % zoom).
//
//   node tests/web/screenshots.mjs            (after a build in build/; writes docs/screenshots/)
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chooseMenu, control, dragThumb, launchBrowser, openPage, settle, startTunwel } from './harness.mjs';

const out = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../docs/screenshots');
await mkdir(out, { recursive: true });
const tunwel = await startTunwel();
const browser = await launchBrowser();
try {
  const page = await openPage(browser, tunwel.url, { viewport: { width: 1480, height: 1080 } });
  const shoot = async (name) => {
    await page.locator('#readings').evaluate((e) => { e.scrollTop = 0; });  // an exploration's shot scrolled it
    await page.screenshot({ path: path.join(out, `${name}.png`) });
  };
  const shootExploration = (name) => page.locator(`#readings section.explore.${name}`)
    .screenshot({ path: path.join(out, `explore-${name}.png`) });
  const click = async (...ids) => {
    for (const id of ids) await control(page, id).click();
    await settle(page);
  };
  await shoot('main-window');

  await chooseMenu(page, 'TryE');
  await click(416);
  await dragThumb(page, 70, 0);  // gives the coarse bar the focus
  for (let i = 0; i < 3; i++) {  // three trials a volt apart
    await page.keyboard.press('PageDown');
    await settle(page);
  }
  await page.locator('#readings').getByRole('button', { name: 'Check' }).click();
  await settle(page);
  await shoot('try-energy');
  await click(700);

  await chooseMenu(page, 'ShowEandPsi');
  await click(710, 519, 520, 521);
  await shoot('show-psi-and-energy');
  await shootExploration('probability');
  await click(500);

  await chooseMenu(page, 'ShownE');
  await dragThumb(page, 70, 40);
  await shoot('show-energy-bands');
  await shootExploration('crystal');
  const tunnel = page.locator('#readings section.explore.tunnel');
  await tunnel.getByRole('button', { name: 'Start in well 1' }).click();
  await tunnel.getByRole('button', { name: 'Pause' }).click();
  for (let i = 0; i < 30; i++) await page.keyboard.press('ArrowRight');  // a quarter of the way: the electron spreading
  await shootExploration('tunnel');
  await click(600);
  await page.close();

  const layouts = [
    { name: 'phone', viewport: { width: 390, height: 844 }, device: { hasTouch: true, isMobile: true } },
    { name: 'tablet', viewport: { width: 1024, height: 768 }, device: { hasTouch: true } },
    { name: 'projector', viewport: { width: 1920, height: 1080 }, device: {}, zoom: 1.5 },
  ];
  for (const { name, viewport, device, zoom } of layouts) {
    const shown = await openPage(browser, tunwel.url, { viewport, device });
    if (zoom) {
      const cdp = await shown.context().newCDPSession(shown);
      await cdp.send('Emulation.setDeviceMetricsOverride',
        { width: viewport.width / zoom, height: viewport.height / zoom, deviceScaleFactor: zoom, mobile: false });
    }
    await chooseMenu(shown, 'TryE');
    await shown.locator(zoom ? '.dialog [data-id="70"]' : '#touch-sheet [data-id="70"] .scrollbar').focus();
    for (let i = 0; i < 3; i++) {  // three trials a volt apart
      await shown.keyboard.press('PageDown');
      await settle(shown);
    }
    await shown.locator('#stage').evaluate((e) => e.scrollTo(0, 0));
    await shown.screenshot({ path: path.join(out, `layout-${name}.png`) });
    await shown.locator('[data-id="700"]:visible').click();  // Finish, so that the next page starts afresh
    await settle(shown);
    await shown.close();
  }
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  await tunwel.stop();
}
