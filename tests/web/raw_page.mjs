// A page without a browser: a raw WebSocket client of tunwel's (the ws
// package) that keeps every message with its arrival time and can stop
// reading its socket, as a page on a slow or stalled network does.
import { readFile } from 'node:fs/promises';
import WebSocket from 'ws';

// The page's own reader of bundles; web/ has no package type, so Node takes
// its files for CommonJS, and the module comes in as text.
const bundleSource = await readFile(new URL('../../web/bundle.js', import.meta.url), 'utf8');
export const { eachMessage } = await import(`data:text/javascript,${encodeURIComponent(bundleSource)}`);

export function openRawPage(tunwel) {
  const ws = new WebSocket(`ws://${tunwel.host}/ws?token=${tunwel.token}`, { origin: tunwel.origin });
  ws.binaryType = 'arraybuffer';
  const page = {
    ws,
    messages: [],  // { at, write, binary, data }, those of a bundle one by one
    writes: 0,  // WebSocket messages; `write` is the one a message came in
    bytes: 0,
    sent: 0,
    closed: new Promise((resolve) => ws.on('close', resolve)),
    send(action) { ws.send(JSON.stringify(action)); ++page.sent; },
    answers() { return page.messages.filter((m) => !m.binary && JSON.parse(m.data).t === 'ack'); },
    // Stops reading: what the server sends waits in the network.
    pause() { ws.pause(); },
    resume() { ws.resume(); },
    close() { ws.terminate(); return page.closed; },
  };
  ws.on('message', (data, binary) => {
    const at = performance.now();
    ++page.writes;
    page.bytes += data.byteLength;
    eachMessage(binary ? data : Buffer.from(data).toString(),
      (m) => page.messages.push({ at, write: page.writes, binary: typeof m !== 'string', data: m }));
  });
  return new Promise((resolve, reject) => {
    ws.on('open', () => resolve(page));
    ws.on('error', reject);
  });
}

// The first text message the page got (its whole state), read; waits up
// to 5 s for it.
export async function firstState(page) {
  for (let i = 0; i < 500 && !page.messages.some((m) => !m.binary); ++i) await new Promise((resolve) => setTimeout(resolve, 10));
  return JSON.parse(page.messages.find((m) => !m.binary).data);
}

// Resolves once the page has had answers to every action it sent.
export async function answered(page) {
  while (page.answers().length < page.sent) await new Promise((resolve) => setTimeout(resolve, 5));
}

// The server's resident memory, in bytes.
export async function residentBytes(pid) {
  const { readFile } = await import('node:fs/promises');
  const status = await readFile(`/proc/${pid}/status`, 'utf8');
  return Number(status.match(/^VmRSS:\s+(\d+) kB/m)[1]) * 1024;
}

// Five drags of half a second of the Show energy bands width bar (the view
// open), a move every 60th of a second, each with the lag of the picture
// after its last move, sorted; the last move comes just after the picture
// before it, when the grouping of actions would wait longest.
export async function dragLags(driver) {
  const frame = 1000 / 60;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const lags = [];
  for (let drag = 0; drag < 5; ++drag) {
    const start = performance.now();
    for (let i = 0; i < 30; ++i) {
      driver.send({ do: 'scroll', id: 70, code: 5, pos: 100 + drag * 150 + i * 5 });
      await sleep(start + (i + 1) * frame - performance.now());
    }
    await answered(driver);
    const sentAt = performance.now();
    driver.send({ do: 'scroll', id: 70, code: 5, pos: 100 + drag * 150 + 150 });
    await answered(driver);
    lags.push(driver.messages.filter((m) => m.binary).at(-1).at - sentAt);
    await sleep(300);
  }
  return lags.sort((a, b) => a - b);
}
