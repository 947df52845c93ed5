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

// null for a file the site lacks: a site without twl.run starts the
// program without one, which then says so as it does anywhere.
async function fetchBytes(url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (response.status === 404) return null;
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// One run of the program: a fresh instance of the module. Actions are
// queued in order and taken by the program whenever it waits for input.
async function startRun(runFile, fontBytes, page) {
  const queue = [];
  let wake = null;
  let ended = false;
  const bridge = {
    message(text) {
      const message = JSON.parse(text);
      if (message.t === 'state' && message.ended !== null && message.ended !== undefined) ended = true;
      page.text(message);
    },
    pixels: (x, y, w, h, rgba) => page.picture(x, y, new ImageData(new Uint8ClampedArray(rgba.buffer), w, h)),
    whenAction(w) {
      if (queue.length > 0) w();
      else wake = w;
    },
    takeAction: () => queue.shift() ?? null,
  };
  const module = await createTunwel({
    tunwelPage: bridge,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    preRun: [(m) => {
      m.FS.mkdir(fontFolder);
      fonts.forEach((name, i) => m.FS.writeFile(`${fontFolder}/${name}`, fontBytes[i]));
      m.FS.mkdir(workFolder);
      if (runFile) m.FS.writeFile(`${workFolder}/twl.run`, runFile);
      m.FS.chdir(workFolder);
    }],
  });
  return {
    send(action) {
      if (ended) return false;
      queue.push(JSON.stringify(action));
      if (wake) {
        const w = wake;
        wake = null;
        w();
      }
      return true;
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

// The site's transport. start(runFile) runs the program anew, on the site's
// own twl.run or on the text or bytes given; log() is the running (or
// ended) program's trace log so far.
export async function openProgramTransport(page) {
  page.connection('connecting', 'Loading…');
  const fontBytes = await Promise.all(fonts.map(async (name) => {
    const bytes = await fetchBytes(`fonts/${name}`);
    if (!bytes) throw new Error(`the site lacks fonts/${name}`);
    return bytes;
  }));
  const siteRunFile = await fetchBytes('twl.run');
  let run = null;
  const transport = {
    ready: () => run !== null,
    send: (action) => run?.send(action) ?? false,
    log: () => run?.log() ?? '',
    async start(runFile) {
      run = null;
      page.opened();
      const next = await startRun(runFile ?? siteRunFile, fontBytes, page);
      run = next;
      page.connection('connected', 'Running in this page');
    },
  };
  await transport.start();
  return transport;
}
