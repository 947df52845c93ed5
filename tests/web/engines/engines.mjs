// The browser engines the page is checked in, behind one small interface:
// `openEngine('chromium' | 'firefox' | 'webkit')`, then `engine.open(url)`
// for a page with the same viewport in each. Chromium is Debian's through
// playwright-core (as in the other browser tests), Firefox ESR through
// puppeteer-core over WebDriver BiDi, WebKitGTK through WebKitWebDriver
// (webdriver.mjs). A page offers user input by coordinates (mouse, touch,
// keys, a file for a file input), evaluation in the page, the downloads it
// makes and the script errors it had; `engine.close()` ends the engine's
// processes and says whether one of them crashed.
import { mkdtemp, readdir, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { launchBrowser } from '../harness.mjs';
import { along } from './along.mjs';
import { startWebKit } from './webdriver.mjs';

const viewport = { width: 1100, height: 900 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function openEngine(name) {
  const open = { chromium: openChromium, firefox: openFirefox, webkit: openWebKit }[name];
  if (!open) throw new Error(`no engine ${name}`);
  return open();
}

// What every engine's page has on top of its own primitives.
function withHelpers(page) {
  return Object.assign(page, {
    // A script error meanwhile ends the wait at once (looked for every tenth
    // poll): a broken page would keep every wait to its timeout.
    async waitFor(fn, arg, { timeout = 30000 } = {}) {
      const deadline = Date.now() + timeout;
      for (let poll = 1; ; ++poll) {
        const value = await page.evaluate(fn, arg);
        if (value) return value;
        if (Date.now() > deadline) throw Object.assign(new Error(`${page.engine}: timed out waiting for ${fn}`), { timedOut: true });
        if (poll % 10 === 0) {
          const errors = await page.errors();
          if (errors.length) throw new Error(`${page.engine}: script errors while waiting for ${fn}: ${errors.join('; ')}`);
        }
        await sleep(20);
      }
    },
    // Every action sent has been answered and every picture drawn.
    settle: () => page.waitFor(() => window.tunwel.idle()),
    // The box of the first element for `selector` (with `text`, the first
    // whose text is that).
    async box(selector, text = null) {
      const box = await page.evaluate(([selector, text]) => {
        const el = [...document.querySelectorAll(selector)].find((e) => text === null || e.textContent.trim() === text);
        if (!el) return null;
        const r = el.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }, [selector, text]);
      if (!box) throw new Error(`${page.engine}: nothing for ${selector} ${text ?? ''}`);
      return box;
    },
    async clickOn(selector, text = null) {
      const b = await page.box(selector, text);
      await page.click(b.x + b.width / 2, b.y + b.height / 2);
    },
  });
}

// Playwright's and puppeteer's pages take input and report errors alike.
function mouseAndKeys(p) {
  return {
    evaluate: (fn, arg) => p.evaluate(fn, arg),
    click: (x, y) => p.mouse.click(x, y),
    async drag(from, to, steps = 10) {
      await p.mouse.move(from.x, from.y);
      await p.mouse.down();
      await p.mouse.move(to.x, to.y, { steps });
      await p.mouse.up();
    },
    press: (key) => p.keyboard.press(key),
  };
}

function keepErrors(p) {
  const errors = [];
  p.on('pageerror', (e) => errors.push(e.message));
  p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return errors;
}

async function openChromium() {
  const browser = await launchBrowser();
  let crashed = null;
  return {
    name: 'chromium',
    async open(url) {
      const p = await browser.newPage({ viewport, acceptDownloads: true });
      const errors = keepErrors(p);
      p.on('crash', () => { crashed = 'the page crashed'; });
      await p.goto(url);
      const cdp = await p.context().newCDPSession(p);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      return withHelpers({
        engine: 'chromium',
        ...mouseAndKeys(p),
        async touchDrag(from, to, steps = 10) {
          await touch('touchStart', [from]);
          for (const point of along(from, to, steps)) await touch('touchMove', [point]);
          await touch('touchEnd', []);
        },
        setFile: (selector, file) => p.setInputFiles(selector, file),
        async download(action) {
          const [d] = await Promise.all([p.waitForEvent('download'), action()]);
          return { name: d.suggestedFilename(), bytes: Buffer.concat(await (await d.createReadStream()).toArray()) };
        },
        errors: async () => errors,
      });
    },
    async close() {
      await browser.close();
      return crashed;
    },
  };
}

async function openFirefox() {
  const downloads = await mkdtemp(path.join(tmpdir(), 'tunwel-firefox-downloads-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.TUNWEL_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
    },
  });
  let closing = false;
  let crashed = null;
  browser.on('disconnected', () => { if (!closing) crashed = 'Firefox went away'; });
  const proc = browser.process();
  proc.on('exit', (code, signal) => { if (!closing) crashed = `Firefox ended (${code ?? signal})`; });
  return {
    name: 'firefox',
    async open(url) {
      const p = await browser.newPage();
      await p.setViewport(viewport);
      const errors = keepErrors(p);
      p.on('close', () => { if (!closing) crashed = 'the page closed by itself'; });
      await p.goto(url);
      return withHelpers({
        engine: 'firefox',
        ...mouseAndKeys(p),
        async touchDrag(from, to, steps = 10) {
          const t = await p.touchscreen.touchStart(from.x, from.y);
          for (const { x, y } of along(from, to, steps)) await t.move(x, y);
          await t.end();
        },
        setFile: async (selector, file) => (await p.$(selector)).uploadFile(file),
        // The file that appears in the download folder, once complete; taken
        // away, so that the next of its name keeps the name.
        async download(action) {
          const before = new Set(await readdir(downloads));
          await action();
          for (const deadline = Date.now() + 10000; Date.now() < deadline; await sleep(50)) {
            const names = (await readdir(downloads)).filter((n) => !before.has(n));
            if (names.length === 0 || names.some((n) => n.endsWith('.part'))) continue;
            const file = path.join(downloads, names[0]);
            if ((await stat(file)).size === 0) continue;
            const bytes = await readFile(file);
            await rm(file);
            return { name: names[0], bytes };
          }
          throw new Error('firefox: no download');
        },
        errors: async () => errors,
      });
    },
    async close() {
      closing = true;
      await browser.close().catch(() => {});
      if (proc.exitCode === null && proc.signalCode === null) {
        try { process.kill(-proc.pid, 'SIGKILL'); } catch { /* gone */ }
      }
      await rm(downloads, { recursive: true, force: true });
      return crashed;
    },
  };
}

// What WebKit's session cannot report by itself, kept by the page: its
// script errors from when this runs (the page's start is checked by its
// coming up at all), and its downloads, as MiniBrowser under automation saves
// none where a test finds it: a download link followed (unless the page
// handles the click itself) and a link the page clicks from its script are
// taken with their contents, the latter's blob kept as it is made.
function keepErrorsAndDownloads() {
  const kept = { errors: [], downloads: [] };
  window.engineTest = kept;
  // A resize observer's notifications left for the next frame (a size that
  // one callback changed, such as the toolbar's height moving the stage) is
  // WebKit's notice, told as an error event with no error: no script failed.
  addEventListener('error', (e) => {
    if (e.error || !/^ResizeObserver loop/.test(e.message)) kept.errors.push(e.message);
  });
  addEventListener('unhandledrejection', (e) => kept.errors.push(String(e.reason)));
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    kept.errors.push(args.join(' '));
    consoleError(...args);
  };
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = createObjectURL(blob);
    blobs.set(url, blob);
    return url;
  };
  const take = async (a) => {
    const blob = blobs.get(a.href) ?? await (await fetch(a.href)).blob();
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    kept.downloads.push({ name: a.download, b64: btoa(s) });
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function clickLink() {
    if (this.hasAttribute('download')) take(this);
    else click.call(this);
  };
  addEventListener('click', (e) => {
    const a = e.target.closest?.('a[download]');
    if (!a || e.defaultPrevented) return;
    e.preventDefault();
    take(a);
  });
}

async function openWebKit() {
  const webkit = await startWebKit();
  return {
    name: 'webkit',
    async open(url) {
      await webkit.goto(url, viewport);
      await webkit.evaluate(keepErrorsAndDownloads);
      const page = withHelpers({
        engine: 'webkit',
        evaluate: webkit.evaluate,
        click: webkit.click,
        drag: webkit.drag,
        touchDrag: webkit.touchDrag,
        press: webkit.press,
        setFile: webkit.setFile,
        async download(action) {
          const count = await webkit.evaluate(() => window.engineTest.downloads.length);
          await action();
          const d = await page.waitFor((n) => window.engineTest.downloads[n], count, { timeout: 10000 });
          return { name: d.name, bytes: Buffer.from(d.b64, 'base64') };
        },
        errors: () => webkit.evaluate(() => window.engineTest.errors),
      });
      return page;
    },
    async close() {
      const lost = webkit.lost();
      await webkit.close();
      const crash = webkit.output().match(/.*(crash|SIG[A-Z]+|signal \d+).*/i);
      return lost ?? crash?.[0] ?? null;
    },
  };
}
