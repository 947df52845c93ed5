// A replay's moves over a fake program that keeps the actions it was sent
// since it last started: forward sends only the actions missing, back runs
// it anew and sends from the first, a seek that a later one overtakes sends
// nothing, and real time waits the recorded gaps.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Replay } from '../../../web/replay.js';

const recording = { runFile: 'x', actions: [0, 50, 60, 200].map((t, i) => ({ t, action: { do: 'menu', id: i } })) };

function fakeProgram() {
  const program = { starts: 0, taken: [], changes: 0 };
  program.replay = new Replay(recording, {
    restart: async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      program.starts++;
      program.taken = [];
    },
    deliver: (action) => program.taken.push(action.id),
    changed: () => program.changes++,
  });
  return program;
}

// Until the program has taken n actions.
async function taken(p, n) {
  while (p.taken.length < n) await new Promise((resolve) => setTimeout(resolve, 2));
  assert.equal(p.taken.length, n);
}

test('seeks forward send the missing actions, seeks back start anew', async () => {
  const p = fakeProgram();
  const cases = [[2, 1, [0, 1]], [3, 1, [0, 1, 2]], [1, 2, [0]], [4, 2, [0, 1, 2, 3]], [0, 3, []], [9, 3, [0, 1, 2, 3]]];
  for (const [to, starts, taken] of cases) {
    await p.replay.seek(to);
    assert.equal(p.starts, starts, `seek ${to}`);
    assert.deepEqual(p.taken, taken, `seek ${to}`);
    assert.equal(p.replay.position, taken.length);
    assert.equal(p.replay.playing, false);
  }
});

test('of a seek back and one made while the program starts anew, the later wins', async () => {
  for (const later of [3, 4]) {
    const p = fakeProgram();
    await p.replay.seek(4);
    const first = p.replay.seek(1);
    const second = p.replay.seek(later);
    await Promise.all([first, second]);
    assert.deepEqual(p.taken, [0, 1, 2, 3].slice(0, later), `then ${later}`);
    assert.equal(p.replay.position, later);
  }
});

test('played at once it ends at once; in real time it waits each gap, and pauses', { timeout: 10000 }, async () => {
  const p = fakeProgram();
  await p.replay.begin();
  assert.deepEqual(p.taken, [0, 1, 2, 3]);
  assert.equal(p.replay.done, true);
  assert.equal(p.replay.playing, false);

  await p.replay.seek(1);
  p.replay.realTime = true;
  const started = Date.now();
  p.replay.play();
  assert.deepEqual(p.taken, [0], 'nothing before its time');
  // Waited for, not slept for: a busy machine may run the timers late, never early.
  await taken(p, 3);
  assert.ok(Date.now() - started >= 60 - 1, 'the gaps of 50 and 10 ms waited');
  p.replay.pause();
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.deepEqual(p.taken, [0, 1, 2], 'paused');
  p.replay.play();
  await taken(p, 4);
  assert.ok(Date.now() - started >= 140 + 200 - 1, 'the gap of 140 ms kept after the pause');
  assert.equal(p.replay.done, true);
});
