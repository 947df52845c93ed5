// How the served page turns a drag step's tiles into pixels, in headless
// Chromium: the tile messages of a Show bands drag, as a raw WebSocket
// client gets them, each timed from its bytes to its pixels on a canvas
// kept in memory as the page's is: the page's own way (tiles.js: the
// indices inflated with the browser's DecompressionStream, expanded into a
// picture of the surface, its rectangles painted with putImageData), against
// the same tiles as a palette PNG of squares (made here with node's zlib at
// the server's level) decoded with ImageDecoder or createImageBitmap and
// painted with a drawImage a run, as the page did before.
//
//   node bench/web/tile_decode.mjs            (after a build in build/)
import { readFile } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { crc32, deflateSync, inflateSync } from 'node:zlib';
import { launchBrowser, openPage, startTunwel } from '../../tests/web/harness.mjs';
import { answered, openRawPage } from '../../tests/web/raw_page.mjs';

const steps = 100;
// The page's reader of tile messages, loaded as raw_page.mjs loads bundle.js.
const tilesSource = await readFile(new URL('../../web/tiles.js', import.meta.url), 'utf8');
const { readTiles } = await import(`data:text/javascript,${encodeURIComponent(tilesSource)}`);

// The message's tiles as a palette PNG of 8x8 squares in the order of the
// runs they make, 128 to a row (the layout the PNG tiles had), its image's
// bytes as sent, and the number of runs.
function asPng(message) {
  const t = readTiles(new Uint8Array(message));
  const { image, size } = t;
  const depth = image[0];
  const colours = image[2] | (image[3] << 8);
  const palette = image.subarray(4, 4 + 3 * colours);
  const bits = image.subarray(4 + 3 * colours);
  const packed = image[1] ? inflateSync(bits) : bits;
  const index = (i) => (packed[(i * depth) >> 3] >> (8 - depth - ((i * depth) & 7))) & ((1 << depth) - 1);
  // Where each tile's pixels start in the message's rectangles, and their stride.
  const at = new Map();
  let base = 0;
  for (const r of t.rects) {
    for (let row = 0; row < r.rows; ++row)
      for (let c = 0; c < r.columns; ++c) at.set(r.first + row * t.columns + c, { from: base + row * size * r.columns * size + c * size, stride: r.columns * size });
    base += r.columns * r.rows * size * size;
  }
  const across = Math.min(t.tiles, 128);
  const width = across * size;
  const height = Math.ceil(t.tiles / across) * size;
  const rowBytes = (width * depth) / 8;
  const raw = Buffer.alloc((rowBytes + 1) * height);
  const order = [...at.keys()].sort((x, y) => x - y);  // the squares in rising order, as the runs had them
  const runs = order.filter((tile, i) => i === 0 || order[i - 1] !== tile - 1 || tile % t.columns === 0).length;
  for (const [square, tile] of order.entries()) {
    const { from, stride } = at.get(tile);
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) {
        const px = (square % across) * size + x;
        const py = Math.floor(square / across) * size + y;
        raw[py * (rowBytes + 1) + 1 + ((px * depth) >> 3)] |= index(from + y * stride + x) << (8 - depth - ((px * depth) & 7));
      }
    }
  }
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([depth, 3, 0, 0, 0], 8);
  const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('PLTE', Buffer.from(palette)), chunk('IDAT', deflateSync(raw, { level: 3 })), chunk('IEND', Buffer.alloc(0))]);
  return { png: png.toString('base64'), imageBytes: image.length, runs };
}

// In the page: per message, milliseconds for each way.
async function timeInPage(messages) {
  const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const { gatherTiles, inflated, paintGatheredTiles, readTiles } = await import('/tiles.js');
  const canvas = (() => {
    const c = document.createElement('canvas');
    c.width = 1024;
    c.height = 768;
    return c.getContext('2d', { alpha: false, willReadFrequently: true });
  })();
  const surface = new ImageData(1024, 768);
  const options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
  const paintRuns = (image, runs) => {
    for (let r = 0; r < runs; ++r) canvas.drawImage(image, (r % 128) * 8, 0, 8, 8, (r * 8) % 1024, 0, 8, 8);
  };
  const ways = {
    async page(m) {
      const picture = { surface, dirty: new Uint8Array(128 * 96), size: 8, columns: 128 };
      gatherTiles(await inflated(readTiles(bytes(m.tiles).buffer)), picture);
      paintGatheredTiles(canvas, picture);
    },
    async imageDecoder(m) {
      const decoder = new ImageDecoder({ data: bytes(m.png), type: 'image/png', ...options });
      const { image } = await decoder.decode();
      decoder.close();
      const bitmap = await createImageBitmap(image, options);
      image.close();
      paintRuns(bitmap, m.runs);
      bitmap.close();
    },
    async createImageBitmap(m) {
      const bitmap = await createImageBitmap(new Blob([bytes(m.png)], { type: 'image/png' }), options);
      paintRuns(bitmap, m.runs);
      bitmap.close();
    },
  };
  const times = Object.fromEntries(Object.keys(ways).map((k) => [k, []]));
  for (let round = 0; round < 3; ++round) {
    for (const m of messages) {
      for (const [name, way] of Object.entries(ways)) {
        const t0 = performance.now();
        await way(m);
        canvas.getImageData(0, 0, 1, 1);  // the painting done
        times[name].push(performance.now() - t0);
      }
    }
  }
  return times;
}

const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const tunwel = await startTunwel();
const browser = await launchBrowser({ whole: true });
try {
  const raw = await openRawPage(tunwel);
  raw.send({ do: 'menu', id: 161 });
  await answered(raw);
  const from = raw.messages.length;
  for (let i = 1; i <= steps; ++i) {
    raw.send({ do: 'scroll', id: 70, code: 5, pos: 5 * i });
    await answered(raw);
  }
  const tiles = raw.messages.slice(from).filter((m) => m.binary && m.data[1] === 2);
  const messages = tiles.map((m) => ({ tiles: Buffer.from(m.data).toString('base64'), ...asPng(m.data) }));
  await raw.close();
  const page = await openPage(browser, tunwel.url);
  const times = await page.evaluate(timeInPage, messages);
  const kib = (xs) => (xs.reduce((a, b) => a + b, 0) / xs.length / 1024).toFixed(1);
  console.log(`${messages.length} tile messages of a Show bands drag, load average ${loadavg()[0].toFixed(1)}: images of` +
    ` ${kib(messages.map((m) => m.imageBytes))} KiB as sent, ${kib(messages.map((m) => Buffer.from(m.png, 'base64').length))} KiB as PNG (means)`);
  for (const [name, ts] of Object.entries(times))
    console.log(`  ${name.padEnd(18)} median ${quantile(ts, 0.5).toFixed(3)} ms, p95 ${quantile(ts, 0.95).toFixed(3)} ms`);
} finally {
  await browser.close();
  await tunwel.stop();
}
