// What the layouts' browser tests share: the screens, the views with their
// bars, and one browser for a test file whose every test opens its pages in
// contexts of their own at a screen's size (and zoom).
import { after, before } from 'node:test';
import { launchBrowser, startPage, withQuery } from './harness.mjs';

const phone = { hasTouch: true, isMobile: true };
export const sizes = [
  { name: 'phone', viewport: { width: 390, height: 844 }, device: phone, touch: true },
  { name: 'phone landscape', viewport: { width: 844, height: 390 }, device: phone, touch: true },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, device: { hasTouch: true }, touch: true },
  { name: 'laptop', viewport: { width: 1366, height: 768 }, device: {}, zoom: 1 },
  { name: 'laptop at 200 %', viewport: { width: 1366, height: 768 }, device: {}, zoom: 2 },
  { name: 'projector', viewport: { width: 1920, height: 1080 }, device: {}, zoom: 1 },
  { name: 'projector at 200 %', viewport: { width: 1920, height: 1080 }, device: {}, zoom: 2 },
];
export const views = [
  { menu: 'TryE', finish: 700, bars: [70, 71, 72] },
  { menu: 'ShowEandPsi', finish: 500, bars: [70] },
  { menu: 'ShownE', finish: 600, bars: [70] },
];

// One browser for the file's tests: each test's pages are in contexts of
// their own (isolated as another browser's would be), which it closes with
// its program.
let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());
const contexts = new Set();  // the running test's

// A page on `tunwel` at a size (and zoom), in a context of its own.
export async function open(tunwel, { viewport, device, zoom = 1 }, query = '') {
  const context = await browser.newContext({ viewport, ...device });
  contexts.add(context);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await startPage(page, withQuery(tunwel.url, query));
  const cdp = await context.newCDPSession(page);
  if (zoom !== 1) {
    const [width, height] = [viewport.width / zoom, viewport.height / zoom];
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: zoom, mobile: false });
    await page.waitForFunction(([w, z]) => window.innerWidth === w && window.devicePixelRatio === z, [width, zoom]);
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return { page, cdp, context };
}

// Ends the running test's pages and then its program, even when closing a
// page fails, before the test asserts.
export async function endTest(tunwel) {
  try {
    await Promise.all([...contexts].map((context) => context.close()));
  } finally {
    contexts.clear();
    await tunwel.stop();
  }
}

export const trials = (page) => page.locator('#readings table', { has: page.locator('caption', { hasText: 'Trial log' }) })
  .locator('tbody tr').count();
export const sheetBar = (page, id) => page.locator(`#touch-sheet [data-id="${id}"] .scrollbar`);
