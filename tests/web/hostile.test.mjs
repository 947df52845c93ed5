// What a hostile local process can do without the token, and what it cannot:
// hold back another page's pictures with requests for a public file, use up
// the server's open files with silent connections, fill standard error with
// refused requests; and a client that floods actions, then goes or closes,
// has them dropped. Each test has a tunwel of its own; every loop is bounded.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import net from 'node:net';
import { test } from 'node:test';
import { startTunwel } from './harness.mjs';
import { answered, dragLags, firstState, openRawPage } from './raw_page.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frame = 1000 / 60;

// A client that asks for /icon.svg again and again on one kept-open
// connection, keeping `depth` requests in flight, until stopped.
function pipeliner(tunwel, depth = 32) {
  const { hostname, port } = new URL(tunwel.origin);
  const socket = net.connect(Number(port), hostname);
  const request = `GET /icon.svg HTTP/1.1\r\nHost: ${tunwel.host}\r\n\r\n`;
  const client = { served: 0, stopped: false };
  let seen = '';
  socket.on('connect', () => socket.write(request.repeat(depth)));
  socket.on('data', (d) => {
    seen = (seen + d.toString('latin1')).slice(-64);
    const n = d.toString('latin1').split('HTTP/1.1 200').length - 1;
    client.served += n;
    if (!client.stopped && n > 0) socket.write(request.repeat(n));
  });
  socket.on('error', () => {});
  client.stop = () => { client.stopped = true; socket.destroy(); };
  return client;
}

test('a client pipelining a public file does not hold back a drag\'s pictures', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel();
  try {
    const driver = await openRawPage(tunwel);
    driver.send({ do: 'menu', id: 161 });  // Show energy bands
    await answered(driver);
    const alone = await dragLags(driver);
    const floods = Array.from({ length: 8 }, () => pipeliner(tunwel));
    await sleep(200);
    const flooded = await dragLags(driver);
    for (const f of floods) f.stop();
    const served = floods.reduce((n, f) => n + f.served, 0);
    const ms = (lags) => lags.map((l) => l.toFixed(1)).join(', ');
    console.log(`# last picture after the last move: ${ms(alone)} ms alone, ${ms(flooded)} ms with ` +
      `${served} icons served meanwhile`);
    assert.ok(floods.every((f) => f.served > 0), 'every flood was served too');
    assert.ok(flooded[2] < alone[2] + frame, `median lag ${flooded[2].toFixed(1)} ms, ${alone[2].toFixed(1)} ms alone`);
  } finally {
    await tunwel.stop();
  }
});

