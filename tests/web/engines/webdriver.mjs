// WebKitGTK through its WebDriver (WebKitWebDriver, Debian's
// webkit2gtk-driver) over classic W3C WebDriver, a small client over fetch.
// The browser is WebKitGTK's MiniBrowser in a display of our own (Xvfb).
// Everything the driver starts is in its process group; a web process that
// crashes loses the session, and the driver's output says so.
import { along } from './along.mjs';
import { startGroup, startXvfb, freePort } from './processes.mjs';

const miniBrowser = process.env.TUNWEL_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const commandTimeout = 60000;

// The keys the tests press, as WebDriver's code points.
const keys = {
  Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010',
  Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', F10: '\uE03A',
};

export async function startWebKit() {
  const xvfb = await startXvfb();
  const port = await freePort();
  // WebKit draws its accelerated canvas and layers with Mesa's software GL
  // (llvmpipe), whose threads, one a processor, cost more than they share out
  // for the small updates of a drag: with one (LP_NUM_THREADS=1) the same
  // pixels take 40 % less processor time in about the same time.
  const env = { ...process.env, DISPLAY: xvfb.display, LP_NUM_THREADS: process.env.LP_NUM_THREADS ?? '1' };
  const driver = startGroup('WebKitWebDriver', [`--port=${port}`], { env });
  const base = `http://127.0.0.1:${port}`;
  let lost = null;  // why the session was lost

  async function call(method, path, body) {
    if (lost) throw new Error(`the WebKit session is lost: ${lost}`);
    let response;
    try {
      response = await fetch(base + path, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: AbortSignal.timeout(commandTimeout),
      });
    } catch (e) {
      lost = `${method} ${path}: ${e.message}; WebKitWebDriver: ${driver.output().slice(-2000)}`;
      throw new Error(lost);
    }
    const { value } = await response.json();
    if (!response.ok) {
      const message = `${method} ${path}: ${value?.error}: ${value?.message}`;
      if (['invalid session id', 'no such window'].includes(value?.error) || !driver.running())
        lost = `${message}; WebKitWebDriver: ${driver.output().slice(-2000)}`;
      throw new Error(message);
    }
    return value;
  }

  // The driver listens a moment after it starts.
  for (let tries = 0; !(await fetch(`${base}/status`).then((r) => r.ok, () => false)); ++tries) {
    if (tries > 100 || !driver.running()) {
      await driver.stop();
      await xvfb.stop();
      throw new Error(`WebKitWebDriver does not answer: ${driver.output()}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const session = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
  });
  const s = `/session/${session.sessionId}`;
  const pointer = (type, steps) => call('POST', `${s}/actions`, {
    actions: [{ type: 'pointer', id: type, parameters: { pointerType: type }, actions: steps }],
  });
  const move = (x, y) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 });
  const drag = (type) => (from, to, steps = 10) => pointer(type, [
    move(from.x, from.y), { type: 'pointerDown', button: 0 }, ...along(from, to, steps).map(({ x, y }) => move(x, y)),
    { type: 'pointerUp', button: 0 },
  ]);

  return {
    lost: () => lost,
    output: () => driver.output(),
    // `fn` runs in the page with `arg`; its (awaited) result comes back.
    async evaluate(fn, arg) {
      const result = await call('POST', `${s}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(arguments[0]))
            .then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`,
        args: [arg ?? null],
      });
      if (result.error) throw new Error(result.error);
      return result.value;
    },
    async goto(url, viewport) {
      // The window's frame takes part of its size: the page gets the rest.
      await call('POST', `${s}/window/rect`, { width: viewport.width, height: viewport.height });
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      await call('POST', `${s}/window/rect`,
        { width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1] });
      await call('POST', `${s}/url`, { url });
    },
    click: (x, y) => pointer('mouse', [move(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
    drag: drag('mouse'),
    touchDrag: drag('touch'),
    press: (key) => call('POST', `${s}/actions`, {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: keys[key] ?? key }, { type: 'keyUp', value: keys[key] ?? key }] }],
    }),
    async setFile(selector, file) {
      const element = await call('POST', `${s}/element`, { using: 'css selector', value: selector });
      await call('POST', `${s}/element/${Object.values(element)[0]}/value`, { text: file });
    },
    async close() {
      if (!lost) await call('DELETE', s).catch(() => {});
      await driver.stop();
      await xvfb.stop();
    },
  };
}
