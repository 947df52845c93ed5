// Start links: each parameter opens the state it names, with the log and
// picture of a user's same actions; refused parameters say so by name; a
// copied link reopens the same picture.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { control, dialog, launchBrowser, onSite, openPage, picturePng, pixels, settle, startTunwel, withQuery } from './harness.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const letGo = (id, pos) => [{ do: 'scroll', id, code: 4, pos }, { do: 'scroll', id, code: 8, pos: 0 }];

// The whole picture: the server's PNG, or on the site the canvas's pixels.
async function picture(page, tunwel) {
  if (onSite) return Buffer.from(await pixels(page, 0, 0, 1024, 768)).toString('base64');
  return picturePng(tunwel);
}

// A fresh program with a page on `query`; once settled, its log, picture,
// note and page (closed by `done`).
async function visit(query, actions = []) {
  const tunwel = await startTunwel({ traceLevel: 1 });
  const page = await openPage(browser, withQuery(tunwel.url, query));
  await settle(page);
  for (const action of actions) await page.evaluate((a) => window.tunwel.send(a), action);
  await settle(page);
  const result = {
    page,
    tunwel,
    log: await tunwel.log(),
    picture: await picture(page, tunwel),
    note: await page.locator('#start-link-note').textContent(),
    async done() {
      const errors = page.errors;
      await page.close();
      await tunwel.stop();
      assert.deepEqual(errors, []);
    },
  };
  return result;
}

// Each link, the actions a user makes for the same state, and what the view
// then shows (control id: text) and the page says.
const cases = [
  { query: 'view=trye', actions: [{ do: 'menu', id: 141 }], texts: { 90: '3.20000' } },
  { query: 'view=trye&wells=4&width=0.05&energy=2.5',
    actions: [{ do: 'menu', id: 141 }, ...letGo(72, 375), { do: 'click', id: 414 }, ...letGo(70, 25)],
    texts: { 82: ' 0.0500', 90: '2.50000' } },
  { query: 'view=trye&energy=3.1234',
    actions: [{ do: 'menu', id: 141 }, ...letGo(70, 31), ...letGo(71, 512)],
    texts: { 90: '3.12400' }, note: 'energy=3.1234: the nearest step of the bars, 3.12400 eV, was used.' },
  { query: 'view=showey&wells=6&pos=200&states=e1,e3',
    actions: [{ do: 'menu', id: 151 }, ...letGo(70, 200), { do: 'click', id: 519 }, { do: 'click', id: 521 }],
    texts: { 80: ' 0.0360' } },
  { query: 'view=showne&width=0.0333',
    actions: [{ do: 'menu', id: 161 }, ...letGo(70, 166)],
    texts: { 80: ' 0.0333' }, note: 'width=0.0333: the nearest step of the bar, 0.03328 nm, was used.' },
];

test('each start link opens the state it names, as the same actions by hand do', { timeout: 120000 }, async () => {
  for (const c of cases) {
    const linked = await visit(c.query);
    for (const [id, text] of Object.entries(c.texts)) {
      assert.equal(await control(linked.page, id).textContent(), text, `${c.query}: control ${id}`);
    }
    assert.equal(linked.note, c.note ?? '', c.query);
    const byHand = await visit('', c.actions);
    assert.equal(linked.log, byHand.log, `${c.query}: the log`);
    assert.equal(linked.picture, byHand.picture, `${c.query}: the picture`);
    await linked.done();
    await byHand.done();
  }
});

test('a refused parameter is named in a sentence and the rest applies', { timeout: 60000 }, async () => {
  const refused = [
    ['view=trye&wells=3&energy=2', 'wells=3 was not taken: wells is 1, 2, 4, 6 or 8.', 'Try Energy'],
    ['view=trye&energy=500', 'energy=500 was not taken: energy is a number of eV from -1 to 101.', 'Try Energy'],
    ['view=showne&width=abc', 'width=abc was not taken: width is a number of nm from 0.02 to 0.10.', 'Show energy bands'],
    ['view=showey&states=e2', 'states=e2 was not taken: one well has the states e1.', 'Show psi and energy'],
    ['view=showne&layout=wide', 'layout=wide was not taken: layout is touch or desktop.', 'Show energy bands'],
    ['view=nothing', 'view=nothing was not taken: view is trye, showey or showne.', null],
  ];
  for (const [query, sentence, caption] of refused) {
    const linked = await visit(query);
    assert.ok(linked.note.includes(sentence), `${query}: ${linked.note}`);
    assert.equal(await linked.page.locator('.dialog').count(), caption ? 1 : 0, query);
    if (caption) assert.equal(await dialog(linked.page, caption).count(), 1, query);
    await linked.done();
  }
});

test('readings=0 hides the Readings panel and readings=1 shows it', { timeout: 30000 }, async () => {
  for (const [value, shown] of [['0', false], ['1', true]]) {
    const linked = await visit(`view=showne&readings=${value}`);
    assert.equal(await linked.page.locator('#readings').isVisible(), shown, `readings=${value}`);
    await linked.done();
  }
});

test('a link copied in each view reopens the same picture', { timeout: 120000 }, async () => {
  const tours = [
    [{ do: 'menu', id: 141 }, ...letGo(72, 610), { do: 'click', id: 416 }, ...letGo(70, 47), ...letGo(71, 510)],
    [{ do: 'menu', id: 151 }, ...letGo(70, 90), { do: 'click', id: 515 }, { do: 'click', id: 518 }],
    [{ do: 'menu', id: 161 }, ...letGo(70, 333)],
  ];
  for (const actions of tours) {
    const original = await visit('', actions);
    await original.page.locator('#copy-link').click();
    const link = await original.page.locator('#copy-link').getAttribute('data-link');
    const query = new URL(link).search.slice(1).split('&').filter((p) => !p.startsWith('token=')).join('&');
    const reopened = await visit(query);
    assert.equal(reopened.note, '', query);
    assert.equal(reopened.picture, original.picture, query);
    await original.done();
    await reopened.done();
  }
});

test('on the served page a link does not take an open view away: it is offered', { skip: onSite, timeout: 30000 }, async () => {
  const first = await visit('', [{ do: 'menu', id: 161 }]);
  const second = await openPage(browser, withQuery(first.tunwel.url, 'view=trye'));
  await settle(second);
  assert.equal(await second.locator('#open-linked-view').isVisible(), true);
  assert.equal(await dialog(second, 'Show energy bands').count(), 1, 'the open view stays');
  await first.page.locator('.dialog .pushbutton', { hasText: 'Finish' }).click();
  await settle(first.page);
  await settle(second);
  await second.locator('#open-linked-view').click();
  await settle(second);
  assert.equal(await dialog(second, 'Try Energy').count(), 1, 'the offered link opens its view');
  const errors = second.errors;
  await second.close();
  await first.done();
  assert.deepEqual(errors, []);
});
