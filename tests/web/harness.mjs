// What the browser tests share: the program to test, Debian's Chromium
// through playwright-core, and a few user-level helpers over the page.
//
// The program comes over one of two transports, by TUNWEL_TRANSPORT: a
// tunwel process started on a free port in a scratch working directory with
// the shipped run file, or one a test gives ("socket", the default), or the
// static site (TUNWEL_SITE, built by tools/site/build) served by Python's
// file server from a scratch folder with that run file ("site"), where the
// program runs inside each page. Tests that only one transport can pass say
// so with `skip: onSite` or `skip: !onSite`.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readdir, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The ends of what a test file started and has not ended (programs, sites,
// file servers, browsers), all run after its last test whatever failed: a
// test or hook that fails before its own end of them (a page that never
// starts) then fails the run instead of leaving them running and the runner
// waiting for them. Only under the test runner; the benchmarks end their own.
const running = new Set();
if (process.env.NODE_TEST_CONTEXT) after(() => Promise.allSettled([...running].map((end) => end())));

// `end`, run once however often it is called, and at the file's end if not before.
function endedAtLast(end) {
  let ending = null;
  const once = () => {
    running.delete(once);
    ending ??= end();
    return ending;
  };
  running.add(once);
  return once;
}
export const binary = process.env.TUNWEL_BINARY ?? path.resolve(here, '../../build/bin/tunwel');
export const shippedRunFile = process.env.TUNWEL_RUN_FILE ?? path.resolve(here, '../../data/twl.run');
export const onSite = process.env.TUNWEL_TRANSPORT === 'site';
export const siteDir = process.env.TUNWEL_SITE ?? path.resolve(here, '../../build-site');

// The shipped run file, with its last line (the trace level for the run)
// replaced when a test needs the finer trace lines; `runFile` a string: that
// run file instead.
async function writeRunFile(dir, traceLevel, runFile) {
  let text = typeof runFile === 'string' ? runFile : await readFile(shippedRunFile, 'utf8');
  if (traceLevel !== undefined) {
    const lines = text.replace(/\n$/, '').split('\n');
    lines[lines.length - 1] = String(traceLevel);
    text = `${lines.join('\n')}\n`;
  }
  await writeFile(path.join(dir, 'twl.run'), text);
}

export async function startTunwel(options = {}) {
  return onSite ? startSite(options) : startProcess(options);
}

