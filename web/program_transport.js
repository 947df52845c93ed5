// The transport of the static site: the program itself runs in this page,
// compiled to WebAssembly (tunwel.js, tunwel.wasm). Each run is a fresh
// instance of the module with its own in-memory files: the run file (the
// site's twl.run, or one the user picked) and the carried fonts are written
// in before the program starts, and the trace log vek.out can be read back.
// Messages are those of the WebSocket; pictures come as raw RGBA rectangles.
import createTunwel from './tunwel.js';

const fontFolder = '/fonts';
const workFolder = '/work';
const fonts = ['LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'];

async function fetchBytes(url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// One run of the program. handlers: onText(message), onPixels(x, y, w, h,
// rgba), onExit(status). Actions are queued in order and taken by the
// program whenever it waits for input.
async function startRun(runFile, fontBytes, handlers) {
  const queue = [];
  let wake = null;
  const page = {
    message: (text) => handlers.onText(JSON.parse(text)),
    pixels: (x, y, w, h, rgba) => handlers.onPixels(x, y, w, h, rgba),
    whenAction(w) {
      if (queue.length > 0) w();
      else wake = w;
    },
    takeAction: () => queue.shift() ?? null,
  };
  const module = await createTunwel({
    tunwelPage: page,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onExit: (status) => handlers.onExit(status),
    preRun: [(m) => {
      m.FS.mkdir(fontFolder);
      fonts.forEach((name, i) => m.FS.writeFile(`${fontFolder}/${name}`, fontBytes[i]));
      m.FS.mkdir(workFolder);
      m.FS.writeFile(`${workFolder}/twl.run`, runFile);
      m.FS.chdir(workFolder);
    }],
  });
  return {
    send(action) {
      queue.push(JSON.stringify(action));
      if (wake) {
        const w = wake;
        wake = null;
        w();
      }
    },
    log() {
      try {
        return module.FS.readFile(`${workFolder}/vek.out`, { encoding: 'utf8' });
      } catch {
        return '';
      }
    },
  };
}

// The site's transport: start() runs the program on the site's own run file
// or on the text given; send(action) queues a user action for the running
// program; log() is its trace log so far.
export async function openProgramTransport(handlers) {
  const fontBytes = await Promise.all(fonts.map((name) => fetchBytes(`fonts/${name}`)));
  let run = null;
  return {
    async start(runFile) {
      run = null;
      run = await startRun(runFile ?? await fetchBytes('twl.run'), fontBytes, handlers);
      handlers.onOpen?.();
    },
    send: (action) => run?.send(action),
    log: () => run?.log() ?? '',
  };
}
