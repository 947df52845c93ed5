// The launcher's web options as a user meets them: the printed address,
// --open, and a port that is taken.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmod, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { binary, startTunwel } from './harness.mjs';

test('the address names loopback, a free port and a fresh token', { timeout: 30000 }, async () => {
  const a = await startTunwel();
  const b = await startTunwel();
  try {
    for (const t of [a, b]) {
      assert.match(t.url, /^http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{32}$/);
      assert.doesNotMatch(t.stdout(), /anyone/, 'loopback needs no warning');
    }
    assert.notEqual(a.token, b.token);
    assert.notEqual(a.host, b.host);
  } finally {
    await a.stop();
    await b.stop();
  }
});

test('--open hands the address to xdg-open', { timeout: 30000 }, async () => {
  const bin = await mkdtemp(path.join(tmpdir(), 'tunwel-bin-'));
  const opened = path.join(bin, 'opened');
  await writeFile(path.join(bin, 'xdg-open'), `#!/bin/sh\necho "$1" > ${opened}\n`);
  await chmod(path.join(bin, 'xdg-open'), 0o755);
  const t = await startTunwel({ args: ['--open'], env: { ...process.env, PATH: `${bin}:${process.env.PATH}` } });
  try {
    let got = '';
    for (let i = 0; i < 100 && !got; ++i) {
      await sleep(50);
      got = await readFile(opened, 'utf8').catch(() => '');
    }
    assert.equal(got.trim(), t.url);
  } finally {
    await t.stop();
    await rm(bin, { recursive: true, force: true });
  }
});

test('a port that is taken is reported and ends tunwel with status 2', { timeout: 30000 }, async () => {
  const first = await startTunwel();
  try {
    const port = new URL(first.url).port;
    const second = spawn(binary, ['--port', port, '--dir', first.dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    let err = '';
    second.stderr.on('data', (d) => { err += d; });
    const code = await new Promise((resolve) => second.on('exit', resolve));
    assert.equal(code, 2);
    assert.match(err, new RegExp(`cannot listen on 127\\.0\\.0\\.1 port ${port}`));
  } finally {
    await first.stop();
  }
});