// The served page's tunwel, whatever TUNWEL_TRANSPORT says (the engine
// tours take both transports in one run). `launcher`: a command that runs
// tunwel in its own process, such as ['prlimit', '--nofile=64:64'].
export async function startProcess({ traceLevel, runFile = true, port = 0, args = [], env = process.env, launcher = [] } = {}) {
  const dir = await mkdtemp(path.join(tmpdir(), 'tunwel-web-'));
  if (runFile) await writeRunFile(dir, traceLevel, runFile);
  const command = [...launcher, binary, '--port', String(port), '--dir', dir, ...args];
  const proc = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'], env });
  let stdout = '';
  let stderr = '';
  proc.stdout.on('data', (d) => { stdout += d; });
  proc.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => proc.on('exit', (code, signal) => resolve({ code, signal })));
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address from tunwel: ${stdout} ${stderr}`)), 10000);
    proc.stdout.on('data', () => {
      const m = stdout.match(/http:\/\/\S+/);
      if (m) { clearTimeout(timer); resolve(m[0]); }
    });
    exited.then(({ code }) => { clearTimeout(timer); reject(new Error(`tunwel ended (${code}): ${stderr}`)); });
  });
  const address = new URL(url);
  return {
    proc,
    dir,
    url,
    origin: address.origin,
    host: address.host,
    token: address.searchParams.get('token'),
    exited,
    stdout: () => stdout,
    stderr: () => stderr,
    log: () => readFile(path.join(dir, 'vek.out'), 'utf8'),
    stop: endedAtLast(async () => {
      if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
      await exited;
      await rm(dir, { recursive: true, force: true });
    }),
  };
}

// The pages opened on each site, by origin: the program runs in them, so
// its log and its end are read from the latest.
const sitePages = new Map();

// The site in a scratch folder of links to its files, with a run file of its
// own, served on a free loopback port.
// The site is served from a folder below the server's root, as a school's web
// server would host it beside other pages, so that nothing in it may name the
// root.
export async function startSite({ traceLevel, runFile = true } = {}) {
  const root = await mkdtemp(path.join(tmpdir(), 'tunwel-site-'));
  const dir = path.join(root, 'tunwel');
  await mkdir(dir);
  for (const name of await readdir(siteDir))
    if (name !== 'twl.run') await symlink(path.join(siteDir, name), path.join(dir, name));
  if (runFile) await writeRunFile(dir, traceLevel, runFile);
  const server = await serveFolder(root);
  const url = `${server.origin}/tunwel/`;
  const origin = server.origin;
  let stopped = false;
  const latest = () => sitePages.get(origin);
  const endedStatus = async () => (latest() && !latest().isClosed() ? latest().evaluate(() => window.tunwel?.endedStatus ?? null) : null);
  return {
    dir,
    url,
    origin,
    host: new URL(url).host,
    // The program's end, as the process's would be: its status, no signal.
    exited: (async () => {
      while (!stopped) {
        const status = await endedStatus().catch(() => null);
        if (status !== null) return { code: status, signal: null };
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    })(),
    proc: { get exitCode() { return null; } },
    log: () => latest().evaluate(() => window.tunwel.log()),
    stop: endedAtLast(async () => {
      stopped = true;
      server.stop();
      sitePages.delete(origin);
      await rm(root, { recursive: true, force: true });
    }),
  };
}

// Python's file server on a free loopback port, serving `root`: its origin.
export async function serveFolder(root) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const origin = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address from the file server: ${output}`)), 10000);
    server.stdout.on('data', (d) => {
      output += d;
      const m = output.match(/port (\d+)/);
      if (m) { clearTimeout(timer); resolve(`http://127.0.0.1:${m[1]}`); }
    });
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the file server ended (${code}): ${output}`)); });
  });
  server.stderr.resume();
  return { origin, stop: endedAtLast(() => server.kill('SIGTERM')) };
}

// Chromium's headless shell, where it is installed: the same engine without
// the browser's own user interface, which opens a page in a third to a half
// of the processor time the whole browser takes (0.65 s against 1.8 s for
// the served page, 1.1 s against 2.1 s on the site). `whole`: the whole
// browser, which the benchmarks time as a user's.
function chromiumPath(whole) {
  const names = whole ? ['chromium', 'chromium-browser'] : ['chromium-headless-shell', 'chromium', 'chromium-browser'];
  for (const name of names) {
    for (const dir of ['/usr/bin', ...(process.env.PATH ?? '').split(':')]) {
      const p = path.join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on this machine');
}

export async function launchBrowser({ whole = false } = {}) {
  const browser = await chromium.launch({
    executablePath: chromiumPath(whole),
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const end = endedAtLast(() => browser.close());
  browser.on('disconnected', () => running.delete(end));
  return browser;
}

// One tunwel and one browser for a file's tests, started before them and
// ended after them: `.tunwel`, `.browser`.
export function sharedTunwel(options) {
  const shared = {};
  before(async () => {
    shared.tunwel = await startTunwel(options);
    shared.browser = await launchBrowser();
  });
  after(() => endAll(shared.browser, shared.tunwel));
  return shared;
}

// Ends a file's browser and program, the program even when the browser fails
// to close: a test asserts only after this, so that a fault in the page fails
// it instead of leaving both running and the runner waiting for them.
export async function endAll(browser, tunwel) {
  try {
    await browser?.close();
  } finally {
    await tunwel?.stop();
  }
}

// A page on tunwel, once it is connected and has the state and (unless
// there is no main window yet) the whole surface; `init`, a function run in
// the page before its own scripts; `polling`, how waits for the page look
// (each display frame, or every so many ms for a page that gets none);
// `device`, more of the browser context's options (hasTouch, deviceScaleFactor).
export async function openPage(browser, url, {
  viewport = { width: 1100, height: 900 }, picture = true, init = null, polling = 'raf', device = {},
} = {}) {
  const page = await browser.newPage({ viewport, acceptDownloads: true, ...device });
  if (init) await page.addInitScript(init);
  page.errors = [];  // script errors, which every test expects to stay empty
  page.polling = polling;
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (onSite) sitePages.set(new URL(url).origin, page);
  await startPage(page, url, { picture, polling });
  return page;
}

// `page` loads `url` and waits until it has the state and (unless `picture`
// is false) the whole surface.
export function startPage(page, url, { picture = true, polling = 'raf' } = {}) {
  return whileStarting(page, async () => {
    await page.goto(url);
    await page.waitForFunction((picture) => window.tunwel?.state && (!picture || window.tunwel.stats.frames > 0), picture, { polling });
  });
}

// Runs `start` (a page's start), failed at once by a script error in `page`
// meanwhile: the page would never be ready, and the wait would end only at
// its timeout.
export async function whileStarting(page, start) {
  let failedToStart;
  const failed = new Promise((resolve, reject) => {
    failedToStart = (e) => reject(new Error(`script error while the page started: ${e.message}`));
    page.once('pageerror', failedToStart);
  });
  try {
    return await Promise.race([failed, start()]);
  } finally {
    page.off('pageerror', failedToStart);
  }
}

// Waits until every action sent has been answered and every picture drawn.
export async function settle(page) {
  await page.waitForFunction(() => window.tunwel.idle(), null, { polling: page.polling ?? 'raf' });
}

export async function chooseMenu(page, ...names) {
  for (const name of names) await page.locator('#menubar').getByText(name, { exact: true }).click();
  await settle(page);
}

// Back to the main window, whatever view is open: its Finish.
export async function finishOpenView(page) {
  const open = page.locator('.dialog .pushbutton', { hasText: 'Finish' });
  if (await open.count()) {
    await open.click();
    await settle(page);
  }
}

export function dialog(page, caption) {
  return page.locator(`.dialog[aria-label="${caption}"]`);
}

export function control(page, id) {
  return page.locator(`.dialog [data-id="${id}"]`);
}

// The canvas's pixels in a rectangle, RGBA (carried as base64: a plain
// array of millions of numbers takes the protocol half a minute).
export async function pixels(page, x, y, w, h) {
  const b64 = await page.evaluate(([x, y, w, h]) => {
    const c = document.getElementById('surface');
    const bytes = c.getContext('2d').getImageData(x, y, w, h).data;
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, [x, y, w, h]);
  return new Uint8Array(Buffer.from(b64, 'base64'));
}

// The server's own picture of the surface, /picture.png, as base64.
export async function picturePng(tunwel) {
  const res = await fetch(`${tunwel.origin}/picture.png?token=${tunwel.token}`);
  return Buffer.from(await res.arrayBuffer()).toString('base64');
}

// How many bytes of a picture on the page differ from a PNG (base64), both
// decoded by the browser; -1 when their sizes differ. The picture is the
// page's canvas, or with `tiles` (tile messages as base64) a canvas of its
// own that the page's frame painter paints them on, in order.
export function differsFromPng(page, png, tiles = null) {
  return page.evaluate(async ([png, tiles]) => {
    const bytes = (b64) => Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes(png)], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const expected = new OffscreenCanvas(image.width, image.height).getContext('2d');
    expected.drawImage(image, 0, 0);
    let actual = document.getElementById('surface').getContext('2d');
    if (tiles) {
      const { FramePainter } = await import('/frame_painter.js');
      actual = new OffscreenCanvas(actual.canvas.width, actual.canvas.height).getContext('2d', { alpha: false });
      const painter = new FramePainter(actual, () => {});
      for (const b64 of tiles) painter.take(bytes(b64).buffer);
      await new Promise((resolve) => painter.afterPainted(resolve));
    }
    if (image.width !== actual.canvas.width || image.height !== actual.canvas.height) return -1;
    const a = expected.getImageData(0, 0, image.width, image.height).data;
    const s = actual.getImageData(0, 0, image.width, image.height).data;
    let n = 0;
    for (let i = 0; i < a.length; ++i) if (a[i] !== s[i]) ++n;
    return n;
  }, [png, tiles]);
}

// Runs the native program on a headless script in a scratch directory with
// the given run file; its status, standard error, log and the snapshots the
// script names (as PNG bytes, by file name). `args`: more of tunwel's options.
export async function runHeadless(script, runFileText, args = []) {
  const dir = await mkdtemp(path.join(tmpdir(), 'tunwel-headless-'));
  try {
    if (runFileText !== null) await writeFile(path.join(dir, 'twl.run'), runFileText);
    await writeFile(path.join(dir, 'script'), script);
    const proc = spawn(binary, ['--headless', path.join(dir, 'script'), '--dir', dir, ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    proc.stderr.on('data', (d) => { stderr += d; });
    const code = await new Promise((resolve) => proc.on('exit', resolve));
    const snapshots = {};
    for (const m of script.matchAll(/^snapshot (\S+)$/gm)) snapshots[m[1]] = await readFile(path.join(dir, m[1]));
    return { code, stderr, log: await readFile(path.join(dir, 'vek.out'), 'utf8'), snapshots };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// A PNG (a screenshot, or the server's /picture.png when none is given)
// decoded by the page: { width, height, data } with RGBA data.
export async function decodePng(page, png = null) {
  const { width, height, b64 } = await page.evaluate(async (b64) => {
    const blob = b64 === null
      ? await (await fetch(`/picture.png${location.search}`)).blob()
      : new Blob([Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0))], { type: 'image/png' });
    const image = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const c = new OffscreenCanvas(image.width, image.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const bytes = ctx.getImageData(0, 0, image.width, image.height).data;
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: image.width, height: image.height, b64: btoa(s) };
  }, png === null ? null : png.toString('base64'));
  return { width, height, data: new Uint8Array(Buffer.from(b64, 'base64')) };
}

export function differs(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return n;
}

// The graphs of the shipped run file, by their erase rectangles.
export const graphs = {
  1: { x: 15, y: 245, w: 440, h: 30 },
  10: { x: 0, y: 8, w: 1024, h: 148 },
  15: { x: 0, y: 330, w: 1024, h: 438 },
  16: { x: 0, y: 122, w: 1024, h: 646 },
};
export const region = (page, g) => pixels(page, g.x, g.y, g.w, g.h);

// Drags the thumb of scroll bar `id` by dx screen pixels in `steps` moves.
export async function dragThumb(page, id, dx, steps = 10) {
  const box = await control(page, id).locator('.sb-thumb').boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + box.width / 2, y);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + dx, y, { steps });
  await page.mouse.up();
  await settle(page);
}

// The page's address with more parameters.
export const withQuery = (url, query) => (query ? `${url}${url.includes('?') ? '&' : '?'}${query}` : url);

// A finger pressed on the middle of the thumb of `bar` (a locator), moved by dx in
// `steps` moves and lifted; the position under the dragged thumb's left
// edge, by the geometry shown (clamped to the bar's range).
export async function touchDrag(page, cdp, bar, dx, steps) {
  const thumb = await bar.locator('.sb-thumb').boundingBox();
  const trough = await bar.locator('.sb-trough').boundingBox();
  const [min, max] = [Number(await bar.getAttribute('aria-valuemin')), Number(await bar.getAttribute('aria-valuemax'))];
  const travel = trough.width - thumb.width;
  const left = Math.min(travel, Math.max(0, thumb.x - trough.x + dx));
  const expected = min + Math.round((left * (max - min)) / travel);
  const [x, y] = [thumb.x + thumb.width / 2, thumb.y + thumb.height / 2];
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x, y }]);
  for (let i = 1; i <= steps; ++i) await touch('touchMove', [{ x: x + (dx * i) / steps, y }]);
  await touch('touchEnd', []);
  // The tap a short drag makes comes after the finger is lifted.
  await page.waitForTimeout(300);
  await settle(page);
  return expected;
}