// The CPU time a process has used, in seconds.
async function cpuSeconds(pid) {
  const fields = (await readFile(`/proc/${pid}/stat`, 'utf8')).split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

async function openFilesLimit(pid) {
  const m = (await readFile(`/proc/${pid}/limits`, 'utf8')).match(/^Max open files\s+(\d+)\s+(\d+)/m);
  return { soft: Number(m[1]), hard: Number(m[2]) };
}

test('the soft open-file limit is raised to the hard one at start', { timeout: 20000 }, async () => {
  const tunwel = await startTunwel({ launcher: ['prlimit', '--nofile=256:1024'] });
  try {
    assert.deepEqual(await openFilesLimit(tunwel.proc.pid), { soft: 1024, hard: 1024 });
  } finally {
    await tunwel.stop();
  }
});

test('silent connections past the open-file limit leave the server idle, and a page still loads', { timeout: 60000 }, async () => {
  const tunwel = await startTunwel({ launcher: ['prlimit', '--nofile=200:200'] });
  const silent = [];
  try {
    const { hostname, port } = new URL(tunwel.origin);
    await Promise.all(Array.from({ length: 300 }, () => new Promise((resolve) => {
      const s = net.connect(Number(port), hostname, resolve);
      s.on('error', resolve);
      s.on('close', resolve);
      silent.push(s);
    })));
    await sleep(500);
    const lines = tunwel.stderr().split('\n').length;
    const cpu = await cpuSeconds(tunwel.proc.pid);
    await sleep(2000);
    const used = (await cpuSeconds(tunwel.proc.pid)) - cpu;
    const res = await fetch(`${tunwel.origin}/?token=${tunwel.token}`);
    assert.equal(res.status, 200);
    const page = await openRawPage(tunwel);
    assert.equal((await firstState(page)).t, 'state');
    await page.close();
    console.log(`# ${used.toFixed(2)} s of CPU in 2 s; stderr:\n${tunwel.stderr().replace(/^/gm, '#   ')}`);
    assert.ok(used < 0.2, `${used} s of CPU in 2 s`);
    assert.ok(tunwel.stderr().split('\n').length < 10, 'a few lines on stderr');
    assert.ok(tunwel.stderr().split('\n').length - lines <= 2);
    assert.match(tunwel.stderr(), /connections open, the most kept: closing those that have not shown the access token and have sent nothing for longest/);
  } finally {
    for (const s of silent) s.destroy();
    await tunwel.stop();
  }
});

// One raw request, its status line once the server closes the connection.
function rawRequest(tunwel, bytes) {
  const { hostname, port } = new URL(tunwel.origin);
  return new Promise((resolve) => {
    const s = net.connect(Number(port), hostname, () => s.write(bytes));
    let got = '';
    s.on('data', (d) => { got += d.toString('latin1'); });
    s.on('error', () => {});
    s.on('close', () => resolve(got.split('\r\n')[0]));
    s.setTimeout(5000, () => s.destroy());
  });
}

test('1000 refused requests with long paths write at most 64 KB, printable, and say what was left out', { timeout: 120000 }, async () => {
  const tunwel = await startTunwel();
  const before = Buffer.byteLength(tunwel.stderr(), 'latin1');
  const paths = [
    Buffer.from(`/${'x'.repeat(7000)}`),
    Buffer.concat([Buffer.from('/'), Buffer.from([0xc2, 0x9b]), Buffer.from('31m'), Buffer.from([0x9b, 0x85]), Buffer.from('y'.repeat(6000))]),
  ];
  let refused = 0;
  for (let i = 0; i < 1000; i += 25) {
    const batch = Array.from({ length: 25 }, (_, k) => rawRequest(tunwel, Buffer.concat([
      Buffer.from('GET '), paths[(i + k) % 2], Buffer.from(` HTTP/1.1\r\nHost: ${tunwel.host}\r\n\r\n`)])));
    refused += (await Promise.all(batch)).filter((line) => line.startsWith('HTTP/1.1 403')).length;
  }
  assert.equal(refused, 1000);
  tunwel.proc.kill('SIGTERM');
  await tunwel.exited;
  const err = Buffer.from(tunwel.stderr(), 'latin1');
  console.log(`# stderr grew by ${err.length - before} bytes`);
  try {
    assert.ok(err.length - before <= 64 * 1024, `${err.length - before} bytes`);
    assert.match(tunwel.stderr(), /refused GET \/x{79}\.\.\. from/);
    assert.match(tunwel.stderr(), /refused GET \/\\xc2\\x9b31m\\x9b\\x85y+\.\.\. from/);
    assert.match(tunwel.stderr(), /web: \d+ more lines about requests and connections were left out/);
    const text = err.toString('latin1');
    // eslint-disable-next-line no-control-regex -- the control characters are what must not be there
    assert.doesNotMatch(text, /[\x00-\x09\x0b-\x1f\x7f-\x9f]/, 'no control characters');
  } finally {
    await tunwel.stop();
  }
});

// However a client ends, the actions it sent that still wait are not taken:
// its connection ending, or a close frame (as a closing tab sends).
const endings = [
  { how: 'has gone', end: (flood) => flood.ws._socket.end() },
  { how: 'has closed', end: (flood) => flood.ws.close() },
];
for (const { how, end } of endings) {
  test(`actions waiting from a client that ${how} are not taken`, { timeout: 60000 }, async () => {
    const tunwel = await startTunwel();
    try {
      const driver = await openRawPage(tunwel);
      driver.send({ do: 'menu', id: 161 });  // Show energy bands
      await answered(driver);
      // 2000 moves in one write, and the end right after them.
      const flood = await openRawPage(tunwel);
      const socket = flood.ws._socket;
      socket.cork();
      for (let i = 0; i < 2000; ++i) flood.send({ do: 'scroll', id: 70, code: 5, pos: Math.floor(i / 2) });
      end(flood);
      socket.uncork();
      await flood.closed;
      // The width bar's position, as a new page sees it, once it stays put.
      const position = async () => {
        const page = await openRawPage(tunwel);
        const state = await firstState(page);
        await page.close();
        return state.windows.dialog.controls.find((c) => c.id === 70).pos;
      };
      let last = await position();
      for (let i = 0; i < 40; ++i) {
        await sleep(250);
        const now = await position();
        if (now === last) break;
        last = now;
      }
      console.log(`# the width bar stopped at ${last} of the flood's 0..999`);
      assert.ok(last < 100, `at ${last}: moves still waiting at the end were taken`);
    } finally {
      await tunwel.stop();
    }
  });
}
