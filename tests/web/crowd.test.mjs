// Crowds of local clients against one tunwel each: thousands of silent
// connections that reconnect as soon as they are closed, thousands of
// connections pipelining a public file, and hundreds of pages flooding
// actions. A real page still loads at once, its pictures come within a frame,
// and the server's memory stays bounded and comes back. Every crowd is on
// loopback, bounded in count, and stopped within its test.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import net from 'node:net';
import { test } from 'node:test';
import { startCrowd } from './crowd.mjs';
import { launchBrowser, openPage, startTunwel } from './harness.mjs';
import { answered, dragLags, firstState, openRawPage, residentBytes } from './raw_page.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frame = 1000 / 60;
const mib = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;

// The page's address fetched once on a connection of its own, as a client
// that does not retry and, on a busy machine, takes 50 ms to send its
// request once connected: the status line, or the error, and how long it
// took.
function loadOnce(tunwel) {
  const { hostname, port } = new URL(tunwel.origin);
  const start = performance.now();
  return new Promise((resolve) => {
    const request = `GET /?token=${tunwel.token} HTTP/1.1\r\nHost: ${tunwel.host}\r\nConnection: close\r\n\r\n`;
    const s = net.connect(Number(port), hostname, () => setTimeout(() => s.write(request), 50));
    let got = '';
    let error = '';
    s.on('data', (d) => { got += d.toString('latin1'); });
    s.on('error', (e) => { error = e.code; });
    s.on('close', () => resolve({ status: got.split('\r\n')[0] || error || 'closed unanswered', ms: performance.now() - start }));
    s.setTimeout(5000, () => s.destroy());
  });
}

// The page in Chromium, its scripts and its WebSocket, until its picture:
// how long it took.
async function browserLoad(browser, tunwel) {
  const start = performance.now();
  const page = await openPage(browser, tunwel.url);
  const ms = performance.now() - start;
  await page.close();
  return ms;
}

test('a page loads within 1 s (on a slow machine, three times its time alone and 0.5 s) while hundreds of silent clients reconnect as soon as they are closed', { timeout: 90000 }, async () => {
  // 300 open files: about 270 connections kept, so that 600 clients are
  // twice too many.
  const tunwel = await startTunwel({ launcher: ['prlimit', '--nofile=300:300'] });
  const browser = await launchBrowser();
  // What the page takes on this machine with no crowd: where that is slow
  // (two processors, which the crowd's own clients share, or the
  // sanitizers), the crowd's page may take three times as long and half a
  // second more, never less than 1 s. A server that starves real pages
  // answers them not at all or after seconds.
  const alone = Math.min(await browserLoad(browser, tunwel), await browserLoad(browser, tunwel));
  const bound = Math.max(1000, 3 * alone + 500);
  const crowd = await startCrowd(tunwel, 'silent', 600);
  let report;
  const loads = [];
  const browserLoads = [];
  try {
    await sleep(2000);
    for (let i = 0; i < 10; ++i) {
      loads.push(await loadOnce(tunwel));
      await sleep(100);
    }
    for (let i = 0; i < 3; ++i) browserLoads.push(await browserLoad(browser, tunwel));
  } finally {
    await browser.close();
    report = await crowd.stop();
    await tunwel.stop();
  }
  console.log(`# ${report.connects} connections of the crowd; loads: ` +
    loads.map((l) => `${l.status.replace('HTTP/1.1 ', '')} in ${l.ms.toFixed(0)} ms`).join(', ') +
    `; in Chromium ${browserLoads.map((ms) => ms.toFixed(0)).join(', ')} ms (alone ${alone.toFixed(0)} ms)`);
  assert.ok(report.connects > 1200, 'the crowd was closed and came again');
  for (const l of loads) {
    assert.equal(l.status, 'HTTP/1.1 200 OK');
    assert.ok(l.ms < 1000, `loaded in ${l.ms.toFixed(0)} ms`);
  }
  for (const ms of browserLoads) assert.ok(ms < bound, `loaded in Chromium in ${ms.toFixed(0)} ms (alone ${alone.toFixed(0)} ms)`);
});

