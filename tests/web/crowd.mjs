// Crowds of hostile local clients of tunwel's, without the token, run in a
// worker thread of their own so that the test's own thread, which measures a
// real page meanwhile, is not held up by thousands of sockets:
// - 'silent': connections that send nothing and connect again at once when
//   the server closes them;
// - 'pipelining': connections that each keep `depth` requests for /icon.svg
//   in flight on one kept-open connection.
// The crowd ends, every socket closed, at stop(), which resolves to what it
// did ({ connects, served }).
import net from 'node:net';
import { isMainThread, parentPort, Worker, workerData } from 'node:worker_threads';

export function startCrowd(tunwel, kind, count, depth = 32) {
  const { hostname, port } = new URL(tunwel.origin);
  const worker = new Worker(new URL(import.meta.url), {
    workerData: { kind, count, depth, hostname, port: Number(port), host: tunwel.host },
  });
  const ready = new Promise((resolve, reject) => {
    worker.once('message', resolve);
    worker.once('error', reject);
  });
  return ready.then(() => ({
    stop() {
      const done = new Promise((resolve) => worker.once('message', resolve));
      worker.postMessage('stop');
      return done.then(async (report) => { await worker.terminate(); return report; });
    },
  }));
}

function runCrowd({ kind, count, depth, hostname, port, host }) {
  const sockets = new Set();
  const report = { connects: 0, served: 0 };
  let stopped = false;
  const request = `GET /icon.svg HTTP/1.1\r\nHost: ${host}\r\n\r\n`;
  const open = () => {
    if (stopped) return;
    const s = net.connect(port, hostname);
    sockets.add(s);
    ++report.connects;
    s.on('error', () => {});
    if (kind === 'silent') {
      s.on('close', () => { sockets.delete(s); open(); });
      return;
    }
    s.on('connect', () => s.write(request.repeat(depth)));
    let tail = '';  // a status line may be split between two reads
    s.on('data', (d) => {
      const text = tail + d.toString('latin1');
      tail = text.slice(-11);
      const n = text.split('HTTP/1.1 200').length - 1;
      report.served += n;
      if (!stopped && n > 0) s.write(request.repeat(n));
    });
    s.on('close', () => sockets.delete(s));
  };
  for (let i = 0; i < count; ++i) open();
  parentPort.postMessage('started');
  parentPort.on('message', () => {
    stopped = true;
    for (const s of sockets) s.destroy();
    parentPort.postMessage(report);
  });
}

if (!isMainThread && workerData?.kind) runCrowd(workerData);
