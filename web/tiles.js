// The tiles of the main window's client area, as core/page_protocol.h
// describes them: a header, rectangles of tiles, then their pixels, as raw
// RGBA (the site) or as palette indices (the served page), these deflated
// where that is smaller. Both are gathered
// into one picture of the surface, the tiles they bring marked, and the
// marks painted a rectangle at a time (frame_painter.js paints what came
// between two display frames at once).
const RGBA = 1;
const PALETTE = 2;

// `data`: an ArrayBuffer, or a Uint8Array over part of one (the program's
// memory on the site).
export function readTiles(data) {
  const bytes = data instanceof ArrayBuffer ? new Uint8Array(data) : data;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (view.getUint8(0) !== 0x54) throw new Error('not a tile message');
  const encoding = view.getUint8(1);
  if (encoding !== RGBA && encoding !== PALETTE) throw new Error(`unknown tile encoding ${encoding}`);
  const size = view.getUint16(2, true);
  const columns = view.getUint16(4, true);
  const count = view.getUint16(6, true);
  const rects = [];
  let tiles = 0;
  for (let i = 0, at = 8; i < count; ++i, at += 6) {
    const r = { first: view.getUint16(at, true), columns: view.getUint16(at + 2, true), rows: view.getUint16(at + 4, true) };
    rects.push(r);
    tiles += r.columns * r.rows;
  }
  const image = bytes.subarray(8 + 6 * count);
  return { encoding, size, columns, rects, tiles, image };
}

// The rectangles of runs of tiles (core/tile_rectangles.h), as the program
// makes them: a run with the same first column and count as a run in the
// row just above adds a row to that run's rectangle.
function rectangles(t) {
  const out = [];
  let above = new Map();  // the rectangles reaching the row above, by first column and count
  let reached = new Map();
  let row = -1;
  for (const run of t.runs) {
    const r = Math.floor(run.first / t.columns);
    if (r !== row) {
      above = r === row + 1 ? reached : new Map();
      reached = new Map();
      row = r;
    }
    const key = (run.first % t.columns) * 65536 + run.count;
    let rect = above.get(key);
    if (rect) ++rect.rows;
    else out.push(rect = { first: run.first, columns: run.count, rows: 1 });
    reached.set(key, rect);
  }
  return out;
}

// The palette image's parts: bits an index, whether deflated, the colours
// as the surface's 32-bit pixels (RGBA in memory: little-endian), the indices.
function paletteParts(image) {
  const n = image[2] | (image[3] << 8);
  const colours = new Uint32Array(n);
  for (let i = 0, at = 4; i < n; ++i, at += 3)
    colours[i] = (0xff000000 | (image[at + 2] << 16) | (image[at + 1] << 8) | image[at]) >>> 0;
  return { depth: image[0], deflated: image[1] === 1, colours, indices: image.subarray(4 + 3 * n) };
}

// Whether the message must be inflated before it can be gathered.
export const isDeflated = (t) => t.encoding === PALETTE && t.image[1] === 1;

// The message with its indices inflated (the browser's zlib, off the page's
// thread) and its image a copy of its own.
export async function inflated(t) {
  const { indices } = paletteParts(t.image);
  // Written straight into the stream: through a Blob took three times as long.
  const stream = new DecompressionStream('deflate');
  const writer = stream.writable.getWriter();
  writer.write(indices);
  writer.close();
  const plain = new Uint8Array(await new Response(stream.readable).arrayBuffer());
  const head = t.image.length - indices.length;
  const image = new Uint8Array(head + plain.length);
  image.set(t.image.subarray(0, head));
  image[1] = 0;
  image.set(plain, head);
  return { ...t, image };
}

// The message with an image of its own: the program's memory (the site) is
// valid only while a message is taken.
export const copied = (t) => ({ ...t, image: t.image.slice() });

// Puts each rectangle's pixels into `surface` (width, height and RGBA
// `data`, an ImageData of the whole canvas), cut at its edges, and marks
// each tile brought in `dirty` (a byte a tile, row by row, in rows of
// `columns`): a later message's tiles overwrite an earlier one's. Not for a
// deflated message.
export function gatherTiles(t, { surface, dirty }) {
  const s = t.size;
  const pixels = new Uint32Array(surface.data.buffer, surface.data.byteOffset, surface.width * surface.height);
  const palette = t.encoding === PALETTE ? paletteParts(t.image) : null;
  const depth = palette?.depth ?? 32;
  const mask = (1 << depth) - 1;
  let at = 0;  // the next pixel in the message's image
  for (const r of t.rects) {
    const x0 = (r.first % t.columns) * s;
    const y0 = Math.floor(r.first / t.columns) * s;
    const width = r.columns * s;
    const w = Math.max(0, Math.min(width, surface.width - x0));
    const h = Math.max(0, Math.min(r.rows * s, surface.height - y0));
    for (let y = 0; y < h; ++y, at += width) {
      const to = (y0 + y) * surface.width + x0;
      if (!palette) {  // bytes, as the message's need not be 4-aligned
        surface.data.set(t.image.subarray(4 * at, 4 * (at + w)), 4 * to);
        continue;
      }
      // A byte at a time, its indices from the high bits down.
      const { indices, colours } = palette;
      for (let x = 0, i = (at * depth) >> 3, shift = 8 - depth - ((at * depth) & 7); x < w; ++i, shift = 8 - depth) {
        const byte = indices[i];
        for (; shift >= 0 && x < w; shift -= depth) pixels[to + x++] = colours[(byte >> shift) & mask];
      }
    }
    at += width * (r.rows * s - h);
    for (let i = 0; i < r.rows; ++i) dirty.fill(1, r.first + i * t.columns, r.first + i * t.columns + r.columns);
  }
}

// Paints the tiles gathered (marked in `dirty`) from `surface`, a rectangle
// of tiles at a time, and clears the marks.
export function paintGatheredTiles(context, { surface, dirty, size, columns }) {
  const runs = [];
  for (let i = 0; i < dirty.length; ++i) {
    if (!dirty[i]) continue;
    const first = i;
    while (dirty[i + 1] && (i + 1) % columns !== 0) ++i;
    runs.push({ first, count: i - first + 1 });
  }
  for (const r of rectangles({ runs, columns }))
    context.putImageData(surface, 0, 0, (r.first % columns) * size, Math.floor(r.first / columns) * size, r.columns * size, r.rows * size);
  dirty.fill(0);
}
