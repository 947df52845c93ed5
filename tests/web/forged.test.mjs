// Actions that no page of ours sends, over a WebSocket of their own: every
// one is refused without effect, and garbage closes only the connection that
// sent it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { chooseMenu, control, endAll, launchBrowser, openPage, settle, startTunwel } from './harness.mjs';

let tunwel;
let browser;
let page;
before(async () => {
  tunwel = await startTunwel({ traceLevel: 1 });
  browser = await launchBrowser();
  page = await openPage(browser, tunwel.url);
});
after(() => endAll(browser, tunwel));

// Opens a second socket from the page's own origin, sends the messages one
// by one (each waits for its answer), and reports the answers and whether the
// server closed the socket.
function forge(messages) {
  return page.evaluate(async (messages) => {
    const ws = new WebSocket(`ws://${location.host}/ws${location.search}`);
    const answers = [];
    let closed = null;
    let waiting = null;
    ws.onmessage = (e) => {
      if (typeof e.data !== 'string') return;
      const m = JSON.parse(e.data);
      if (m.t === 'ack') { answers.push(m); waiting?.(); }
    };
    const done = new Promise((resolve) => { ws.onclose = (e) => { closed = e.code; resolve(); waiting?.(); }; });
    await new Promise((resolve) => { ws.onopen = resolve; });
    for (const m of messages) {
      const answered = new Promise((resolve) => { waiting = resolve; });
      ws.send(typeof m === 'string' ? m : JSON.stringify(m));
      await Promise.race([answered, done]);
      if (closed !== null) break;
    }
    if (closed === null) {
      ws.close();
      await done;
      closed = 'by us';
    }
    return { answers, closed };
  }, messages);
}

test('forged actions are refused and change nothing', { timeout: 60000 }, async () => {
  // A view that was open once and closed, then the main window alone.
  await chooseMenu(page, 'TryE');
  await control(page, 700).click();
  await settle(page);
  const log = await tunwel.log();
  const { answers, closed } = await forge([
    { do: 'click', id: 700 },                          // Finish of the closed dialog
    { do: 'menu', id: 999 },                           // not in the menu
    { do: 'key', key: 'escape' },                      // fine: the main window ignores it
  ]);
  assert.deepEqual(answers.map((a) => a.refused), [
    'no window can take the action',
    'the command is not an item of the main window\'s menu',
    undefined,
  ]);
  assert.equal(closed, 'by us');

  await chooseMenu(page, 'ShownE');
  const inView = await tunwel.log();
  const second = await forge([
    { do: 'click', id: 12345 },                        // no such control
    { do: 'scroll', id: 70, code: 5, pos: 70000 },      // outside the bar's range
    { do: 'scroll', id: 70, code: 4, pos: -1 },
    { do: 'scroll', id: 70, code: 9 },                 // no such notification
    { do: 'scroll', id: 600, code: 1 },                // Finish is no scroll bar
    { do: 'click', id: 70 },                           // and the bar no button
    { do: 'menu', id: 141 },                           // the menu is disabled
    { do: 'close' },                                   // the view has no close box
    { do: 'ok' },                                      // no message box
  ]);
  assert.deepEqual(second.answers.map((a) => a.refused), [
    'no such control in the active dialog',
    'the position is outside the scroll bar\'s range',
    'the position is outside the scroll bar\'s range',
    'no such scroll notification code (0 to 8)',
    'the control is not a scroll bar',
    'the control is not a button',
    'the window is disabled while a modal dialog runs',
    'the window has no close box',
    'no message box is shown',
  ]);
  assert.equal(await tunwel.log(), inView, 'the log shows no effect');
  assert.ok(log.length < inView.length);
  assert.match(tunwel.stderr(), /refused an action from 127\.0\.0\.1:\d+: the position is outside/);
  await control(page, 600).click();
  await settle(page);
});

test('garbage closes the connection that sent it, and nothing else', { timeout: 60000 }, async () => {
  const cases = [
    // The server closes while the browser is still sending: the close frame
    // (1009, too big) may be lost to the reset of the connection (1006).
    ['a 10 MB message', 'x'.repeat(10 * 1024 * 1024), [1009, 1006]],
    ['invalid JSON', '{"do":"menu","id":', [1008]],
    ['an unknown action', { do: 'format', disk: 'c' }, [1008]],
    ['a wrong type', { do: 'menu', id: '141' }, [1008]],
  ];
  for (const [what, message, codes] of cases) {
    const log = await tunwel.log();
    const { answers, closed } = await forge([message]);
    assert.ok(codes.includes(closed), `${what}: closed with ${closed}`);
    assert.deepEqual(answers, [], what);
    assert.equal(await tunwel.log(), log, `${what}: the log shows no effect`);
  }
  assert.match(tunwel.stderr(), /closed the connection from 127\.0\.0\.1:\d+: message over 65536 bytes/);
  assert.match(tunwel.stderr(), /closing the connection from 127\.0\.0\.1:\d+: malformed message/);
  // The program and the page's own connection go on.
  assert.equal(tunwel.proc.exitCode, null);
  assert.equal(await page.evaluate(() => document.body.dataset.connection), 'connected');
  await chooseMenu(page, 'ShownE');
  assert.equal(await page.locator('.dialog[aria-label="Show energy bands"]').count(), 1);
  await control(page, 600).click();
  await settle(page);
});
