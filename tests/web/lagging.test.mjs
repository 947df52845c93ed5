// Pages that fall behind, as raw WebSocket clients that stop reading their
// socket while another page drags the Show bands width bar at 60 Hz: one
// that pauses and resumes is sent the latest picture, not the pictures it
// missed; one that never reads is closed once the stall limit, short here,
// has passed, and leaves no memory behind.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { differsFromPng, launchBrowser, openPage, picturePng, startTunwel } from './harness.mjs';
import { answered, openRawPage, residentBytes } from './raw_page.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Longer than the 5 s pause below, which must not close the paused page.
const stallLimit = 8;

let tunwel;
let driver;
before(async () => {
  // Under AddressSanitizer, freed memory waits in a quarantine of up to
  // 256 MB before it is used again, which would hide what the server itself
  // keeps; without one, a sanitized server's memory is measured as any.
  const asan = [process.env.ASAN_OPTIONS, 'quarantine_size_mb=0'].filter(Boolean).join(':');
  tunwel = await startTunwel({ args: ['--stall-limit', String(stallLimit)], env: { ...process.env, ASAN_OPTIONS: asan } });
  driver = await openRawPage(tunwel);
  driver.send({ do: 'menu', id: 161 });  // Show energy bands
  await answered(driver);
});
after(() => tunwel.stop());

// Drags the width bar to and fro, a move every 60th of a second, for `ms`;
// returns the number of moves once every one is answered.
let position = 0;
let direction = 1;
async function drag(ms) {
  const moves = Math.round((ms * 60) / 1000);
  const start = performance.now();
  for (let i = 0; i < moves; ++i) {
    if (position + 9 * direction < 0 || position + 9 * direction > 1000) direction = -direction;
    position += 9 * direction;
    driver.send({ do: 'scroll', id: 70, code: 5, pos: position });
    await sleep(start + ((i + 1) * 1000) / 60 - performance.now());
  }
  await answered(driver);
  return moves;
}

const tiles = (page, from = 0) => page.messages.slice(from).filter((m) => m.binary);
const withTiles = (page, write) => page.messages.some((m) => m.binary && m.write === write);

// Each publish is one write to each page: the picture, the state's patch,
// the readings and the answers of a drag step come in one WebSocket message.
test('a drag step comes to each page in one WebSocket message, its answer with its picture', { timeout: 60000 }, async () => {
  const watcher = await openRawPage(tunwel);
  await drag(200);
  const since = [[watcher, watcher.messages.length], [driver, driver.messages.length]];
  await drag(1000);
  await sleep(200);
  await watcher.close();
  for (const [page, from] of since) {
    const got = page.messages.slice(from);
    const writes = new Set(got.map((m) => m.write)).size;
    const pictures = got.filter((m) => m.binary).length;
    assert.ok(pictures >= 20, `${pictures} pictures in a second of dragging`);
    assert.ok(writes <= pictures + 2, `${writes} writes for ${pictures} pictures: the rest of a publish comes with its picture`);
    assert.ok(got.length >= 3 * writes, `${got.length} messages in ${writes} writes: picture, patch and readings together`);
  }
  for (const answer of driver.answers().slice(-20))
    assert.ok(withTiles(driver, answer.write), 'the answer comes in the write of its picture');
});

test('a page that pauses for 5 s gets the current picture, not what it missed', { timeout: 60000 }, async () => {
  const watcher = await openRawPage(tunwel);
  await drag(500);
  watcher.pause();
  const paused = watcher.messages.length;
  const pausedAt = performance.now();
  const moves = await drag(3000);
  const picture = await picturePng(tunwel);
  await sleep(5000 - (performance.now() - pausedAt));
  watcher.resume();
  const resumed = performance.now();
  await sleep(1000);
  const sinceResume = watcher.messages.filter((m) => m.at >= resumed);
  console.log(`# ${moves} moves while paused; after resuming, ${tiles(watcher, paused).length} tile messages ` +
    `(${sinceResume.reduce((n, m) => n + (m.binary ? m.data.byteLength : m.data.length), 0)} bytes) in ` +
    `${(sinceResume.at(-1).at - resumed).toFixed(1)} ms`);
  // What was in the network when it paused, then one message that brings it
  // to the current picture: the pictures in between were never sent.
  assert.ok(tiles(watcher, paused).length < moves, `${tiles(watcher, paused).length} of ${moves} pictures`);
  const browser = await launchBrowser();
  try {
    const page = await openPage(browser, tunwel.url);
    const painted = tiles(watcher).map((m) => Buffer.from(m.data).toString('base64'));
    assert.equal(await differsFromPng(page, picture, painted), 0, 'its tiles paint the current picture');
    assert.notEqual(await differsFromPng(page, picture, painted.slice(0, -1)), 0, 'and only with the last');
  } finally {
    await browser.close();
  }
  await watcher.close();
});

test('a page that never reads is closed after the stall limit, and its memory is released', { timeout: 60000 }, async () => {
  await drag(2000);
  const start = await residentBytes(tunwel.proc.pid);
  const silent = await openRawPage(tunwel);
  silent.pause();
  await drag(2 * stallLimit * 1000);
  assert.match(tunwel.stderr(), new RegExp(`closing the connection from 127\\.0\\.0\\.1:\\d+: nothing could be written to it for ${stallLimit} s`));
  const end = await residentBytes(tunwel.proc.pid);
  console.log(`# resident memory ${(start / 2 ** 20).toFixed(1)} MiB before, ${(end / 2 ** 20).toFixed(1)} MiB after`);
  assert.ok(end - start < 2 * 2 ** 20, `${end - start} bytes more`);
  await silent.close();
});
