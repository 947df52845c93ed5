// Screenshots of the page for the README, taken from the real page in
// Chromium: the window at start and each of the three views in use, with
// the Readings panel beside the window, and each of the panel's explorations.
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
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  await tunwel.stop();
}
