// How the program ends, seen from the page: Quit, the close box, the message
// box of a failed start, the question before ending the program for other
// pages too, and the signals that stop it. Each test has a tunwel of its own.
import assert from 'node:assert/strict';
import { realpath } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chooseMenu, launchBrowser, onSite, openPage, settle, startTunwel } from './harness.mjs';
import { firstState, openRawPage } from './raw_page.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

async function waitUntil(condition, ms = 10000) {
  const deadline = Date.now() + ms;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error('timed out waiting');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function ended(page) {
  await page.waitForFunction(() => document.body.dataset.connection === 'ended');
  return page.locator('#notice').textContent();
}

// In the site each page runs a program of its own, so no program has two pages.
const onePage = onSite && 'the program runs in each page';

test('Quit ends the program with status 0 and the page says so', { timeout: 30000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    await page.locator('#menubar').getByText('Quit', { exact: true }).click();
    assert.deepEqual(await tunwel.exited, { code: 0, signal: null });
    assert.match(await ended(page), /The program has ended \(exit status 0\)/);
    assert.match(await tunwel.log(), /wndpr: clean EXIT via Button QUIT !$/);
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});

test('the close box is off while a view runs, and ends the program after', { timeout: 30000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    await chooseMenu(page, 'ShownE');
    assert.equal(await page.locator('#main-close').isDisabled(), true);
    await page.locator('.dialog .pushbutton', { hasText: 'Finish' }).click();
    await settle(page);
    await page.locator('#main-close').click();
    assert.deepEqual(await tunwel.exited, { code: 0, signal: null });
    assert.match(await ended(page), /exit status 0/);
    assert.doesNotMatch(await tunwel.log(), /clean EXIT/);
  } finally {
    await tunwel.stop();
  }
});

test('a failed start tells why on stderr at once, shows its message box and ends with 1 after OK', { timeout: 30000, skip: onSite && 'no terminal: site/site.test.mjs checks the page' }, async () => {
  const tunwel = await startTunwel({ runFile: false });
  try {
    // The terminal has the reason before any page is open.
    const runFile = path.join(await realpath(tunwel.dir), 'twl.run');
    const reason = `tunwel: ${runFile}: vekbeg couldn't open twl.run= \n`;
    await waitUntil(() => tunwel.stderr().includes(reason));
    const page = await openPage(browser, tunwel.url, { picture: false });
    const box = page.locator('.message-box[role="alertdialog"]');
    await box.waitFor();
    assert.equal(await box.locator('.titlebar').textContent(), 'TUNWEL Error');
    assert.equal(await box.locator('.text').textContent(), 'Error reading run file! This program will quit.');
    assert.equal(await page.locator('#menubar .menu-entry').count(), 0, 'no window exists yet');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(tunwel.proc.exitCode, null, 'the program waits for the user');
    await box.getByText('OK').click();
    assert.deepEqual(await tunwel.exited, { code: 1, signal: null });
    assert.match(await ended(page), /exit status 1/);
    assert.equal(await tunwel.log(), "vekbeg start: \nvekbeg couldn't open twl.run= \nError reading run file\n");
    assert.equal(tunwel.stderr().split(reason).length, 2, 'the reason is told once');
  } finally {
    await tunwel.stop();
  }
});

const pages = (page, n) => page.waitForFunction((n) => window.tunwel.pages === n, n);
const question = (page) => page.locator('#question-layer [role="alertdialog"]');

test('with two pages, Quit and the close box ask first, and Cancel or Escape keeps the program', { timeout: 60000, skip: onePage }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    const other = await openPage(browser, tunwel.url);
    await pages(page, 2);
    await pages(other, 2);

    await page.locator('#menubar').getByText('Quit', { exact: true }).click();
    await question(page).waitFor();
    assert.match(await question(page).textContent(), /2 pages show this program/);
    assert.equal(await question(other).count(), 0, 'only the page that asked');
    await question(page).getByText('Cancel').click();
    assert.equal(await question(page).count(), 0);

    await page.keyboard.press('F10');
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await question(page).waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Cancel', 'Cancel has the focus');
    await page.keyboard.press('Escape');
    assert.equal(await question(page).count(), 0);

    await settle(page);
    assert.equal(tunwel.proc.exitCode, null, 'the program runs on');
    assert.doesNotMatch(await tunwel.log(), /clean EXIT/);

    await page.locator('#main-close').click();
    await question(page).waitFor();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'End for everybody');
    await page.keyboard.press('Enter');
    assert.deepEqual(await tunwel.exited, { code: 0, signal: null });
    for (const p of [page, other]) assert.match(await ended(p), /exit status 0/);
    assert.deepEqual([page.errors, other.errors], [[], []]);
    await other.close();
  } finally {
    await tunwel.stop();
  }
});

test('when the other page has gone, Quit acts at once again', { timeout: 30000, skip: onePage }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    const other = await openPage(browser, tunwel.url);
    await pages(page, 2);
    await other.close();
    await pages(page, 1);
    await page.locator('#menubar').getByText('Quit', { exact: true }).click();
    assert.deepEqual(await tunwel.exited, { code: 0, signal: null });
    assert.match(await tunwel.log(), /wndpr: clean EXIT via Button QUIT !$/);
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});

test('SIGTERM ends the program as Quit does: the page says it was stopped, status 143', { timeout: 30000, skip: onSite && 'no process to signal on the static site' }, async () => {
  const tunwel = await startTunwel();
  try {
    const page = await openPage(browser, tunwel.url);
    await chooseMenu(page, 'ShownE');
    const log = await tunwel.log();
    tunwel.proc.kill('SIGTERM');
    assert.deepEqual(await tunwel.exited, { code: 143, signal: null });
    assert.match(await ended(page), /The program was stopped \(signal 15, exit status 143\)/);
    assert.equal(await tunwel.log(), log, 'the log is complete: it had written every line');
    assert.deepEqual(page.errors, []);
  } finally {
    await tunwel.stop();
  }
});

test('SIGINT and SIGHUP end it the same way, also while the message box waits', { timeout: 30000, skip: onSite && 'no process to signal on the static site' }, async () => {
  for (const [signal, number, runFile] of [['SIGINT', 2, true], ['SIGHUP', 1, false]]) {
    const tunwel = await startTunwel({ runFile });
    try {
      const page = await openRawPage(tunwel);
      await firstState(page);
      tunwel.proc.kill(signal);
      assert.deepEqual(await tunwel.exited, { code: 128 + number, signal: null }, signal);
      await page.closed;
      const last = JSON.parse(page.messages.filter((m) => !m.binary).at(-1).data);
      assert.equal(last.t, 'patch');
      assert.ok(last.ops.some((op) => op.path === '/stopped' && op.value === number), signal);
    } finally {
      await tunwel.stop();
    }
  }
});
