// A page without a browser: a raw WebSocket client of tunwel's (the ws
// package) that keeps every message with its arrival time and can stop
// reading its socket, as a page on a slow or stalled network does.
import WebSocket from 'ws';

export function openRawPage(tunwel) {
  const ws = new WebSocket(`ws://${tunwel.host}/ws?token=${tunwel.token}`, { origin: tunwel.origin });
  ws.binaryType = 'arraybuffer';
  const page = {
    ws,
    messages: [],  // { at, binary, data }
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
    page.bytes += data.byteLength;
    page.messages.push({ at: performance.now(), binary, data: binary ? data : Buffer.from(data).toString() });
  });
  return new Promise((resolve, reject) => {
    ws.on('open', () => resolve(page));
    ws.on('error', reject);
  });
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
