// What only the static site has: the program runs in the page, on the
// site's run file or one the user opens, its log can be downloaded, and it
// can start again after the end. Its pictures are the native program's,
// byte for byte: the demo tour is played in both and compared step by step.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import {
  chooseMenu, differs, differsFromPng, endAll, graphs, launchBrowser, onSite, openPage, region, runHeadless, settle,
  shippedRunFile, siteDir, startTunwel,
} from '../harness.mjs';
import { downloadLog, freshRun, openRunFile } from './runs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const demoScript = path.resolve(here, '../../../tools/demo/demo.script');
const scrollCodes = {
  lineleft: 0, lineright: 1, pageleft: 2, pageright: 3, thumbposition: 4, thumbtrack: 5, left: 6, right: 7, endscroll: 8,
};

let site;
let browser;
let shipped;
before(async () => {
  site = await startTunwel();
  browser = await launchBrowser();
  shipped = await readFile(shippedRunFile, 'utf8');
});
after(() => endAll(browser, site));

// The shipped run file with one line replaced, found by its comment.
function withLine(comment, line) {
  return shipped.split('\n').map((l) => (l.includes(comment) ? line : l)).join('\n');
}

const options = { timeout: 60000, skip: !onSite && 'the site alone runs the program in the page' };

test('"Open run file…" runs the program anew on the file: graph 10 moves', options, async () => {
  const page = await openPage(browser, site.url);
  await chooseMenu(page, 'TryE');
  const before = await region(page, graphs[10]);
  const moved = withLine('# Graph 10 block', '40 100 1000 140 0 8 1024 156  # Graph 10 block, 20 pixels lower');
  await openRunFile(page, moved);
  assert.equal(await page.locator('.dialog').count(), 0, 'a fresh program, at its main window');
  await chooseMenu(page, 'TryE');
  assert.ok(differs(before, await region(page, graphs[10])) > 100, 'graph 10 is drawn elsewhere');
  const native = await runHeadless('menu 141\nsnapshot moved.png\n', moved);
  assert.equal(await differsFromPng(page, native.snapshots['moved.png'].toString('base64')), 0,
    'as the native program draws it');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('"Download log" holds the trace log; Quit, then "Start again"', options, async () => {
  const page = await openPage(browser, site.url);
  assert.equal(await page.locator('#start-again').isVisible(), false);
  await chooseMenu(page, 'ShownE');
  await page.locator('.dialog .pushbutton', { hasText: 'Finish' }).click();
  await settle(page);
  await page.locator('#menubar').getByText('Quit', { exact: true }).click();
  await page.waitForFunction(() => window.tunwel.endedStatus === 0);
  assert.match(await page.locator('#notice').textContent(), /The program has ended \(exit status 0\)/);
  const log = await downloadLog(page);
  for (const line of ['vekmn starting fpout\n', 'vekmn after create window\n', 'wndpr: clean EXIT via Button QUIT !'])
    assert.ok(log.includes(line), line);

  await freshRun(page, () => page.click('#start-again'));
  assert.equal(await page.locator('#start-again').isVisible(), false);
  assert.equal(await page.locator('#notice').isVisible(), false);
  await chooseMenu(page, 'TryE');
  assert.equal(await page.locator('.dialog[aria-label="Try Energy"]').count(), 1, 'the new run works');
  assert.doesNotMatch(await downloadLog(page), /clean EXIT/, 'the new run has a log of its own');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a trouble line in a run file shows as the native program shows it; another file can be opened', options, async () => {
  const broken = withLine('# Graph section.', 'x 1 0 0 0 0 0 0 0 0  # not a number');
  const native = await runHeadless('', broken);
  const page = await openPage(browser, site.url);
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  await page.evaluate(() => { window.sameDocument = true; });  // gone with a reload
  await openRunFile(page, broken, { picture: false });
  // The reason the native program writes to standard error goes to the
  // browser's console, with the run file's path in the page's file system.
  const why = native.stderr.match(/^tunwel: \S*twl\.run: (.*)$/m)[1];
  assert.ok(warnings.includes(`tunwel: /work/twl.run: ${why}`), `${why} in ${warnings}`);
  const box = page.locator('.message-box[role="alertdialog"]');
  await box.waitFor();
  const caption = await box.locator('.titlebar').textContent();
  const text = await box.locator('.text').textContent();
  assert.ok(native.stderr.includes(`${caption}: ${text}\n`), `the native box: ${native.stderr}`);
  // The page says why beside the box, and stays saying it after OK.
  const trouble = page.locator('#run-trouble');
  assert.equal(await trouble.locator('p').textContent(), `The program could not use this run file: ${why}`);
  await box.getByText('OK').click();
  await page.waitForFunction((code) => window.tunwel.endedStatus === code, native.code);
  assert.equal(await trouble.isVisible(), true);
  assert.equal(await downloadLog(page), native.log, 'the same log, trouble line and all');

  // Its "Open another run file…", without a reload.
  await freshRun(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
      trouble.getByRole('button', { name: 'Open another run file…' }).click()]);
    await chooser.setFiles({ name: 'twl.run', mimeType: 'text/plain', buffer: Buffer.from(shipped) });
  });
  assert.equal(await trouble.isVisible(), false, 'gone with the new run');
  assert.equal(await page.evaluate(() => window.sameDocument), true, 'the same page, not reloaded');
  await chooseMenu(page, 'ShownE');
  assert.equal(await page.locator('.dialog[aria-label="Show energy bands"]').count(), 1);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a file that is not text is refused with its own sentence beside the program\'s box; Start again', options, async () => {
  const page = await openPage(browser, site.url);
  const trouble = page.locator('#run-trouble');
  for (const [name, bytes] of [['picture.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13])],
    ['latin1.run', Buffer.from('Tunwel \xe9t\xe9\n', 'latin1')]]) {
    await freshRun(page, async () => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-run-file')]);
      await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
    }, { picture: false });
    await page.locator('.message-box').waitFor();
    await page.waitForFunction(() => document.querySelector('#run-trouble p').textContent.includes('not plain text'));
    assert.match(await trouble.locator('p').textContent(),
      new RegExp(`^"${name.replace('.', '\\.')}" is not a run file: it is not plain text \\(the program says: .+\\)\\.$`));
  }
  await freshRun(page, () => trouble.getByRole('button', { name: 'Start again' }).click());
  assert.equal(await trouble.isVisible(), false);
  assert.equal(await page.locator('.message-box').count(), 0, 'a fresh run of the site\'s run file');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('opened from disk, the page says at once that it must be served, and how', options, async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pathToFileURL(path.join(siteDir, 'index.html')).href);
  const notice = page.locator('#notice');
  await notice.waitFor({ timeout: 5000 });
  assert.match(await notice.textContent(), /must be served by a web server, not opened from disk: start it with \.\/run --site/);
  assert.match(await notice.textContent(), /any static web server/);
  assert.match(await notice.textContent(), /open tunwel-one-file\.html beside this page, which runs from disk\.$/);
  assert.equal(await page.locator('#connection').textContent(), 'Not served');
  assert.deepEqual(errors, []);
  await page.close();
});