test('2000 connections pipelining a public file do not delay a page\'s pictures by a frame', { timeout: 120000 }, async () => {
  const tunwel = await startTunwel();
  let report;
  let alone;
  let flooded;
  try {
    const driver = await openRawPage(tunwel);
    driver.send({ do: 'menu', id: 161 });  // Show energy bands
    await answered(driver);
    alone = await dragLags(driver);
    const crowd = await startCrowd(tunwel, 'pipelining', 2000);
    try {
      await sleep(1000);
      flooded = await dragLags(driver);
    } finally {
      report = await crowd.stop();
    }
    await driver.close();
  } finally {
    await tunwel.stop();
  }
  const ms = (lags) => lags.map((l) => l.toFixed(1)).join(', ');
  console.log(`# last picture after the last move: ${ms(alone)} ms alone, ${ms(flooded)} ms with ` +
    `${report.served} icons served meanwhile`);
  assert.ok(report.served > 2000, 'the crowd was served too');
  assert.ok(flooded[2] < alone[2] + frame, `median lag ${flooded[2].toFixed(1)} ms, ${alone[2].toFixed(1)} ms alone`);
  assert.ok(flooded[4] < alone[4] + 2 * frame, `longest lag ${flooded[4].toFixed(1)} ms, ${alone[4].toFixed(1)} ms alone`);
});

// `count` pages that each send `moves` moves of the width bar in one write;
// `reading` false: they never read what the server sends.
async function floodingPages(tunwel, count, moves, reading) {
  const pages = await Promise.all(Array.from({ length: count }, () => openRawPage(tunwel)));
  for (const page of pages) {
    if (!reading) page.pause();
    const socket = page.ws._socket;
    socket.cork();
    for (let i = 0; i < moves; ++i) page.send({ do: 'scroll', id: 70, code: 5, pos: i % 1000 });
    socket.uncork();
  }
  return pages;
}

// The server's resident memory, sampled every 100 ms for `ms`: the highest.
async function peakResident(pid, ms) {
  let peak = 0;
  for (const end = performance.now() + ms; performance.now() < end; await sleep(100))
    peak = Math.max(peak, await residentBytes(pid));
  return peak;
}

// Resident memory once the server has let every flooding page go: a new
// page is told it is the only one (plus the driver).
async function residentAfterClose(tunwel) {
  for (let i = 0; i < 100; ++i) {
    const page = await openRawPage(tunwel);
    for (let k = 0; k < 100 && !page.messages.some((m) => !m.binary && JSON.parse(m.data).t === 'pages'); ++k) await sleep(10);
    const told = page.messages.find((m) => !m.binary && JSON.parse(m.data).t === 'pages');
    await page.close();
    if (told && JSON.parse(told.data).n <= 2) break;
    await sleep(100);
  }
  await sleep(1000);
  return residentBytes(tunwel.proc.pid);
}

test('200 pages flooding actions hold a few MiB at most, and their memory is released when they close', { timeout: 180000 }, async () => {
  // AddressSanitizer's quarantine would hide what the server releases.
  const asan = [process.env.ASAN_OPTIONS, 'quarantine_size_mb=0'].filter(Boolean).join(':');
  const tunwel = await startTunwel({ env: { ...process.env, ASAN_OPTIONS: asan } });
  try {
    const driver = await openRawPage(tunwel);
    driver.send({ do: 'menu', id: 161 });  // Show energy bands
    await answered(driver);
    const idle = await openRawPage(tunwel);
    await firstState(idle);
    await idle.close();
    const start = await residentBytes(tunwel.proc.pid);
    // A sanitized server's allocator keeps what is freed (and its shadow)
    // for reuse, whatever the server hands back: there only the most it
    // holds is measured.
    const sanitized = (await readFile(`/proc/${tunwel.proc.pid}/maps`, 'utf8')).includes('libasan');
    const figures = [];
    for (const [count, reading] of [[200, true], [20, false]]) {
      const pages = await floodingPages(tunwel, count, 25000, reading);
      const peak = await peakResident(tunwel.proc.pid, 4000);
      await Promise.all(pages.map((p) => p.close()));
      const end = await residentAfterClose(tunwel);
      figures.push({ count, reading, peak, end });
      console.log(`# ${count} ${reading ? 'reading' : 'non-reading'} pages flooding 25000 moves each: resident ` +
        `${mib(start)} before, ${mib(peak)} at most, ${mib(end)} after they closed`);
    }
    await driver.close();
    for (const { count, peak, end } of figures) {
      // The read-ahead of all pages is 4 MiB; what each page is being sent
      // and its connection's buffers come on top (each page held 1 MiB or
      // more of read-ahead alone before it was bounded).
      assert.ok(peak - start < 40 * 2 ** 20, `${count} pages: ${mib(peak - start)} more at most`);
      if (!sanitized) assert.ok(end - start < 5 * 2 ** 20, `${count} pages: ${mib(end - start)} more after they closed`);
    }
  } finally {
    await tunwel.stop();
  }
});
