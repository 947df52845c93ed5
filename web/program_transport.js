// The static site's transport: the program itself runs in this page,
// compiled to WebAssembly (tunwel.js, tunwel.wasm), with the messages of the
// WebSocket; its tiles come as raw RGBA, for putImageData. Each run is a
// fresh instance of the module with its own in-memory files: the run file
// (the site's twl.run, or one the user picked) and the carried fonts are
// written in before the program starts, and the trace log vek.out can be
// read back. The code is compiled once for all runs, as the page starts
// (program_code.js; compiled anew for each, the renderer kept about 2 MB of
// every compilation), and a run that has ended keeps only its log, so its
// instance and memory can go.
import { fonts, siteProgram } from './program_code.js';
import createTunwel from './tunwel.js';

const fontFolder = '/fonts';
const workFolder = '/work';
const logPath = `${workFolder}/vek.out`;

function readLog(module) {
  try {
    return module.FS.readFile(logPath, { encoding: 'utf8' });
  } catch {
    return '';
  }
}

// One run of the program. The module reaches `tunwelPage` (see
// shell/platform/display/browser/page_bridge.h): it hands each message on
// while this run is the page's, takes the actions queued in order whenever
// it waits for input, and tells when the program has finished.
async function startRun(code, runFile, fontBytes, isCurrent, page) {
  const queue = [];
  let wake = null;
  let module = null;
  let endLog = null;
  const bridge = {
    message(data) {
      if (isCurrent()) page.message(data);
    },
    whenAction(w) {
      if (queue.length > 0) w();
      else wake = w;
    },
    takeAction: () => queue.shift() ?? null,
    finished(ended) {
      endLog = readLog(ended);
      module = null;
      queue.length = 0;
      wake = null;
    },
  };
  let failed;
  const instantiationFailed = new Promise((resolve, reject) => { failed = reject; });
  const created = await Promise.race([instantiationFailed, createTunwel({
    tunwelPage: bridge,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), failed);
      return {};
    },
    print: (line) => console.log(line),
    printErr: (line) => {
      console.warn(line);
      if (isCurrent()) page.said(line);
    },
    preRun: [(m) => {
      m.FS.mkdir(fontFolder);
      fonts.forEach((name, i) => m.FS.writeFile(`${fontFolder}/${name}`, fontBytes[i]));
      m.FS.mkdir(workFolder);
      if (runFile) m.FS.writeFile(`${workFolder}/twl.run`, runFile);
      m.FS.chdir(workFolder);
    }],
  })]);
  if (endLog === null) module = created;
  return {
    send(text) {
      if (!module) return;
      queue.push(text);
      const w = wake;
      wake = null;
      w?.();
    },
    log: () => endLog ?? (module ? readLog(module) : ''),
  };
}

// start(runFile) runs the program anew, on the site's own twl.run or on the
// bytes given; log() is the running (or ended) program's trace log so far.
export async function programTransport(page) {
  page.connection('connecting', 'Loading…');
  const { code, fontBytes, runFile: siteRunFile } = await siteProgram();
  let run = null;
  let runs = 0;
  let runFileBytes = siteRunFile;
  const transport = {
    ready: () => run !== null,
    send: (text) => run?.send(text),
    log: () => run?.log() ?? '',
    // The bytes of the run file the program runs on (empty: none).
    runFile: () => runFileBytes ?? new Uint8Array(),
    async start(runFile) {
      runFileBytes = runFile ?? siteRunFile;
      run = null;
      const mine = ++runs;
      page.opened();
      page.connection('connected', 'Running in this page');
      run = await startRun(code, runFileBytes, fontBytes, () => runs === mine, page);
    },
  };
  await transport.start();
  return transport;
}