// A fresh instance of the program beside the page's own, in a file system
// where a folder stands in the log's place.
test('a log that cannot be created ends the program at once with 1, the reason in the console', options, async () => {
  const page = await openPage(browser, site.url);
  const run = await page.evaluate(async () => {
    const { default: createTunwel } = await import('./tunwel.js');
    const said = [];
    const texts = [];
    const status = await new Promise((resolve, reject) => {
      createTunwel({
        tunwelPage: {
          message(data) { if (typeof data === 'string') texts.push(data); },
          whenAction() {},
          takeAction: () => null,
          finished() {},
        },
        print: () => {},
        printErr: (line) => said.push(line),
        onExit: resolve,
        preRun: [(m) => { m.FS.mkdir('/work'); m.FS.mkdir('/work/vek.out'); m.FS.chdir('/work'); }],
      }).catch(reject);
    });
    return { status, said, texts };
  });
  assert.equal(run.status, 1);
  assert.deepEqual(run.said, ['tunwel: /work/vek.out: Is a directory']);
  // The page's first state is the end, with its status and no window ever made.
  const state = run.texts.map((t) => JSON.parse(t)).find((m) => m.t === 'state');
  assert.equal(state?.ended, 1, run.texts.join('\n'));
  assert.deepEqual(state.windows.windows, []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the demo tour draws in the page what the native program draws, byte for byte', { ...options, timeout: 120000 }, async () => {
  const script = await readFile(demoScript, 'utf8');
  const native = await runHeadless(script, shipped);
  assert.equal(native.code, 0, native.stderr);
  const page = await openPage(browser, site.url);
  const act = async (action) => {
    await page.evaluate((a) => window.tunwel.send(a), action);
    await settle(page);
  };
  let compared = 0;
  for (const line of script.split('\n')) {
    const [verb, ...args] = line.replace(/#.*/, '').trim().split(/\s+/);
    if (verb === 'menu' || verb === 'click') await act({ do: verb, id: Number(args[0]) });
    else if (verb === 'scroll') await act({ do: 'scroll', id: Number(args[0]), code: scrollCodes[args[1]] ?? Number(args[1]), pos: Number(args[2] ?? 0) });
    else if (verb === 'drag') {
      for (const [code, pos] of [[5, args[1]], [4, args[1]], [8, 0]]) await act({ do: 'scroll', id: Number(args[0]), code, pos: Number(pos) });
    } else if (verb === 'key') await act({ do: 'key', key: args[0] });
    else if (verb === 'close') await act({ do: 'close' });
    else if (verb === 'snapshot') {
      const different = await differsFromPng(page, native.snapshots[args[0]].toString('base64'));
      assert.equal(different, 0, `${args[0]}: ${different} bytes differ`);
      ++compared;
    } else assert.ok(verb === '' || verb === 'state', `a script line the test knows: ${line}`);
  }
  assert.ok(compared >= 10, `${compared} snapshots compared`);
  await page.waitForFunction(() => window.tunwel.endedStatus === 0);
  assert.equal(await downloadLog(page), native.log, 'the same trace log');
  assert.deepEqual(page.errors, []);
  await page.close();
});
