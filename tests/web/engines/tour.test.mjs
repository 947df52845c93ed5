// The page in another engine (TUNWEL_ENGINE: firefox or webkit) on both
// transports: the served page (a tunwel process) and, with TUNWEL_SITE, the
// static site, served and as its one-file page opened from disk. The same
// tour runs in Chromium, which the other browser tests hold to the native
// picture, and in the engine; every look must match pixel for pixel, with
// the same Readings and controls, no script error, and no crashed engine
// process.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { shippedRunFile, siteDir, startProcess, startSite } from '../harness.mjs';
import { openEngine } from './engines.mjs';
import { pixelsDiffer, tour } from './tour.mjs';

const engineName = process.env.TUNWEL_ENGINE ?? 'firefox';
// The one-file page needs no server: its address is the file's.
const openFromDisk = async () => ({ url: pathToFileURL(path.join(siteDir, 'tunwel-one-file.html')).href, stop() {} });
const transports = {
  socket: startProcess,
  site: process.env.TUNWEL_SITE ? startSite : null,
  'one-file': process.env.TUNWEL_SITE ? openFromDisk : null,
};

let chromium;
let engine;
let scratch;
let runFile;
before(async () => {
  [chromium, engine] = await Promise.all([openEngine('chromium'), openEngine(engineName)]);
  scratch = await mkdtemp(path.join(tmpdir(), 'tunwel-tour-'));
  runFile = path.join(scratch, 'twl.run');
  const shipped = await readFile(shippedRunFile, 'utf8');
  await writeFile(runFile, shipped.replace(/^.*# Graph 10 block.*$/m, '40 100 1000 140 0 8 1024 156  # Graph 10 block, lower'));
});
after(async () => {
  const crashed = await Promise.all([chromium?.close(), engine?.close()]);
  await rm(scratch, { recursive: true, force: true });
  assert.deepEqual(crashed, [null, null], 'no engine process crashed');
});

// Where two texts part, with a little of each.
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && a[i] === b[i]) ++i;
  const around = (s) => JSON.stringify(s.slice(Math.max(0, i - 30), i + 50));
  return `at ${i}: ${around(a)} where Chromium has ${around(b)}`;
}

async function tourIn(e, transport) {
  const program = await transports[transport]();
  try {
    const page = await e.open(program.url);
    const result = await tour(page, { site: transport !== 'socket', runFile });
    if (transport === 'socket') result.seen.exited = await program.exited;
    return result;
  } finally {
    await program.stop();
  }
}

for (const transport of Object.keys(transports)) {
  const skip = !transports[transport] && 'no static site (TUNWEL_SITE)';
  test(`${engineName}: the tour of the ${transport} page looks as in Chromium`, { timeout: 120000, skip }, async () => {
    const reference = await tourIn(chromium, transport);
    const { looks, seen } = await tourIn(engine, transport);

    assert.deepEqual(Object.keys(looks), Object.keys(reference.looks));
    // Each step of the tour shows something new, and a fresh run the first picture.
    const pictures = Object.entries(looks).map(([name, look]) => [name, look.picture]);
    for (let i = 1; i < pictures.length; ++i) {
      const [name, picture] = pictures[i];
      if (name === 'after Start again') assert.equal(pixelsDiffer(picture, looks['the main window'].picture), 0, name);
      else assert.ok(pixelsDiffer(picture, pictures[i - 1][1]) > 100, `${name}: the picture changed`);
    }
    for (const [name, look] of Object.entries(looks)) {
      const want = reference.looks[name];
      assert.equal(pixelsDiffer(look.picture, want.picture), 0, `${name}: the picture`);
      assert.ok(look.readings === want.readings, `${name}: the Readings panel, ${firstDifference(look.readings, want.readings)}`);
      assert.deepEqual(look.controls, want.controls, `${name}: the dialog's controls`);
    }
    assert.deepEqual(seen.errors, [], 'no script error');
    assert.deepEqual(reference.seen.errors, [], 'no script error in Chromium');
    assert.deepEqual(seen.captionMoved, [100, 60], 'the dialog follows a finger on its caption');
    assert.equal(seen.pictureName, 'tunwel.png');
    assert.equal(seen.pictureDiffers, 0, 'Save plain picture is the canvas');
    assert.match(seen.notice, /The program has ended \(exit status 0\)/);
    if (transport === 'socket') assert.deepEqual(seen.exited, { code: 0, signal: null }, 'Quit ends tunwel');
  });
}
