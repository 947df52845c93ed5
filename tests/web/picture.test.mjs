// The page's picture is built from the tiles that changed; after drags in
// each view it is still the surface, byte for byte, as /picture.png has it,
// and so is the picture of a page that comes in after them.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  chooseMenu, control, differsFromPng, dragThumb, launchBrowser, openPage, picturePng, settle, startTunwel,
} from './harness.mjs';

let tunwel;
let browser;
let page;
before(async () => {
  tunwel = await startTunwel();
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url);
});
after(async () => {
  assert.deepEqual(page.errors, []);
  await browser.close();
  await tunwel.stop();
});

const views = [
  { menu: 'TryE', bars: [70, 71, 72], finish: 700 },
  { menu: 'ShowEandPsi', first: 519, bars: [70], finish: 500 },
  { menu: 'ShownE', bars: [70], finish: 600 },
];

test('after drags in each view the canvas is the surface', { timeout: 120000 }, async () => {
  for (const view of views) {
    await chooseMenu(page, view.menu);
    if (view.first) {
      await control(page, view.first).click();
      await settle(page);
    }
    for (const bar of view.bars) {
      await dragThumb(page, bar, 70, 14);
      await dragThumb(page, bar, -45, 9);
      assert.equal(await differsFromPng(page, await picturePng(tunwel)), 0, `${view.menu}, bar ${bar}`);
    }
    const late = await openPage(browser, tunwel.url);
    await settle(late);
    assert.equal(await differsFromPng(late, await picturePng(tunwel)), 0, `${view.menu}: a page that comes late`);
    await late.close();
    await control(page, view.finish).click();
    await settle(page);
  }
});
