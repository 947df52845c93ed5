// The static site's program and the files it needs, fetched from the moment
// the page starts, the code compiled as it streams in: index.html loads this
// module before app.js, whose scripts load meanwhile. The served page (an
// access token in its address) runs no program of its own and fetches none.
import { siteFile } from './site_file.js';

export const fonts = ['LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'];

// null for a file the site lacks: a site without twl.run starts the
// program without one, which then says so as it does anywhere.
async function fetchBytes(url) {
  const response = await siteFile(url);
  if (response.status === 404) return null;
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return new Uint8Array(await response.arrayBuffer());
}

// Streaming needs the server to say application/wasm; any other server's
// bytes are compiled once they are all here.
async function compileProgram() {
  const response = await siteFile('tunwel.wasm');
  if (response.status === 404) throw new Error('the site lacks tunwel.wasm');
  if (!response.ok) throw new Error(`tunwel.wasm: ${response.status} ${response.statusText}`);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

async function load() {
  const [code, fontBytes, runFile] = await Promise.all([
    compileProgram(),
    Promise.all(fonts.map(async (name) => {
      const bytes = await fetchBytes(`fonts/${name}`);
      if (!bytes) throw new Error(`the site lacks fonts/${name}`);
      return bytes;
    })),
    fetchBytes('twl.run'),
  ]);
  return { code, fontBytes, runFile };
}

const onSite = new URLSearchParams(location.search).get('token') === null;
const loading = onSite ? load() : null;
loading?.catch(() => {});  // a failure is told where the site's transport waits for it
// The site's transport and the program's JavaScript (tunwel.js) fetched and
// run meanwhile too: app.js asks for them only once its own modules have
// come, which on a slow CPU left the compiled code waiting some 300 ms.
if (onSite) import('./program_transport.js').catch(() => {});  // app.js's import tells a failure

// { code, fontBytes, runFile }: the compiled module, the fonts' bytes (in the
// order of `fonts`) and the site's twl.run (null without one).
export const siteProgram = () => loading;
