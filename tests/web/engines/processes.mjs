// The processes an engine needs besides the test: each started in a process
// group of its own, so that ending the group ends whatever it started too
// (a browser's content processes), and with its output kept, where a crash
// shows.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

export function startGroup(command, args, { env = process.env, extraFd = false } = {}) {
  const stdio = ['ignore', 'pipe', 'pipe', ...(extraFd ? ['pipe'] : [])];
  const proc = spawn(command, args, { stdio, env, detached: true });
  let output = '';
  proc.stdout.on('data', (d) => { output += d; });
  proc.stderr.on('data', (d) => { output += d; });
  const exited = new Promise((resolve) => proc.on('exit', (code, signal) => resolve({ code, signal })));
  return {
    proc,
    exited,
    output: () => output,
    running: () => proc.exitCode === null && proc.signalCode === null,
    // Ends the whole group: politely, then whatever the leader left behind
    // or a leader that would not end.
    async stop() {
      const kill = (signal) => {
        try { process.kill(-proc.pid, signal); } catch { /* the group is gone */ }
      };
      kill('SIGTERM');
      await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 3000))]);
      kill('SIGKILL');
      await exited;
    },
  };
}

// A display of its own: Xvfb picks the first free display number and writes
// it to the pipe it is given.
export async function startXvfb() {
  const xvfb = startGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1400x1100x24', '-nolisten', 'tcp'],
    { extraFd: true });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`no display from Xvfb: ${xvfb.output()}`)), 10000);
    xvfb.proc.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) { clearTimeout(timer); resolve(`:${text.trim()}`); }
    });
    xvfb.exited.then(() => { clearTimeout(timer); reject(new Error(`Xvfb ended: ${xvfb.output()}`)); });
  });
  return { display, stop: () => xvfb.stop() };
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}
