// The page's picture is built from the tiles that changed; after drags in
// each view it is still the surface, byte for byte, as /picture.png has it,
// and so is the picture of a page that comes in after them. The page also
// paints raw RGBA tiles, which the in-page build of the program sends.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  chooseMenu, control, differsFromPng, dragThumb, endAll, launchBrowser, openPage, picturePng, settle, startTunwel,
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
  await endAll(browser, tunwel);
  assert.deepEqual(page?.errors ?? [], []);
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

test('raw RGBA tiles land where their runs say', { timeout: 30000 }, async () => {
  // Surface 4 tiles wide; runs {1, 2}, {5, 2} and {7, 1}: the first two make
  // a rectangle of 2 x 2 tiles, the third one of its own.
  const size = 8;
  const header = [0x54, 1, size, 0, 4, 0, 0, 0, 3, 0, 1, 0, 2, 0, 5, 0, 2, 0, 7, 0, 1, 0];
  const colours = [[200, 10, 20], [30, 220, 40], [50, 60, 230], [90, 80, 70], [250, 240, 5]];
  const image = [];
  for (let y = 0; y < 2 * size; ++y)
    for (let x = 0; x < 2 * size; ++x) image.push(...colours[Math.floor(y / size) * 2 + Math.floor(x / size)], 255);
  for (let i = 0; i < size * size; ++i) image.push(...colours[4], 255);
  const message = Buffer.from([...header, ...image]).toString('base64');
  const painted = await page.evaluate(async (b64) => {
    const { decodeTiles, paintTiles, readTiles } = await import('/tiles.js');
    const c = new OffscreenCanvas(32, 16).getContext('2d', { alpha: false });
    const t = readTiles(Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0)).buffer);
    paintTiles(c, t, await decodeTiles(t));
    // The colour at the middle of each of the 8 tiles.
    const at = [];
    for (let tile = 0; tile < 8; ++tile) at.push([...c.getImageData((tile % 4) * 8 + 4, Math.floor(tile / 4) * 8 + 4, 1, 1).data.slice(0, 3)]);
    return at;
  }, message);
  const black = [0, 0, 0];
  assert.deepEqual(painted, [black, colours[0], colours[1], black, black, colours[2], colours[3], colours[4]]);
});
