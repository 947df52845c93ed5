// A classroom: 30 pages at once on one tunwel (raw WebSocket clients that
// read everything, as a browser does), while one of them drags a bar at
// 60 Hz. Reports for each view the server's CPU share, the bytes per second
// to all pages together and to each, the pictures each page got, and the
// server's own time per notification (the program's work, publishing and
// sending to every page) and its CPU time per step.
//
//   node bench/web/many_pages.mjs [PAGES] [SECONDS]    (defaults 30 and 10)
//   TUNWEL_BINARY=build-x/bin/tunwel node bench/web/many_pages.mjs
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { startTunwel } from '../../tests/web/harness.mjs';
import { answered, openRawPage } from '../../tests/web/raw_page.mjs';

const pageCount = Number(process.argv[2] ?? 30);
const seconds = Number(process.argv[3] ?? 10);
const ticks = Number(execFileSync('getconf', ['CLK_TCK']).toString());
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (x) => `${(x / 2 ** 20).toFixed(2)} MiB`;

// The server's CPU time so far, in seconds (user and system).
async function cpuSeconds(pid) {
  const fields = (await readFile(`/proc/${pid}/stat`, 'utf8')).split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / ticks;
}

const views = [
  { name: 'Try energy, coarse energy bar', menu: 141, bar: 70, finish: 700 },
  { name: 'Show psi, width bar (8 wells, e1)', menu: 151, first: 519, bar: 70, finish: 500 },
  { name: 'Show bands, width bar', menu: 161, bar: 70, finish: 600 },
];

const tunwel = await startTunwel();
try {
  const pages = [];
  for (let i = 0; i < pageCount; ++i) pages.push(await openRawPage(tunwel));
  const driver = pages[0];
  console.log(`${pageCount} pages on tunwel, one dragging at 60 Hz for ${seconds} s in each view`);
  for (const view of views) {
    driver.send({ do: 'menu', id: view.menu });
    if (view.first) driver.send({ do: 'click', id: view.first });
    await answered(driver);
    await sleep(500);
    const bytesBefore = pages.map((p) => p.bytes);
    const picturesBefore = pages.map((p) => p.messages.filter((m) => m.binary).length);
    const answersBefore = driver.answers().length;
    const cpuBefore = await cpuSeconds(tunwel.proc.pid);
    const start = performance.now();
    const moves = Math.round(seconds * 60);
    let position = 0;
    let direction = 1;
    for (let i = 0; i < moves; ++i) {
      if (position + 9 * direction < 0 || position + 9 * direction > 1000) direction = -direction;
      position += 9 * direction;
      driver.send({ do: 'scroll', id: view.bar, code: 5, pos: position });
      await sleep(start + ((i + 1) * 1000) / 60 - performance.now());
    }
    await answered(driver);
    const elapsed = (performance.now() - start) / 1000;
    const cpu = (await cpuSeconds(tunwel.proc.pid)) - cpuBefore;
    const bytes = pages.map((p, i) => p.bytes - bytesBefore[i]);
    const total = bytes.reduce((a, b) => a + b, 0);
    const pictures = pages.map((p, i) => p.messages.filter((m) => m.binary).length - picturesBefore[i]);
    const acks = driver.answers().slice(answersBefore).map((m) => JSON.parse(m.data)).filter((a) => !a.refused);
    console.log(`\n${view.name}: ${moves} moves in ${elapsed.toFixed(1)} s`);
    console.log(`  server CPU ${((100 * cpu) / elapsed).toFixed(1)}% of one core`);
    console.log(`  to all pages ${mib(total / elapsed)}/s; to each ${mib(median(bytes) / elapsed)}/s (median)`);
    console.log(`  pictures per page ${Math.min(...pictures)} to ${Math.max(...pictures)} for ${moves} moves`);
    console.log(`  server per notification median ${median(acks.map((a) => a.work_ms + a.publish_ms + a.send_ms)).toFixed(2)} ms` +
      ` (program ${median(acks.map((a) => a.work_ms)).toFixed(2)}, publishing ${median(acks.map((a) => a.publish_ms)).toFixed(2)},` +
      ` sending to every page ${median(acks.map((a) => a.send_ms)).toFixed(2)})`);
    console.log(`  server CPU per step ${((1000 * cpu) / moves).toFixed(2)} ms`);
    driver.send({ do: 'click', id: view.finish });
    await answered(driver);
  }
  for (const p of pages) await p.close();
} finally {
  await tunwel.stop();
}
